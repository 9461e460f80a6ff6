// Single, double and triple clicks in the memo: what each press selects by, and whether
// Shift extends the selection with it. The toolkit reports a double click itself; a press
// soon after one and near it is a triple click, by each platform's own time and distance.
#pragma once

#include "memo_editor.h"

#include <cstdint>

namespace memo {

// How soon and how near a press must follow a double click to be a triple click.
struct TripleClickRange {
    std::uint32_t milliseconds = 500; // at most, after the double click
    enum class Shape {
        Box,     // |dx| <= x and |dy| <= y (Windows: half its double-click rectangle)
        Diamond, // |dx| + |dy| < x (Qt: closer than the distance that starts a drag)
    } shape = Shape::Box;
    int x = 2;
    int y = 2;
};

// What a press selects by, and whether it extends the selection from its anchor.
struct Click {
    MemoEditor::Unit unit = MemoEditor::Unit::Character;
    bool extend = false;
};

class ClickCounter {
  public:
    // The second press of a double click, at `now` ms on a clock that may wrap around.
    Click doubleClick(std::uint32_t now, int x, int y);
    // Any other press; Shift extends a press by characters only.
    Click press(const TripleClickRange& range, std::uint32_t now, int x, int y, bool shift);

  private:
    bool doubleClicked_ = false;
    std::uint32_t doubleClickTime_ = 0;
    int doubleClickX_ = 0;
    int doubleClickY_ = 0;
};

} // namespace memo
