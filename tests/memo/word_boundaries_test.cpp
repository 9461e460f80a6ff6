// Words and runs of spaces in a line, as a double click and Ctrl+arrows find them.
#include "memo/word_boundaries.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace {

TEST(WordBoundariesTest, WordsAsADoubleClickFindsThem) {
    const struct {
        std::u16string_view line;
        std::size_t column;
        std::u16string_view word;
    } cases[] = {
        {u"Total: 1.234,56", 10, u"1.234,56"},
        {u"Total: 1.234,56", 2, u"Total"},
        {u"Total: 1.234,56", 5, u":"},
        {u"a   b", 2, u"   "},
        {u"fim.", 4, u"."}, // past the end: the character before
        {u"a.b", 0, u"a"},  // a point between letters ends a word
        {u"a\u00E7\u00E3o_2", 1, u"a\u00E7\u00E3o_2"},
        {u"1'234 x", 2, u"1'234"},      // an apostrophe between digits too
        {u"n\u00BA 12", 0, u"n\u00BA"}, // the ordinal and micro signs are letters
        {u"5\u00B5s", 0, u"5\u00B5s"},
        {u"", 0, u""},
    };
    for (const auto& c : cases) {
        const auto [start, end] = memo::wordAround(c.line, c.column);
        EXPECT_EQ(c.line.substr(start, end - start), c.word);
    }
    // A run of punctuation, as QPlainTextEdit takes it.
    const auto [start, end] = memo::wordAround(u"a ,.; x", 3, true);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);
}

} // namespace
