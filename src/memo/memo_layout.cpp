// Word wrap over the window's measure. A line narrower than the memo, which every listed row
// is, is one visual line found without looking for breaks, so a million rows lay out in the
// time it takes to read their characters once. A longer line's break points are kept for the
// few lines last used, and an edit in one wraps it again only from near the edit until the
// breaks fall back in step with the old ones.
#include "memo_layout.h"

#include "line_breaks.h"
#include "line_tables.h"

#include <algorithm>
#include <optional>

namespace memo {

namespace {

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}

} // namespace

MemoLayout::MemoLayout(const MemoText& text, const TextMeasure& measure, const LayoutRules& rules)
    : text_(text)
    , measure_(measure)
    , rules_(rules) {
    relayout();
}

void MemoLayout::setWidth(int pixels) {
    width_ = toUnits(std::max(pixels, 0));
    relayout();
}

void MemoLayout::setRules(const LayoutRules& rules) {
    rules_ = rules;
    relayout();
}

void MemoLayout::setTabStops(TabStops stops) {
    std::sort(stops.at.begin(), stops.at.end());
    stops.every = std::max<long long>(stops.every, 1);
    tabs_ = std::move(stops);
    relayout();
}

long long MemoLayout::tabAdvance(long long x) const {
    const auto next = std::upper_bound(tabs_.at.begin(), tabs_.at.end(), x);
    const long long stop = next != tabs_.at.end() ? *next : (x / tabs_.every + 1) * tabs_.every;
    return stop - x;
}

void MemoLayout::relayout() {
    for (std::size_t c = 0; c < latin1_.size(); ++c) {
        latin1_[c] = measure_.advance(static_cast<char16_t>(c));
    }
    // A tab's width depends on where it stands: lines with one are measured in full.
    latin1_[u'\t'] = 0;
    widestLatin1_ = *std::max_element(latin1_.begin(), latin1_.end());
    // The advance letters and digits share in a fixed-pitch font; 0 in any other.
    commonAdvance_ = latin1_[u'0'];
    for (const char16_t c :
         std::u16string_view(u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (latin1_[c] != commonAdvance_) {
            commonAdvance_ = 0;
        }
    }
    for (std::size_t c = 0; c < latin1_.size(); ++c) {
        hasCommonAdvance_[c] = commonAdvance_ > 0 && latin1_[c] == commonAdvance_ &&
                               !isSpace(static_cast<char16_t>(c));
    }
    for (Breaks& slot : cache_) {
        slot.line = SIZE_MAX;
    }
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
    // Kept breaks follow their lines; those of the replaced lines go.
    for (Breaks& slot : cache_) {
        if (slot.line == SIZE_MAX || slot.line < first) {
            continue;
        }
        if (slot.line < first + removed) {
            slot.line = SIZE_MAX;
        } else {
            slot.line = slot.line + added - removed;
        }
    }
    for (std::size_t k = first; k < first + added; ++k) {
        counts_[k] = visualLinesOf(k);
    }
    firstsValid_ = std::min(firstsValid_, first + 1);
}

void MemoLayout::lineChanged(std::size_t line, std::size_t column, std::size_t removed,
                             std::size_t inserted) {
    Breaks* kept = nullptr;
    for (Breaks& slot : cache_) {
        if (slot.line == line) {
            kept = &slot;
        }
    }
    if (kept == nullptr || width_ <= 0) {
        linesReplaced(line, 1, 1);
        return;
    }
    // A break depends on the characters from the start of its visual line up to the first
    // one that did not fit, which may be the first of the next visual line but one (a word
    // carried over after a space and broken at once): breaks up to two before the change's
    // visual line stay.
    // Under the Unicode rules the breaks inside a number also depend on where the number
    // ends.
    const std::u16string_view characters = text_.line(line);
    const std::size_t settledFrom =
        rules_.unicodeLineBreaks ? lineBreaksSettledBefore(characters, column) : column;
    std::vector<std::uint32_t>& starts = kept->starts;
    const auto changedAt = static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end(), settledFrom) - starts.begin());
    const std::size_t keep = changedAt > 1 ? changedAt - 2 : 0;
    // Past the change, a break found where an old one stood (moved by the change) is
    // followed by the same breaks as before: wrapping from a visual line's start reads
    // nothing before it. Only the breaks in between are found anew; the rest are moved in
    // place, since a huge line's breaks are megabytes that a fresh copy on every key would
    // take from the system and give back.
    // Under the Unicode rules a break also depends on the characters before it, back to
    // where the rules stand as they would whatever came before.
    const std::size_t changeEnd = rules_.unicodeLineBreaks
                                      ? lineBreaksSettledFrom(characters, column + inserted)
                                      : column + inserted;
    std::size_t rest = starts.size();
    std::vector<std::uint32_t>& found = foundBreaks_;
    found.clear();
    wrap(characters, keep > 0 ? starts[keep - 1] : 0, found, [&](std::size_t start) {
        if (start < changeEnd) {
            return false;
        }
        const std::size_t before = start - inserted + removed;
        const auto same = std::lower_bound(starts.begin(), starts.end(), before);
        if (same == starts.end() || *same != before) {
            return false;
        }
        rest = static_cast<std::size_t>(same - starts.begin()) + 1;
        return true;
    });
    rest = std::max(rest, keep);
    for (std::size_t k = rest; k < starts.size(); ++k) {
        starts[k] = static_cast<std::uint32_t>(starts[k] + inserted - removed);
    }
    const auto from = starts.begin() + static_cast<std::ptrdiff_t>(keep);
    starts.insert(starts.erase(from, starts.begin() + static_cast<std::ptrdiff_t>(rest)),
                  found.begin(), found.end());
    counts_[line] = static_cast<std::uint32_t>(kept->starts.size() + 1);
    if (counts_[line] == 1) {
        kept->line = SIZE_MAX;
    }
    firstsValid_ = std::min(firstsValid_, line + 1);
}

template <typename Known>
void MemoLayout::wrap(std::u16string_view characters, std::size_t start,
                      std::vector<std::uint32_t>& starts, const Known& known) const {
    long long x = 0;
    std::size_t afterSpace = 0; // where the visual line may break after a space; 0 for none
    long long xAfterSpace = 0;
    std::size_t wordStart = start; // where the last word began, after a space or at `start`
    // With the Unicode rules, the places where a visual line may start, asked only when one
    // overflows.
    std::optional<LineBreakFinder> opportunities;
    if (rules_.unicodeLineBreaks) {
        opportunities.emplace(characters, start);
    }
    // The width of characters [from, to) at the start of a visual line: tabs among them
    // reach other stops there.
    const auto widthFromStart = [&](std::size_t from, std::size_t to) {
        long long width = 0;
        for (std::size_t k = from; k < to; ++k) {
            width += advanceAt(characters[k], width);
        }
        return width;
    };
    // A new visual line from `at`, holding `carried` of the width so far; true when the
    // breaks from there on are known already.
    const auto breakAt = [&](std::size_t at, long long carried) {
        start = at;
        x = carried;
        starts.push_back(static_cast<std::uint32_t>(start));
        afterSpace = 0;
        wordStart = start;
        return known(start);
    };
    // Where spaces must fit with the word before them: a word that, with its spaces, ends
    // past the width goes to the next visual line whole, unless it is the visual line's first
    // (then its spaces hang).
    const auto wordAndSpacesOverflow = [&] {
        return rules_.spacesAfterAWordMustFit && x > width_ && wordStart > start;
    };
    // A word with no room left on its visual line, broken before character `k`, which
    // does not fit: the characters since the line's start are all of that word.
    const auto breakWord = [&](std::size_t k) {
        if (rules_.brokenWord == BrokenWord::BeforeLastThatFits && k - 1 > start) {
            return breakAt(k - 1, advance(characters[k - 1]));
        }
        return breakAt(k, 0);
    };
    for (std::size_t k = start; k < characters.size(); ++k) {
        const char16_t c = characters[k];
        if (isSpace(c)) {
            // Spaces hang past the end of a visual line. So does a tab that starts within
            // it, but one that starts past it starts the next, as in Qt's text layout.
            if (c == u'\t' && x > width_ && k > start && breakAt(k, 0)) {
                return;
            }
            x += advanceAt(c, x);
            afterSpace = k + 1;
            xAfterSpace = x;
            if (rules_.tabPastTheWidthEndsTheLine && c == u'\t' && x > width_ &&
                k + 1 < characters.size() && breakAt(k + 1, 0)) {
                return;
            }
            continue;
        }
        if (k == afterSpace && k > start) {
            if (wordAndSpacesOverflow()) {
                if (breakAt(wordStart, widthFromStart(wordStart, k))) {
                    return;
                }
                afterSpace = k;
                xAfterSpace = x;
            }
            wordStart = k;
        }
        const int width = advance(c);
        if (x + width > width_ && k > start) {
            bool rest = false;
            if (opportunities) {
                // A text layout breaks after any space too, even where the rules would not
                // ("a )b"). Spaces, tabs among them, may stand between the opportunity and
                // here.
                const std::size_t last = opportunities->lastBreakUpTo(k);
                const std::size_t at = std::max(last > start ? last : 0, afterSpace);
                rest = at > start ? breakAt(at, widthFromStart(at, k)) : breakWord(k);
            } else {
                // Only characters other than spaces follow the last space, so their widths
                // do not depend on where they stand.
                rest = afterSpace > start ? breakAt(afterSpace, x - xAfterSpace) : breakWord(k);
            }
            if (rest) {
                return;
            }
            // The word carried over may itself be too wide with this character: it is
            // broken before it, as a wrap started at the new visual line would break it.
            if (x + width > width_ && k > start && breakWord(k)) {
                return;
            }
        }
        x += width;
        // The rest of a word that fits, in the code page's characters, needs only their
        // widths: most of a long line is read here. In a fixed-pitch font, how many fit is
        // known at once, and the characters are only looked at for one of another width.
        long long fitted = x;
        std::size_t next = k + 1;
        if (commonAdvance_ > 0 && fitted <= width_) {
            const std::size_t end =
                std::min(characters.size(),
                         next + static_cast<std::size_t>((width_ - fitted) / commonAdvance_));
            const std::size_t from = next;
            while (next < end && characters[next] < latin1_.size() &&
                   hasCommonAdvance_[characters[next]]) {
                ++next;
            }
            fitted += static_cast<long long>(next - from) * commonAdvance_;
        }
        for (; next < characters.size(); ++next) {
            const char16_t following = characters[next];
            if (following >= latin1_.size() || isSpace(following) ||
                fitted + latin1_[following] > width_) {
                break;
            }
            fitted += latin1_[following];
        }
        x = fitted;
        k = next - 1;
    }
    // Spaces ending the line count as those before a word.
    if (!characters.empty() && isSpace(characters.back()) && wordAndSpacesOverflow()) {
        breakAt(wordStart, widthFromStart(wordStart, characters.size()));
    }
}

MemoLayout::Breaks& MemoLayout::cacheSlot(std::size_t line) const {
    for (Breaks& slot : cache_) {
        if (slot.line == line) {
            return slot;
        }
    }
    Breaks& slot = cache_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % cache_.size();
    slot.line = line;
    slot.starts.clear();
    wrap(text_.line(line), 0, slot.starts, [](std::size_t) { return false; });
    return slot;
}

const std::vector<std::uint32_t>& MemoLayout::breaksOf(std::size_t line) const {
    return cacheSlot(line).starts;
}

std::uint32_t MemoLayout::visualLinesOf(std::size_t line) const {
    const std::u16string_view characters = text_.line(line);
    if (width_ <= 0) {
        return 1;
    }
    // Most lines are short and of the code page's characters, without tabs: no need to add
    // their widths.
    char16_t any = 0;
    std::size_t tabs = 0;
    for (const char16_t c : characters) {
        any |= c;
        tabs += c == u'\t';
    }
    if (any < latin1_.size() && tabs == 0 &&
        static_cast<long long>(characters.size()) * widestLatin1_ <= width_) {
        return 1;
    }
    long long x = 0;
    for (const char16_t c : characters) {
        x += advanceAt(c, x);
        if (x > width_) {
            Breaks& slot = cacheSlot(line);
            const auto count = static_cast<std::uint32_t>(slot.starts.size() + 1);
            if (count == 1) {
                slot.line = SIZE_MAX;
            }
            return count;
        }
    }
    return 1;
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
    const std::vector<std::uint32_t>& breaks = breaksOf(line);
    const auto piece = static_cast<std::size_t>(index - firsts_[line]);
    return {line, piece == 0 ? 0 : breaks[piece - 1], piece < breaks.size() ? breaks[piece] : size};
}

std::uint64_t MemoLayout::visualLineOf(TextPosition position, bool atLineEnd) const {
    position = text_.clamp(position);
    updateFirsts();
    if (counts_[position.line] == 1) {
        return firsts_[position.line];
    }
    const std::vector<std::uint32_t>& breaks = breaksOf(position.line);
    const auto piece =
        atLineEnd
            ? std::lower_bound(breaks.begin(), breaks.end(), position.column) - breaks.begin()
            : std::upper_bound(breaks.begin(), breaks.end(), position.column) - breaks.begin();
    return firsts_[position.line] + static_cast<std::uint64_t>(piece);
}

long long MemoLayout::xIn(const VisualLine& shown, std::size_t column) const {
    const std::u16string_view characters = text_.line(shown.line);
    column = std::min(column, characters.size());
    long long x = 0;
    for (std::size_t k = shown.start; k < column; ++k) {
        x += advanceAt(characters[k], x);
    }
    return x;
}

long long MemoLayout::xOf(TextPosition position, bool atLineEnd) const {
    position = text_.clamp(position);
    return xIn(visualLine(visualLineOf(position, atLineEnd)), position.column);
}

TextPosition MemoLayout::positionAt(std::uint64_t visualLine, long long x) const {
    const VisualLine shown = this->visualLine(visualLine);
    const std::u16string_view characters = text_.line(shown.line);
    // Past the end of a visual line that wraps, a text layout keeps the caret before its
    // last character, so that it is shown on this visual line; the edit control puts it at
    // the end and shows it there.
    std::size_t last = shown.end;
    if (shown.end < characters.size() && shown.end > shown.start &&
        rules_.wrappedLineEnd == WrappedLineEnd::BeforeLastCharacter) {
        last = shown.end - 1;
    }
    long long left = 0;
    for (std::size_t k = shown.start; k < last; ++k) {
        const long long width = advanceAt(characters[k], left);
        if (2 * x < 2 * left + width) {
            return {shown.line, k};
        }
        left += width;
    }
    return {shown.line, last};
}

TextPosition MemoLayout::endOf(std::uint64_t visualLine) const {
    const VisualLine shown = this->visualLine(visualLine);
    const std::u16string_view characters = text_.line(shown.line);
    // A text layout's End stops before the space a visual line breaks at, but at a word
    // broken for want of room it goes to the next visual line's start.
    if (rules_.wrappedLineEnd == WrappedLineEnd::BeforeLastCharacter &&
        shown.end < characters.size() && shown.end > shown.start &&
        isSpace(characters[shown.end - 1])) {
        return {shown.line, shown.end - 1};
    }
    return {shown.line, shown.end};
}

bool MemoLayout::showsAtLineEnd(std::uint64_t visualLine, TextPosition position) const {
    if (rules_.wrappedLineEnd != WrappedLineEnd::AtEnd) {
        return false;
    }
    const VisualLine shown = this->visualLine(visualLine);
    return position.line == shown.line && position.column == shown.end && shown.end > shown.start &&
           shown.end < text_.line(shown.line).size();
}

} // namespace memo
