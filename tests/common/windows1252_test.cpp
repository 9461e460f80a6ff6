// The listing's code page: the bytes that differ from Latin-1, and every byte back again.
#include "common/windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, MapsTheBytesThatDifferFromLatin1) {
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x82, u'\u201A'},
        {0x8A, u'\u0160'}, {0x8C, u'\u0152'}, {0x8D, u'\u008D'}, {0x92, u'\u2019'},
        {0x96, u'\u2013'}, {0x9A, u'\u0161'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'},
        {0xE7, u'\u00E7'}, {0xFF, u'\u00FF'},
    };
    for (const auto& [byte, character] : cases) {
        EXPECT_EQ(common::windows1252Char(byte), character) << int{byte};
        char back = 0;
        EXPECT_TRUE(common::windows1252Byte(character, back)) << int{byte};
        EXPECT_EQ(static_cast<unsigned char>(back), byte);
    }
}

TEST(Windows1252, EveryByteComesBackAsItWas) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    const std::u16string text = common::fromWindows1252(bytes);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(common::toWindows1252(text), bytes);
}

TEST(Windows1252, CharactersTheCodePageLacksBecomeQuestionMarks) {
    EXPECT_EQ(common::toWindows1252(u"a\u03A9b\u0080\u4E2D"), "a?b??");
}

} // namespace
