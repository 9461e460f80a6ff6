// Where the memo's lines wrap and how they stand on the screen: visual lines, each a piece
// of one line of text, at most as wide as the memo, broken after a space (or where the
// Unicode line-breaking rules allow), by the control's layout rules. The window measures
// characters; everything else is decided here, once for both windows. Widths are in 64ths of a
// pixel, as fine as the toolkits place glyphs, so that a font drawn at fractional advances puts
// caret, selection and clicks on its glyphs.
#pragma once

#include "behaviour.h"
#include "memo_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace memo {

// A window's font: the advance of a character as drawn, in units of 1/kUnitsPerPixel pixel.
class TextMeasure {
  public:
    static constexpr int kUnitsPerPixel = 64;

    virtual ~TextMeasure() = default;
    virtual int advance(char16_t c) const = 0;
};

constexpr long long toUnits(int pixels) {
    return static_cast<long long>(pixels) * TextMeasure::kUnitsPerPixel;
}

// A visual line: columns [start, end) of line `line`. Spaces where a line wraps stay at the
// end of the visual line before, drawn or not, so that no visual line starts with one, but
// for a tab that would start past the memo's width.
struct VisualLine {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// Tab stops measured from the start of each visual line: at the given places, then every
// `every` past the last of them.
struct TabStops {
    std::vector<long long> at;
    long long every = toUnits(80);
};

class MemoLayout {
  public:
    // Both must outlive the layout. Starts with no width: every line is one visual line.
    MemoLayout(const MemoText& text, const TextMeasure& measure, const LayoutRules& rules);

    // The width lines wrap at, in pixels; 0 or less for no wrapping. Lays every line out
    // again.
    void setWidth(int pixels);
    int width() const { return static_cast<int>(width_ / TextMeasure::kUnitsPerPixel); }
    // Lays every line out again when they change.
    void setTabStops(TabStops stops);
    const LayoutRules& rules() const { return rules_; }
    // Lays every line out again.
    void setRules(const LayoutRules& rules);
    // After the window's font changed.
    void relayout();
    // After lines [first, first + removed) of the text were replaced by `added` lines.
    void linesReplaced(std::size_t first, std::size_t removed, std::size_t added);
    // After `removed` characters at `column` of `line` were replaced by `inserted` ones, the
    // line staying one line. A long line's visual lines are found again only near the change.
    void lineChanged(std::size_t line, std::size_t column, std::size_t removed,
                     std::size_t inserted);

    std::uint64_t visualLineCount() const;
    VisualLine visualLine(std::uint64_t index) const;
    // The visual line showing `position`. A position where a line wraps belongs to the
    // visual line it starts, or with `atLineEnd` to the one it ends.
    std::uint64_t visualLineOf(TextPosition position, bool atLineEnd = false) const;
    // Units from the start of its visual line to `position`.
    long long xOf(TextPosition position, bool atLineEnd = false) const;
    // Units from the start of visual line `shown` to its column `column`.
    long long xIn(const VisualLine& shown, std::size_t column) const;
    // The position nearest to `x` units on visual line `visualLine` (clamped to the text);
    // past the end of one that wraps, as the wrapped-line-end rule says.
    TextPosition positionAt(std::uint64_t visualLine, long long x) const;
    // Where End goes from visual line `visualLine`.
    TextPosition endOf(std::uint64_t visualLine) const;
    // Whether the caret at `position`, put there on visual line `visualLine`, is shown at
    // that visual line's end rather than at the start of the next.
    bool showsAtLineEnd(std::uint64_t visualLine, TextPosition position) const;
    // The advance of a character that is not a tab.
    int advance(char16_t c) const { return c < latin1_.size() ? latin1_[c] : measure_.advance(c); }
    // The advance of `c` drawn `x` units from the start of its visual line: a tab reaches
    // the next stop.
    long long advanceAt(char16_t c, long long x) const {
        return c == u'\t' ? tabAdvance(x) : advance(c);
    }

  private:
    static constexpr std::size_t kCachedLines = 8;
    // Where a long line's visual lines start after its first, in columns.
    struct Breaks {
        std::size_t line = SIZE_MAX;
        std::vector<std::uint32_t> starts;
    };

    long long tabAdvance(long long x) const;
    // Visual line starts from column `start` on, appended to `starts`; stops early once
    // `known` says the rest is known.
    template <typename Known>
    void wrap(std::u16string_view characters, std::size_t start, std::vector<std::uint32_t>& starts,
              const Known& known) const;
    const std::vector<std::uint32_t>& breaksOf(std::size_t line) const;
    Breaks& cacheSlot(std::size_t line) const;
    std::uint32_t visualLinesOf(std::size_t line) const;
    void updateFirsts() const;

    const MemoText& text_;
    const TextMeasure& measure_;
    long long width_ = 0;
    TabStops tabs_;
    LayoutRules rules_;
    std::array<int, 256> latin1_{}; // the advances asked most often, asked once
    int widestLatin1_ = 0;
    // In a fixed-pitch font, the advance letters and digits share (0 otherwise), and which of
    // the first 256 characters other than spaces and tabs have it.
    int commonAdvance_ = 0;
    std::array<bool, 256> hasCommonAdvance_{};
    // Visual lines of each line of text, and the first visual line of each line, valid
    // below firstsValid_.
    std::vector<std::uint32_t> counts_;
    mutable std::vector<std::uint64_t> firsts_;
    mutable std::size_t firstsValid_ = 0;
    // The break points of the long lines last asked about: without them every paint, caret
    // move and click in a very long line would wrap it again from its start.
    mutable std::array<Breaks, kCachedLines> cache_;
    mutable std::size_t nextSlot_ = 0;
    // The breaks an edit finds anew, kept between edits: a change that moves every break of
    // a huge line after it would otherwise ask the system for megabytes at each key.
    std::vector<std::uint32_t> foundBreaks_;
};

} // namespace memo
