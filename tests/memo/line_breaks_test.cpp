// Where a visual line may start under the Unicode rules, as the text layout's own tailorings
// have it (numbers kept whole but for a line's first digit, hyphens and signs of comparison
// joining numbers), and the same answers asked from a later column.
#include "memo/line_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::size_t> breaks(std::u16string_view text, std::size_t from = 1) {
    memo::LineBreakFinder finder(text, from);
    std::vector<std::size_t> found;
    for (std::size_t k = from; k < text.size(); ++k) {
        if (finder.breaksBefore(k)) {
            found.push_back(k);
        }
    }
    return found;
}

// The last opportunity at or before each column from `from` on, not counting those right
// after a space, as a wrap asks for it.
std::vector<std::size_t> lastBreaks(std::u16string_view text, std::size_t from) {
    memo::LineBreakFinder finder(text, from);
    std::vector<std::size_t> last;
    for (std::size_t k = from; k < text.size(); ++k) {
        last.push_back(finder.lastBreakUpTo(k));
    }
    return last;
}

// The same from a list of opportunities.
std::vector<std::size_t> lastOf(const std::vector<std::size_t>& breaks, std::u16string_view text,
                                std::size_t from) {
    std::vector<std::size_t> last;
    std::size_t found = 0;
    for (std::size_t k = from; k < text.size(); ++k) {
        if (std::find(breaks.begin(), breaks.end(), k) != breaks.end() && text[k - 1] != u' ') {
            found = k;
        }
        last.push_back(found);
    }
    return last;
}

TEST(LineBreaks, OpportunitiesFollowTheTextLayout) {
    const struct {
        const char* name;
        std::u16string_view text;
        std::vector<std::size_t> breaks;
    } cases[] = {
        {"after_spaces", u"ab cd  ef", {3, 7}},
        {"after_a_tab", u"ab\tcd", {3}},
        {"after_hyphen_slash_bar", u"ab-cd/ef|gh", {3, 6, 9}},
        {"date_whole", u"02/02/2018", {}},
        {"amount_whole", u"0000000012,37", {}},
        {"two_digits_and_a_slash", u"11/1", {}},
        {"first_digit_not_in_a_number", u"1/1", {2}},
        {"thousands_at_the_start", u"1.234,56", {2}},
        {"hyphen_before_digits", u"abc-123", {}},
        {"currency_and_bracket", u"$(1", {1}},
        {"before_an_opening_bracket", u"a (b", {2}},
        {"never_before_a_closing_bracket", u"a )b", {}},
        {"digits_around_spaces_are_one_number", u"a1 1", {}},
        {"comparison_joins_a_number", u"a0 < 1", {}},
        {"em_dashes_stay_together", u"a\u2014\u2014b", {1, 3}},
        {"listing_row",
         u"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
         {12, 14, 25, 27, 41, 43}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(breaks(c.text), c.breaks) << c.name;
        for (std::size_t from = 2; from < c.text.size(); ++from) {
            std::vector<std::size_t> later;
            for (const std::size_t at : c.breaks) {
                if (at >= from) {
                    later.push_back(at);
                }
            }
            EXPECT_EQ(breaks(c.text, from), later) << c.name << " from " << from;
            EXPECT_EQ(lastBreaks(c.text, from), lastOf(later, c.text, from))
                << c.name << " from " << from;
        }
    }
}

TEST(LineBreaks, CharactersOutsideTheCodePageAreLetters) {
    EXPECT_EQ(memo::breakClassOf(u'\u4E2D'), memo::BreakClass::AL);
    EXPECT_EQ(breaks(u"\u4E2D-\u4E2D"), std::vector<std::size_t>{2});
}

} // namespace
