// Points of a window's view to text positions and back.
#include "memo_hit_test.h"

#include <algorithm>
#include <optional>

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

// The x of a point before any character of a visual line, and past all of them.
constexpr int kBeforeAll = -(1 << 30);
constexpr int kPastAll = 1 << 30;

// Above the line of text at the top of the view, as a text document's view walks up to it
// (see ViewFrame); nothing when the point is on that line's own rows.
std::optional<TextPoint> aboveByLineBelow(const MemoViewport& viewport, const ViewFrame& frame,
                                          int x, int y) {
    const MemoLayout& layout = viewport.editor().layout();
    const std::size_t lines = viewport.editor().text().lineCount();
    const std::int64_t height = frame.lineHeight;
    const auto firstOf = [&](std::size_t line) {
        return line < lines ? layout.visualLineOf({line, 0}) : layout.visualLineCount();
    };
    std::size_t line = layout.visualLine(viewport.top()).line;
    // From the top of that line, scrolled away in part.
    const std::int64_t at =
        y - frame.top + static_cast<std::int64_t>(viewport.top() - firstOf(line)) * height;
    if (at >= 0) {
        return std::nullopt;
    }
    std::int64_t lineTop = 0;
    while (line > 0 && lineTop > at) {
        lineTop -= static_cast<std::int64_t>(firstOf(line + 1) - firstOf(line)) * height +
                   (line + 1 == lines ? frame.marginBelow : 0);
        --line;
    }
    const std::uint64_t first = firstOf(line);
    const std::uint64_t rows = firstOf(line + 1) - first;
    const std::int64_t within = at - lineTop;
    if (within < 0) {
        return TextPoint{first, kBeforeAll};
    }
    const auto row = static_cast<std::uint64_t>(within / height);
    return row < rows ? TextPoint{first + row, x - frame.left}
                      : TextPoint{first + rows - 1, kPastAll};
}

} // namespace

TextPoint textPointAt(const MemoViewport& viewport, const ViewFrame& frame, int x, int y) {
    if (frame.aboveByLineBelow && y < frame.top) {
        if (const std::optional<TextPoint> above = aboveByLineBelow(viewport, frame, x, y)) {
            return *above;
        }
    }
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
