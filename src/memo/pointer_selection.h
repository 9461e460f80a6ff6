// What the mouse selects in the memo: the position a pointer points to, and the press-and-drag
// machine by which a click, a double or a triple click, a drag and a Shift+click select
// characters, words or lines. It keeps the unit first pressed for the drags and Shift+clicks
// after it; the editor puts the caret and the selection where it says.
#pragma once

#include "behaviour.h"
#include "memo_layout.h"
#include "memo_text.h"

#include <cstdint>
#include <utility>

namespace memo {

// What a press selects as the mouse is dragged: characters, or whole words (a double
// click) or whole lines of text with their line ends (a triple click).
enum class PressUnit { Character, Word, Line };

// Where a press or a drag puts the caret and the selection.
struct PointerPlacement {
    enum class Kind {
        Nothing,   // both stay as they are
        Caret,     // the caret to `caret`, shown at a visual line's end with `atLineEnd`;
                   // with `extend` the anchor stays, otherwise the selection goes
        Selection, // from `anchor` to `caret`
    };
    Kind kind = Kind::Nothing;
    TextPosition anchor;
    TextPosition caret;
    bool extend = false;
    bool atLineEnd = false;
};

class PointerSelection {
  public:
    // The three are the editor's and must outlive this.
    PointerSelection(const MemoText& text, const MemoLayout& layout, const EditRules& rules);

    // The position a pointer `x` pixels into visual line `visualLine` points to; a visual line
    // past the last is below the text.
    TextPosition pointedAt(std::uint64_t visualLine, int x) const;
    // Whether a press, before it is made over the selection from `anchor` to `caret`, leaves
    // the view where it is.
    bool pressKeepsTheView(std::uint64_t visualLine, int x, PressUnit unit, bool extend,
                           TextPosition anchor, TextPosition caret) const;

    // A press over the selection from `anchor` to `caret`, selecting by `unit`; with
    // `extend` (Shift) from `anchor`.
    PointerPlacement press(std::uint64_t visualLine, int x, PressUnit unit, bool extend,
                           TextPosition anchor, TextPosition caret);
    // The mouse moved with the button held: the selection from `anchor` reaches it, by the
    // press's unit.
    PointerPlacement drag(std::uint64_t visualLine, int x, TextPosition anchor);
    // The caret where the pointer points, no selection, and the unit pressed kept.
    PointerPlacement placeAt(std::uint64_t visualLine, int x) const;

    // The text from `from` to `to` was replaced by text ending at `end`: the unit pressed
    // moves with its text.
    void edited(TextPosition from, TextPosition to, TextPosition end);
    // A new text: nothing pressed.
    void reset();

  private:
    // The visual line a pointer is on, the last for one below the text.
    std::uint64_t pointedLine(std::uint64_t visualLine) const;
    PointerPlacement caretAt(std::uint64_t visualLine, TextPosition at, bool extend) const;
    // With `pressed`, the unit a press selects; otherwise the one a drag reaches.
    std::pair<TextPosition, TextPosition> unitAround(TextPosition at, PressUnit unit,
                                                     bool pressed = false) const;

    const MemoText& text_;
    const MemoLayout& layout_;
    const EditRules& rules_;
    PressUnit pressUnit_ = PressUnit::Character;
    TextPosition pressStart_; // the unit first pressed
    TextPosition pressEnd_;
    bool pressOnSelection_ = false; // a plain press on the selection kept the unit before it
};

} // namespace memo
