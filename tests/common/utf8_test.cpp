// UTF-8 names read as characters: every length of sequence, and the bytes that are none.
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. `name` becomes the last part of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores. `bytes` is built from a plain
// literal, which would end at a NUL byte.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};

// googletest finds this by argument-dependent lookup and names the row in its messages instead of
// dumping the struct's raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesEachSequenceAndReplacesEachBadByte) {
    EXPECT_EQ(common::fromUtf8(GetParam().bytes), GetParam().text);
}

// Bad input costs one U+FFFD for each byte, not one for each sequence: the overlong C0 80 and E0
// 80 80 give two and three. Some literals are split because a hex escape takes in every hex digit
// after it, so "\xBFb" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Names, Utf8Test,
    ::testing::Values(Utf8Case{"ascii", "a.ret", u"a.ret"},
                      Utf8Case{"two_bytes", "a\xC3\xA7\xC3\xA3o", u"ação"},
                      Utf8Case{"three_bytes", "\xE2\x82\xAC\xEF\xBF\xBF", u"\u20AC\uFFFF"},
                      Utf8Case{"four_bytes_as_surrogates", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                               u"\U0001F600\U0010FFFF"},
                      Utf8Case{"stray_continuation_bytes",
                               "a\x80\xBF"
                               "b",
                               u"a\uFFFD\uFFFDb"},
                      Utf8Case{"sequence_cut_short_by_the_end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                      Utf8Case{"sequence_cut_short_by_ascii",
                               "\xC3"
                               "a",
                               u"\uFFFDa"},
                      Utf8Case{"latin_1_byte", "\xE7.ret", u"\uFFFD.ret"},
                      Utf8Case{"overlong", "\xC0\x80\xE0\x80\x80",
                               u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"past_the_last_code_point", "\xF4\x90\x80\x80\xF5",
                               u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

} // namespace
