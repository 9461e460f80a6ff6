// How many code units a step over one character takes: a surrogate pair whole, a lone half
// as one, and never past the line's end.
#include "memo/utf16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Utf16, ACharacterTakesItsSurrogatePairAlong) {
    const struct {
        const char* name;
        std::u16string_view line;
        std::size_t at;
        std::size_t units;
    } cases[] = {
        {"a letter", u"ab", 0, 1},
        {"a pair", u"a\U0001F600b", 1, 2},
        {"the pair's second half", u"a\U0001F600b", 2, 1},
        {"a high half at the line's end", u"a\xD83D", 1, 1},
        // A high half takes the unit after it along, whatever that is.
        {"a high half before a letter", u"\xD83Dx", 0, 2},
        {"a low half alone", u"\xDE00x", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memo::codeUnitsAt(c.line, c.at), c.units);
    }
}

} // namespace
