// Points of a window's view to text positions and back.
#include "memo_hit_test.h"

#include <algorithm>

namespace memo {

namespace {

// Rows count from the text's top; a point above it is on a row of its own, not row 0.
std::int64_t rowAt(const ViewFrame& frame, int y) {
    const int height = frame.lineHeight;
    return y >= frame.top ? (y - frame.top) / height : -((frame.top - y + height - 1) / height);
}

long long pixelsOf(long long units, PixelRounding rounding) {
    constexpr long long unit = TextMeasure::kUnitsPerPixel;
    return rounding == PixelRounding::Nearest ? (units + unit / 2) / unit : units / unit;
}

} // namespace

TextPoint textPointAt(const MemoViewport& viewport, const ViewFrame& frame, int x, int y) {
    const std::int64_t row = rowAt(frame, y);
    const std::uint64_t count = viewport.editor().layout().visualLineCount();
    if (row >= 0 && viewport.top() + static_cast<std::uint64_t>(row) >= count) {
        return {count, x - frame.left};
    }
    return {viewport.visualLineAt(row), x - frame.left};
}

TextPosition positionAtPoint(const MemoViewport& viewport, const ViewFrame& frame, int x, int y) {
    const TextPoint at = textPointAt(viewport, frame, x, y);
    return viewport.editor().pointedAt(at.visualLine, at.x);
}

ViewPoint pointOf(const MemoViewport& viewport, const ViewFrame& frame, TextPosition position,
                  bool atLineEnd) {
    const MemoLayout& layout = viewport.editor().layout();
    const auto row = static_cast<long long>(layout.visualLineOf(position, atLineEnd)) -
                     static_cast<long long>(viewport.top());
    return {frame.left + pixelsOf(layout.xOf(position, atLineEnd), frame.rounding),
            frame.top + row * frame.lineHeight};
}

ShownLines linesIn(const MemoViewport& viewport, const ViewFrame& frame, int fromY, int toY) {
    const int height = frame.lineHeight;
    const auto firstRow = static_cast<std::uint64_t>(std::max(fromY - frame.top, 0) / height);
    const auto endRow =
        static_cast<std::uint64_t>(std::max(toY - frame.top + height - 1, 0) / height);
    const std::uint64_t count = viewport.editor().layout().visualLineCount();
    ShownLines shown;
    shown.first = std::min(viewport.top() + firstRow, count);
    shown.end = std::max(std::min(viewport.top() + endRow, count), shown.first);
    shown.firstY = frame.top + static_cast<long long>(firstRow) * height;
    return shown;
}

} // namespace memo
