// The memo's editor, without any toolkit: it holds the text, its layout, the caret and the
// selection, moves the caret by keys, makes the edits and loads a text or a listing. Its parts
// decide the rest: the undo history and what joins (undo_history.h), words (word_boundaries.h)
// and what a press or drag selects (pointer_selection.h), by each window's rules (behaviour.h).
// A window turns its input into these calls, draws the visual lines it shows, and reads the
// text back for saving, copying, accessibility and its own messages.
#pragma once

#include "behaviour.h"
#include "insertion_order.h"
#include "memo_layout.h"
#include "memo_text.h"
#include "pointer_selection.h"
#include "undo_history.h"
#include "word_boundaries.h"

#include "returnfile/listing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace memo {

class MemoEditor {
  public:
    enum class Move {
        Left,
        Right,
        WordLeft,  // to the start of the word before
        WordRight, // to the start of the next word
        Up,        // visual lines, keeping the column the caret was last placed at
        Down,
        VisualLinesUp, // `lines` visual lines, each way; 0 keeps the visual line
        VisualLinesDown,
        LineStart, // of the visual line
        LineEnd,
        TextStart,
        TextEnd,
    };
    // What a press selects as the mouse is dragged (see pointer_selection.h).
    using Unit = PressUnit;

    // `measure` must outlive the editor. The behaviour's edit and layout rules, and its tab
    // stops where they are in pixels; a window whose stops are in dialog units sets them.
    MemoEditor(const TextMeasure& measure, const Behaviour& behaviour, MemoStorage storage = {});
    const EditRules& rules() const { return rules_; }

    const MemoText& text() const { return text_; }
    // Where each character stands in the order text was put in.
    const InsertionOrder& insertionOrder() const { return order_; }
    const MemoLayout& layout() const { return layout_; }
    void setWidth(int pixels) { layout_.setWidth(pixels); }
    void relayout() { layout_.relayout(); }
    void setTabStops(TabStops stops) { layout_.setTabStops(std::move(stops)); }
    // Goes up by one with every change of the text, so that a window knows to redraw and
    // to tell the accessibility bus.
    std::uint64_t revision() const { return revision_; }
    // Goes up by one whenever a selection or a move puts the caret elsewhere, also where it
    // comes back to where it was, so that a window knows the caret left a place.
    std::uint64_t caretMoves() const { return caretMoves_; }

    // The last change of the text by an edit, an undo or a redo: where it lies, the text it
    // removed (line ends as newlines) and where the inserted text ends. None after the whole
    // text was replaced (setText, setListing). Lets a window tell what changed exactly,
    // without comparing texts.
    struct Change {
        TextPosition from;
        std::u16string removed;
        TextPosition insertedEnd;
    };
    const std::optional<Change>& lastChange() const { return lastChange_; }
    // Called just before every change of the text, while the old text can still be read:
    // a window that offered part of it to other programs keeps what it offered.
    void setBeforeChange(std::function<void()> hook) { beforeChange_ = std::move(hook); }

    // The caret and the selection's other end; the selection lies between them.
    TextPosition caret() const { return caret_; }
    TextPosition anchor() const { return anchor_; }
    // Whether the caret, where a line wraps, is shown at the end of the visual line before
    // rather than at the start of the next (End or a click there, on an edit control).
    bool caretAtLineEnd() const { return caretAtLineEnd_; }
    std::uint64_t caretVisualLine() const { return layout_.visualLineOf(caret_, caretAtLineEnd_); }
    long long caretX() const { return layout_.xOf(caret_, caretAtLineEnd_); }
    bool hasSelection() const { return caret_ != anchor_; }
    TextPosition selectionStart() const { return std::min(caret_, anchor_); }
    TextPosition selectionEnd() const { return std::max(caret_, anchor_); }
    std::u16string selectedText(std::u16string_view lineEnd) const;
    // Both ends are clamped to the text.
    void setSelection(TextPosition anchor, TextPosition caret);
    void selectAll();

    // Moves the caret; with `extend` the selection grows or shrinks with it, without it
    // the selection goes. VisualLinesUp and Down go `lines` visual lines; 0 keeps the caret's
    // visual line and places it by its x there.
    void move(Move how, bool extend, std::size_t lines = 1);

    // A press of the mouse's button at `x` pixels on visual line `visualLine`, selecting by
    // `unit`; with `extend` (Shift) from where the selection was anchored. A visual line
    // past the last is below the text.
    void press(std::uint64_t visualLine, int x, Unit unit, bool extend);
    // The position a pointer `x` pixels into visual line `visualLine` points to; a visual line
    // past the last is below the text.
    TextPosition pointedAt(std::uint64_t visualLine, int x) const {
        return pointer_.pointedAt(visualLine, x);
    }
    // Whether that press, before it is made, leaves the view where it is (see EditRules).
    bool pressKeepsTheView(std::uint64_t visualLine, int x, Unit unit, bool extend) const {
        return pointer_.pressKeepsTheView(visualLine, x, unit, extend, anchor_, caret_);
    }
    // The mouse moved with the button held: the selection reaches it, by the press's unit.
    void drag(std::uint64_t visualLine, int x);
    // The caret put where the pointer points, with no selection, as a middle click puts it
    // to paste there: no press, so that the word or line a double or triple click took
    // stays for a Shift+click.
    void placeAtPointer(std::uint64_t visualLine, int x);

    // Edits, each a step of the history or joined to the last one, where a plain-text editor
    // joins them: text typed where the last step's inserted text ends (typing, a paste or
    // typing over a selection) joins that step, whatever the caret did in between; a
    // character deleted next to the run of single characters the last step deleted joins
    // it. Enter, a deleted line end or word, a deleted selection and a paste are steps of
    // their own; typing after Enter starts a new one.
    void type(std::u16string_view characters);
    // Enter.
    void newLine();
    // Paste or any other insertion: replaces the selection, undone in one step.
    void insert(std::u16string_view text);
    // Backspace and Delete: the selection, or the character (the word with `word`, as
    // Ctrl does) before or after the caret. A line end counts as one character.
    void deleteBackward(bool word = false);
    void deleteForward(bool word = false);
    // Cut's second half; nothing without a selection.
    void removeSelection();

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    void undo();
    void redo();
    // Nothing left to undo or redo; the text and the selection stay.
    void clearHistory();

    // Replaces the whole text, as no step of the history: the history is cleared and the
    // caret goes to the start.
    void setText(std::u16string_view text);
    // Replaces the whole text by a listing, the same way. `list` writes it into the listing
    // it is given. When `list` throws, the lines listed so far stay and the failure goes on.
    // A NUL byte becomes `nul`: a window whose text ends at a NUL shows its picture instead.
    void setListing(const std::function<void(returnfile::Listing&)>& list, char16_t nul = u'\0');

  private:
    using Edit = UndoHistory::Edit;

    void replace(TextPosition from, TextPosition to, std::u16string_view text, Edit edit);
    void record(TextPosition from, TextPosition to, std::u16string_view text, Edit edit);
    // With `order`, the new text goes back where it stood in the order text was put in.
    TextPosition apply(TextPosition from, TextPosition to, std::u16string_view text,
                       const OrderPieces* order = nullptr);
    void changing() const;
    void changed();
    void restart();
    void placeCaret(TextPosition caret, bool extend);
    // With `atLineEnd`, whether the caret there is shown at a visual line's end.
    TextPosition moved(Move how, std::size_t lines, bool* atLineEnd = nullptr);
    // The caret and the selection where the pointer selection puts them.
    void place(const PointerPlacement& placed);

    MemoText text_;
    InsertionOrder order_;
    // Where the text the last apply() removed and inserted stood in that order.
    OrderPieces removedOrder_;
    OrderPieces insertedOrder_;
    MemoLayout layout_;
    EditRules rules_;
    TextPosition caret_;
    TextPosition anchor_;
    long long goalX_ = -1; // the column Up and Down keep, in units; -1 when it is the caret's own
    bool caretAtLineEnd_ = false;
    PointerSelection pointer_;
    UndoHistory history_;
    std::uint64_t revision_ = 0;
    std::uint64_t caretMoves_ = 0;
    std::optional<Change> lastChange_;
    std::function<void()> beforeChange_;
};

} // namespace memo
