// The listing's code page: the bytes that differ from Latin-1, and every byte back again.
#include "common/windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, MapsTheBytesThatDifferFromLatin1) {
    // Every byte from 0x80 to 0x9F, where the two differ, and a few around them.
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x41, u'A'},      {0x7F, u'\u007F'}, {0x80, u'\u20AC'}, {0x81, u'\u0081'},
        {0x82, u'\u201A'}, {0x83, u'\u0192'}, {0x84, u'\u201E'}, {0x85, u'\u2026'},
        {0x86, u'\u2020'}, {0x87, u'\u2021'}, {0x88, u'\u02C6'}, {0x89, u'\u2030'},
        {0x8A, u'\u0160'}, {0x8B, u'\u2039'}, {0x8C, u'\u0152'}, {0x8D, u'\u008D'},
        {0x8E, u'\u017D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x91, u'\u2018'},
        {0x92, u'\u2019'}, {0x93, u'\u201C'}, {0x94, u'\u201D'}, {0x95, u'\u2022'},
        {0x96, u'\u2013'}, {0x97, u'\u2014'}, {0x98, u'\u02DC'}, {0x99, u'\u2122'},
        {0x9A, u'\u0161'}, {0x9B, u'\u203A'}, {0x9C, u'\u0153'}, {0x9D, u'\u009D'},
        {0x9E, u'\u017E'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE7, u'\u00E7'},
        {0xFF, u'\u00FF'},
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

// ASCII goes sixteen characters at a time: a character that is not ASCII must come out right
// wherever it falls, at a block's edge, in the middle of one or in the rest after the last,
// and the ASCII after it must go on being written.
TEST(Windows1252, CharactersAnywhereInALongTextKeepTheirBytes) {
    const struct {
        char16_t character;
        char byte;
    } others[] = {
        {u'\u00E7', '\xE7'}, {u'\u20AC', '\x80'}, {u'\u00FF', '\xFF'}, {u'\u4E2D', '?'},
        {u'\u0080', '?'},    {u'\u0100', '?'},    {u'\uFF41', '?'},
    };
    for (const std::size_t size : {15u, 16u, 17u, 31u, 32u, 33u, 50u}) {
        for (std::size_t at = 0; at < size; ++at) {
            for (const auto& other : others) {
                std::u16string text(size, u'\u007F');
                std::string bytes(size, '\x7F');
                text[at] = other.character;
                bytes[at] = other.byte;
                text[size - 1 - at] = other.character; // a second one, when it falls elsewhere
                bytes[size - 1 - at] = other.byte;
                EXPECT_EQ(common::toWindows1252(text), bytes)
                    << "size " << size << ", at " << at << ", U+" << std::hex
                    << int{other.character};
            }
        }
    }
}

} // namespace
