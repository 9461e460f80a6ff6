// Counting clicks into characters, words and lines.
#include "click_count.h"

#include <cstdlib>

namespace memo {

Click ClickCounter::doubleClick(std::uint32_t now, int x, int y) {
    doubleClicked_ = true;
    doubleClickTime_ = now;
    doubleClickX_ = x;
    doubleClickY_ = y;
    return {MemoEditor::Unit::Word, false};
}

Click ClickCounter::press(const TripleClickRange& range, std::uint32_t now, int x, int y,
                          bool shift) {
    const int dx = std::abs(x - doubleClickX_);
    const int dy = std::abs(y - doubleClickY_);
    const bool near = range.shape == TripleClickRange::Shape::Box ? dx <= range.x && dy <= range.y
                                                                  : dx + dy < range.x;
    // Unsigned, so that a clock that wrapped around since the double click still counts.
    const bool soon = static_cast<std::uint32_t>(now - doubleClickTime_) <= range.milliseconds;
    const bool triple = doubleClicked_ && soon && near;
    doubleClicked_ = false;
    if (triple) {
        return {MemoEditor::Unit::Line, false};
    }
    return {MemoEditor::Unit::Character, shift};
}

} // namespace memo
