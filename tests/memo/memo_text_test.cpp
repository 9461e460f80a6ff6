// The memo's lines: edits, offsets in either line-end length, and a listing going in.
#include "memo/memo_text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using memo::MemoText;
using memo::TextPosition;

MemoText textOf(std::u16string_view text) {
    MemoText made;
    made.replace({}, {}, text);
    return made;
}

std::string shown(const MemoText& text) {
    std::string out;
    for (const char16_t c : text.text(u"|")) {
        out += c < 0x80 ? static_cast<char>(c) : '#';
    }
    return out;
}

TEST(MemoText, ReplaceSplitsAtEveryKindOfLineEnd) {
    const struct {
        const char* name;
        std::u16string_view before;
        TextPosition from;
        TextPosition to;
        std::u16string_view inserted;
        std::string after;
        TextPosition end;
    } cases[] = {
        {"into_an_empty_text", u"", {}, {}, u"abc", "abc", {0, 3}},
        {"inside_a_line", u"abcd", {0, 2}, {0, 2}, u"XY", "abXYcd", {0, 4}},
        {"lf_splits", u"abcd", {0, 2}, {0, 2}, u"\n", "ab|cd", {1, 0}},
        {"cr_lf_is_one_end", u"ab", {0, 1}, {0, 1}, u"1\r\n2", "a1|2b", {1, 1}},
        {"lone_cr_and_separators", u"", {}, {}, u"a\rb\u2028c\u2029d", "a|b|c|d", {3, 1}},
        {"cr_cr_lf_is_two_ends", u"", {}, {}, u"a\r\r\nb", "a||b", {2, 1}},
        {"text_ending_with_a_line_end", u"", {}, {}, u"a\n", "a|", {1, 0}},
        {"removal_across_lines", u"ab\ncd\nef", {0, 1}, {2, 1}, u"", "af", {0, 1}},
        {"positions_in_either_order", u"ab\ncd", {1, 1}, {0, 1}, u"-", "a-d", {0, 2}},
        {"line_join", u"ab\ncd", {0, 2}, {1, 0}, u"", "abcd", {0, 2}},
        {"replacement_spanning_lines",
         u"ab\ncd\nef",
         {0, 1},
         {1, 1},
         u"1\n2\n3",
         "a1|2|3d|ef",
         {2, 1}},
        {"positions_past_the_end_are_clamped", u"ab", {5, 9}, {7, 0}, u"c", "abc", {0, 3}},
    };
    for (const auto& c : cases) {
        MemoText text = textOf(c.before);
        EXPECT_EQ(text.replace(c.from, c.to, c.inserted), c.end) << c.name;
        EXPECT_EQ(shown(text), c.after) << c.name;
    }
}

TEST(MemoText, OffsetsCountLineEndsAsTheToolkitDoes) {
    const MemoText text = textOf(u"ab\n\ncde");
    const struct {
        unsigned endLength;
        std::uint64_t offset;
        TextPosition position;
    } cases[] = {
        {1, 0, {0, 0}}, {1, 2, {0, 2}}, {1, 3, {1, 0}}, {1, 4, {2, 0}}, {1, 7, {2, 3}},
        {2, 0, {0, 0}}, {2, 2, {0, 2}}, {2, 4, {1, 0}}, {2, 6, {2, 0}}, {2, 9, {2, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text.offsetOf(c.position, c.endLength), c.offset)
            << c.endLength << " " << c.offset;
        EXPECT_EQ(text.positionAt(c.offset, c.endLength), c.position)
            << c.endLength << " " << c.offset;
    }
    EXPECT_EQ(text.characterCount(1), 7u);
    EXPECT_EQ(text.characterCount(2), 9u);
    // Inside a CR LF is the end of its line; past the end is the end.
    EXPECT_EQ(text.positionAt(3, 2), (TextPosition{0, 2}));
    EXPECT_EQ(text.positionAt(100, 2), (TextPosition{2, 3}));
}

TEST(MemoText, OffsetsFollowEditsInTheMiddle) {
    MemoText text;
    for (int k = 0; k < 1000; ++k) {
        text.insertLineBeforeLast("0123456789");
    }
    EXPECT_EQ(text.characterCount(2), 12000u);
    text.replace({500, 3}, {500, 3}, u"x\ny");
    // Lines 0-499 whole, "012x", then "y3456789".
    EXPECT_EQ(text.offsetOf({501, 0}, 2), 500u * 12 + 4 + 2);
    EXPECT_EQ(text.offsetOf({1000, 0}, 1), 500u * 11 + 5 + 9 + 498u * 11);
    EXPECT_EQ(text.positionAt(text.offsetOf({700, 4}, 2), 2), (TextPosition{700, 4}));
}

TEST(MemoText, ACopyIntoABufferStopsWhereTheBufferEnds) {
    const MemoText text = textOf(u"ab\ncd\nef");
    const struct {
        const char* name;
        TextPosition from;
        TextPosition to;
        std::size_t room;
        std::u16string_view expected;
    } cases[] = {
        {"no room", {0, 0}, {2, 2}, 0, u""},
        {"inside the first line", {0, 0}, {2, 2}, 1, u"a"},
        {"half a line end", {0, 0}, {2, 2}, 3, u"ab\r"},
        {"a whole line end", {0, 0}, {2, 2}, 4, u"ab\r\n"},
        {"all of it, exactly", {0, 0}, {2, 2}, 10, u"ab\r\ncd\r\nef"},
        {"room to spare", {0, 0}, {2, 2}, 20, u"ab\r\ncd\r\nef"},
        {"a range, in either order", {2, 1}, {0, 1}, 20, u"b\r\ncd\r\ne"},
        {"past the text, clamped", {1, 9}, {9, 0}, 20, u"\r\nef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string buffer(c.room + 1, u'#');
        const std::size_t written = text.copy(c.from, c.to, u"\r\n", buffer.data(), c.room);
        EXPECT_EQ(buffer.substr(0, written), c.expected);
        EXPECT_EQ(buffer.substr(written), std::u16string(c.room + 1 - written, u'#'));
    }
}

TEST(MemoText, ListedLinesGoInBeforeTheEmptyLastLine) {
    MemoText text;
    text.insertLineBeforeLast("\x80 ok");
    text.insertLineBeforeLast(std::string_view("a\0b", 3), u'\u2400');
    text.insertLineBeforeLast("");
    text.insertLineBeforeLast("gone");
    text.removeLineBeforeLast();
    EXPECT_EQ(text.text(u"\r\n"), u"\u20AC ok\r\na\u2400b\r\n\r\n");
    EXPECT_EQ(text.lineCount(), 4u);

    // A listing's lines hold no line end: one that does is refused and changes nothing.
    for (const std::string_view withLineEnd : {"a\rb", "a\nb", "\r", "ab\n"}) {
        EXPECT_THROW(text.insertLineBeforeLast(withLineEnd), std::invalid_argument) << withLineEnd;
        EXPECT_EQ(text.text(u"\r\n"), u"\u20AC ok\r\na\u2400b\r\n\r\n");
    }

    MemoText typed = textOf(u"no line end");
    EXPECT_THROW(typed.insertLineBeforeLast("x"), std::logic_error);
    MemoText empty;
    EXPECT_THROW(empty.removeLineBeforeLast(), std::logic_error);
}

TEST(MemoText, ManyEditsOfALongLineKeepTheTextWhole) {
    // Every edit stores its line anew; the dead copies are dropped along the way.
    MemoText text = textOf(std::u16string(2000, u'a') + u"\nrest");
    std::u16string expected(2000, u'a');
    std::size_t written = 0;
    for (int k = 0; k < 4000; ++k) {
        const std::size_t at = static_cast<std::size_t>(k * 7) % expected.size();
        const char16_t c = static_cast<char16_t>(u'b' + k % 20);
        text.replace({0, at}, {0, at}, std::u16string_view(&c, 1));
        expected.insert(at, 1, c);
        written += expected.size();
    }
    EXPECT_EQ(text.text(u"\n"), expected + u"\nrest");
    EXPECT_EQ(text.characterCount(1), expected.size() + 5);
    // The edits wrote some 16 million characters; the dead ones among them were dropped once
    // they outnumbered the live ones by a few million.
    EXPECT_EQ(text.liveCharacters(), expected.size() + 4);
    EXPECT_LT(text.storedCharacters(), written / 2);
}

// Compaction moves the lines stored in the shared storage and leaves a line with storage of
// its own where it is; with small sizes a few edits set it off.
TEST(MemoText, CompactionKeepsEveryLineAndDropsTheDeadCopies) {
    memo::MemoStorage storage;
    storage.firstChunkChars = 4;
    storage.chunkChars = 16;
    storage.ownLineChars = 30;
    storage.compactSlack = 0;
    MemoText text(storage);
    text.replace({}, {}, u"short\na line long enough to keep its own\nlast");
    text.replace({1, 0}, {1, 0}, u">"); // now with storage of its own
    std::u16string first = u"short";
    for (int k = 0; k < 50; ++k) {
        const char16_t c = static_cast<char16_t>(u'a' + k % 26);
        text.replace({0, 0}, {0, 1}, std::u16string_view(&c, 1));
        first[0] = c;
        EXPECT_LE(text.storedCharacters() - text.liveCharacters(), text.liveCharacters())
            << "edit " << k;
    }
    EXPECT_EQ(text.text(u"\n"), first + u"\n>a line long enough to keep its own\nlast");
    EXPECT_EQ(text.liveCharacters(), first.size() + 4);
}

// A line long enough to keep storage of its own: edits inside it, edits that grow it past its
// room, split it, join it to its neighbours or take it away keep the text as a plain string
// given the same edits has it.
TEST(MemoText, EditsOfALineWithStorageOfItsOwnKeepTheTextWhole) {
    std::u16string expected = u"first\n" + std::u16string(70000, u'x') + u"\nlast";
    MemoText text = textOf(expected);
    std::mt19937 random(7);
    const std::u16string pieces[] = {u"", u"a", u"bc", u"\n", u"d\ne", std::u16string(40000, u'y')};
    for (int k = 0; k < 400; ++k) {
        const std::size_t size = expected.size();
        const std::size_t from = random() % (size + 1);
        const std::size_t to = std::min(size, from + random() % (k % 50 == 0 ? 50000 : 4));
        const std::u16string& inserted = pieces[random() % std::size(pieces)];
        text.replace(text.positionAt(from, 1), text.positionAt(to, 1), inserted);
        expected.replace(from, to - from, inserted);
        ASSERT_EQ(text.characterCount(1), expected.size()) << "edit " << k;
    }
    EXPECT_EQ(text.text(u"\n"), expected);
    // Inserted text that is a piece of the edited line itself.
    std::size_t longest = 0;
    for (std::size_t line = 0; line < text.lineCount(); ++line) {
        longest = text.line(line).size() > text.line(longest).size() ? line : longest;
    }
    ASSERT_GT(text.line(longest).size(), 70000u);
    const std::u16string copy(text.line(longest));
    text.replace({longest, 0}, {longest, 0}, text.line(longest).substr(5, 3));
    EXPECT_EQ(text.line(longest), copy.substr(5, 3) + copy);
}

} // namespace
