// Word wrap over the window's measure. A line narrower than the memo, which every listed row
// is, is one visual line found without looking for breaks, so a million rows lay out in the
// time it takes to read their characters once.
#include "memo_layout.h"

#include "line_tables.h"

#include <algorithm>

namespace common {

namespace {

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}

} // namespace

MemoLayout::MemoLayout(const MemoText& text, const TextMeasure& measure)
    : text_(text)
    , measure_(measure) {
    relayout();
}

void MemoLayout::setWidth(int pixels) {
    width_ = std::max(pixels, 0);
    relayout();
}

int MemoLayout::advance(char16_t c) const {
    return c < latin1_.size() ? latin1_[c] : measure_.advance(c);
}

void MemoLayout::relayout() {
    for (std::size_t c = 0; c < latin1_.size(); ++c) {
        latin1_[c] = measure_.advance(static_cast<char16_t>(c));
    }
    latin1_[u'\t'] = kTabSpaces * latin1_[u' '];
    widestLatin1_ = *std::max_element(latin1_.begin(), latin1_.end());
    resizeWithRoom(counts_, text_.lineCount());
    for (std::size_t k = 0; k < counts_.size(); ++k) {
        counts_[k] = visualLinesOf(k);
    }
    firstsValid_ = 0;
}

void MemoLayout::linesReplaced(std::size_t first, std::size_t removed, std::size_t added) {
    const auto at = counts_.begin() + static_cast<std::ptrdiff_t>(first);
    if (added >= removed) {
        counts_.insert(at + static_cast<std::ptrdiff_t>(removed), added - removed, 1);
    } else {
        counts_.erase(at + static_cast<std::ptrdiff_t>(added),
                      at + static_cast<std::ptrdiff_t>(removed));
    }
    for (std::size_t k = first; k < first + added; ++k) {
        counts_[k] = visualLinesOf(k);
    }
    firstsValid_ = std::min(firstsValid_, first + 1);
}

std::uint32_t MemoLayout::visualLinesOf(std::size_t line) const {
    const std::u16string_view characters = text_.line(line);
    if (width_ <= 0) {
        return 1;
    }
    // Most lines are short and of the code page's characters: no need to add their widths.
    char16_t any = 0;
    for (const char16_t c : characters) {
        any |= c;
    }
    if (any < latin1_.size() && static_cast<long long>(characters.size()) * widestLatin1_ <=
                                    static_cast<long long>(width_)) {
        return 1;
    }
    long long x = 0;
    for (const char16_t c : characters) {
        x += advance(c);
        if (x > width_) {
            std::vector<std::size_t> breaks;
            breaksOf(line, breaks);
            return static_cast<std::uint32_t>(breaks.size() + 1);
        }
    }
    return 1;
}

void MemoLayout::breaksOf(std::size_t line, std::vector<std::size_t>& breaks) const {
    breaks.clear();
    if (width_ <= 0) {
        return;
    }
    const std::u16string_view characters = text_.line(line);
    std::size_t start = 0;
    long long x = 0;
    std::size_t afterSpace = 0; // where the visual line may break after a space; 0 for none
    long long xAfterSpace = 0;
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const int width = advance(characters[k]);
        if (isSpace(characters[k])) {
            // Spaces never break a line themselves: they hang past its end.
            x += width;
            afterSpace = k + 1;
            xAfterSpace = x;
            continue;
        }
        if (x + width > width_ && k > start) {
            if (afterSpace > start) {
                start = afterSpace;
                x -= xAfterSpace;
            } else {
                start = k;
                x = 0;
            }
            breaks.push_back(start);
            afterSpace = 0;
        }
        x += width;
    }
}

void MemoLayout::updateFirsts() const {
    updateRunningTotals(firsts_, firstsValid_, counts_.size(),
                        [this](std::size_t line) { return counts_[line]; });
}

std::uint64_t MemoLayout::visualLineCount() const {
    updateFirsts();
    return firsts_.back() + counts_.back();
}

VisualLine MemoLayout::visualLine(std::uint64_t index) const {
    updateFirsts();
    index = std::min(index, visualLineCount() - 1);
    const auto after = std::upper_bound(firsts_.begin(), firsts_.end(), index);
    const auto line = static_cast<std::size_t>(after - firsts_.begin() - 1);
    const std::size_t size = text_.line(line).size();
    if (counts_[line] == 1) {
        return {line, 0, size};
    }
    std::vector<std::size_t> breaks;
    breaksOf(line, breaks);
    const auto piece = static_cast<std::size_t>(index - firsts_[line]);
    return {line, piece == 0 ? 0 : breaks[piece - 1], piece < breaks.size() ? breaks[piece] : size};
}

std::uint64_t MemoLayout::visualLineOf(TextPosition position) const {
    position = text_.clamp(position);
    updateFirsts();
    if (counts_[position.line] == 1) {
        return firsts_[position.line];
    }
    std::vector<std::size_t> breaks;
    breaksOf(position.line, breaks);
    const auto piece =
        std::upper_bound(breaks.begin(), breaks.end(), position.column) - breaks.begin();
    return firsts_[position.line] + static_cast<std::uint64_t>(piece);
}

int MemoLayout::xOf(TextPosition position) const {
    position = text_.clamp(position);
    const VisualLine shown = visualLine(visualLineOf(position));
    const std::u16string_view characters = text_.line(position.line);
    long long x = 0;
    for (std::size_t k = shown.start; k < position.column; ++k) {
        x += advance(characters[k]);
    }
    return static_cast<int>(std::min<long long>(x, 1LL << 30));
}

TextPosition MemoLayout::positionAt(std::uint64_t visualLine, int x) const {
    const VisualLine shown = this->visualLine(visualLine);
    const std::u16string_view characters = text_.line(shown.line);
    // Past the end of a visual line that wraps, the caret stays on it: before the space it
    // broke at, or before its last character where a word was broken.
    std::size_t last = shown.end;
    if (shown.end < characters.size() && shown.end > shown.start) {
        last = isSpace(characters[shown.end - 1]) ? shown.end - 1 : shown.end;
    }
    long long left = 0;
    for (std::size_t k = shown.start; k < last; ++k) {
        const int width = advance(characters[k]);
        if (x < left + (width + 1) / 2) {
            return {shown.line, k};
        }
        left += width;
    }
    return {shown.line, last};
}

} // namespace common
