// Where the memo's text stands in a window's pixels: a point to the visual line and the
// text position under it, a position to the point its caret is drawn at, and the visual
// lines a repaint draws. Both windows place their text the same way, with their own margins
// and rows and their control's rounding.
#pragma once

#include "memo_viewport.h"

#include <cstdint>

namespace memo {

// The text's place in the view: its first row's top-left pixel, the height of a row and the
// control's view rules. The top visual line is the viewport's.
struct ViewFrame {
    int left = 0;
    int top = 0;
    int lineHeight = 1;
    // The control's (ViewRules). Going up by the line below, each line above the top stands
    // as far up as the one below it is high; a point on such a line but below its rows takes
    // its end, and a point above the text its start.
    PixelRounding rounding{};
    bool aboveByLineBelow{};
    // Pixels below the text's last line that belong to it, for that walk.
    int marginBelow = 0;
};

// A point of the view in the text's terms: the visual line at its row (rows above or below
// the view reach the lines there; above the text, its first; below it, one past its last,
// which the editor takes as below the text) and pixels from the text's left.
struct TextPoint {
    std::uint64_t visualLine = 0;
    int x = 0;
};

TextPoint textPointAt(const MemoViewport& viewport, const ViewFrame& frame, int x, int y);

// The position nearest to a point of the view; below the text, by the editor's rule.
TextPosition positionAtPoint(const MemoViewport& viewport, const ViewFrame& frame, int x, int y);

// The top-left pixel of the caret at `position`, with `atLineEnd` on the visual line it ends
// where a line wraps; y is outside the view for a line scrolled away.
struct ViewPoint {
    long long x = 0;
    long long y = 0;
};

ViewPoint pointOf(const MemoViewport& viewport, const ViewFrame& frame, TextPosition position,
                  bool atLineEnd = false);

// The visual lines [first, end) that rows of pixels [fromY, toY) of the view show, whole or
// in part, from the top of the view on and within the text; the first stands at `firstY`.
struct ShownLines {
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    long long firstY = 0;
};

ShownLines linesIn(const MemoViewport& viewport, const ViewFrame& frame, int fromY, int toY);

} // namespace memo
