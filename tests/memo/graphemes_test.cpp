// Where the characters a user sees begin and end within a line.
#include "memo/graphemes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Asks for the boundary after and the one before a position, around marks, surrogate pairs, emoji
// sequences and the ends of the line. Positions count UTF-16 code units: U+1F600 after one letter
// fills 1 and 2, and from 2, inside the pair, the answers are 3 and 1.
TEST(GraphemesTest, BoundariesAroundEachKindOfCluster) {
    const struct {
        const char* name;
        std::u16string_view line;
        std::size_t at;
        std::size_t next;
        std::size_t previous;
    } cases[] = {
        {"plain_letters", u"abc", 1, 2, 0},
        {"a_mark_joins_its_letter", u"ae\u0301x", 1, 3, 0},
        {"back_over_a_letter_and_its_mark", u"ae\u0301x", 3, 4, 1},
        {"two_marks_on_one_letter", u"e\u0301\u0323x", 0, 3, 0},
        {"an_enclosing_mark", u"1\u20DDx", 0, 2, 0},
        {"a_spacing_mark", u"\u0915\u093Fx", 0, 2, 0},
        {"a_mark_at_the_line_start_stands_alone", u"\u0301a", 0, 1, 0},
        {"a_surrogate_pair", u"a\U0001F600b", 1, 3, 0},
        {"from_inside_a_surrogate_pair", u"a\U0001F600b", 2, 3, 1},
        {"an_emoji_and_its_skin_tone", u"\U0001F44D\U0001F3FDx", 0, 4, 0},
        {"pictographs_a_joiner_binds", u"\U0001F468\u200D\U0001F469x", 0, 5, 0},
        {"a_joiner_between_letters_joins_the_letter_before_only", u"a\u200Dbc", 0, 2, 0},
        {"at_the_end", u"ab", 2, 2, 1},
        {"past_the_end", u"ab", 5, 2, 1},
        {"an_empty_line", u"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A position past the end is taken as the end: for "ab" both 2 and 5 give 2 as next and 1
        // as previous.
        EXPECT_EQ(memo::nextGraphemeBoundary(c.line, c.at), c.next) << c.name;
        EXPECT_EQ(memo::previousGraphemeBoundary(c.line, c.at), c.previous) << c.name;
    }
}

} // namespace
