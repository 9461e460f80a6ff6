// Where the memo's lines wrap and how they stand on the screen: visual lines, each a piece
// of one line of text, at most as wide as the memo, broken after a space where a line has
// one. The window measures characters; everything else is decided here, once for both
// windows.
#pragma once

#include "memo_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace common {

// A window's font: the width in pixels of a character as drawn.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual int advance(char16_t c) const = 0;
};

// A visual line: columns [start, end) of line `line`. Spaces where a line wraps stay at the
// end of the visual line before, drawn or not, so that no visual line starts with one.
struct VisualLine {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

class MemoLayout {
  public:
    // A tab is drawn as this many spaces.
    static constexpr int kTabSpaces = 8;

    // Both must outlive the layout. Starts with no width: every line is one visual line.
    MemoLayout(const MemoText& text, const TextMeasure& measure);

    // The width lines wrap at; 0 or less for no wrapping. Lays every line out again.
    void setWidth(int pixels);
    int width() const { return width_; }
    // After the window's font changed.
    void relayout();
    // After lines [first, first + removed) of the text were replaced by `added` lines.
    void linesReplaced(std::size_t first, std::size_t removed, std::size_t added);

    std::uint64_t visualLineCount() const;
    VisualLine visualLine(std::uint64_t index) const;
    // The visual line showing `position`. A position where a line wraps belongs to the
    // visual line it starts.
    std::uint64_t visualLineOf(TextPosition position) const;
    // Pixels from the start of its visual line to `position`.
    int xOf(TextPosition position) const;
    // The position nearest to `x` pixels on visual line `visualLine` (clamped to the text).
    TextPosition positionAt(std::uint64_t visualLine, int x) const;
    // The width of a character at the given place, tabs and the window's measure alike.
    int advance(char16_t c) const;

  private:
    // Where the line's visual lines start after its first, in columns.
    void breaksOf(std::size_t line, std::vector<std::size_t>& breaks) const;
    std::uint32_t visualLinesOf(std::size_t line) const;
    void updateFirsts() const;

    const MemoText& text_;
    const TextMeasure& measure_;
    int width_ = 0;
    std::array<int, 256> latin1_{}; // the advances asked most often, asked once
    int widestLatin1_ = 0;
    // Visual lines of each line of text, and the first visual line of each line, valid
    // below firstsValid_.
    std::vector<std::uint32_t> counts_;
    mutable std::vector<std::uint64_t> firsts_;
    mutable std::size_t firstsValid_ = 0;
};

} // namespace common
