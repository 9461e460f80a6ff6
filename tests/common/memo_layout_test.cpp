// Where the memo's lines wrap, and between positions and places on the screen.
#include "common/memo_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::MemoLayout;
using common::MemoText;
using common::TextPosition;

// Every character 10 pixels wide, but "W" 20 and "中" 30.
class TestMeasure final : public common::TextMeasure {
  public:
    // A tab gets 10 here like other characters, so the tab case below holds just when the layout
    // does not take this figure for it: at 10 pixels "a\tb" would need 30 of the 50 and stay on
    // one line.
    int advance(char16_t c) const override { return c == u'W' ? 20 : c == u'\u4E2D' ? 30 : 10; }
};

// Replacing the empty range at the start of a new text inserts all of `text`; each "\n" in it
// begins a new line of the memo.
MemoText textOf(std::u16string_view text) {
    MemoText made;
    made.replace({}, {}, text);
    return made;
}

// Cuts each visual line out of its line of text: start and end count characters within that line,
// end not included.
std::vector<std::u16string> visualLines(const MemoText& text, const MemoLayout& layout) {
    std::vector<std::u16string> out;
    for (std::uint64_t k = 0; k < layout.visualLineCount(); ++k) {
        const common::VisualLine shown = layout.visualLine(k);
        out.emplace_back(text.line(shown.line).substr(shown.start, shown.end - shown.start));
    }
    return out;
}

TEST(MemoLayout, LinesWrapAfterASpaceOrWhereAWordIsTooLong) {
    const TestMeasure measure;
    // Spaces at a wrap take no room: "aaa bbb " is 80 pixels wide but fits in 70, because its last
    // space may hang over. A visual line takes at least one character even when the width is too
    // small for it, and an empty line of text still has one visual line.
    const struct {
        const char* name;
        std::u16string_view text;
        int width;
        std::vector<std::u16string> shown;
    } cases[] = {
        {"no_width_no_wrapping", u"aaa bbb ccc", 0, {u"aaa bbb ccc"}},
        {"exact_fit", u"aaaa", 40, {u"aaaa"}},
        {"after_spaces", u"aaa bbb ccc", 50, {u"aaa ", u"bbb ", u"ccc"}},
        {"as_many_words_as_fit", u"aaa bbb ccc", 70, {u"aaa bbb ", u"ccc"}},
        {"spaces_hang_past_the_end", u"aaaa      b", 40, {u"aaaa      ", u"b"}},
        {"word_longer_than_the_memo", u"abcdefghij", 40, {u"abcd", u"efgh", u"ij"}},
        {"wide_characters", u"WWW\u4E2Da", 50, {u"WW", u"W\u4E2D", u"a"}},
        {"tab_is_eight_spaces", u"a\tb", 50, {u"a\t", u"b"}},
        {"narrower_than_one_character", u"abc", 5, {u"a", u"b", u"c"}},
        {"each_line_of_text_on_its_own", u"ab cd\n\nef", 30, {u"ab ", u"cd", u"", u"ef"}},
    };
    for (const auto& c : cases) {
        const MemoText text = textOf(c.text);
        MemoLayout layout(text, measure);
        layout.setWidth(c.width);
        EXPECT_EQ(visualLines(text, layout), c.shown) << c.name;
        EXPECT_EQ(layout.visualLineCount(), c.shown.size()) << c.name;
    }
}

TEST(MemoLayout, PositionsAndPlacesOnTheScreen) {
    const TestMeasure measure;
    const MemoText text = textOf(u"first\naaa bbb ccc\nW");
    MemoLayout layout(text, measure);
    layout.setWidth(50); // "first", "aaa ", "bbb ", "ccc", "W"

    // A position where a line wraps starts the next visual line.
    EXPECT_EQ(layout.visualLineOf({1, 3}), 1u);
    // "aaa " holds characters 0 to 3, so position 4 belongs to "bbb ".
    EXPECT_EQ(layout.visualLineOf({1, 4}), 2u);
    // Position 11 is the end of the line's text; no visual line of that text starts there, so it
    // stays on "ccc".
    EXPECT_EQ(layout.visualLineOf({1, 11}), 3u);
    EXPECT_EQ(layout.visualLineOf({2, 1}), 4u);
    // x counts from the start of the visual line: "bbb " starts at 4, so position 6 is two
    // characters in, 20 pixels.
    EXPECT_EQ(layout.xOf({1, 6}), 20);
    EXPECT_EQ(layout.xOf({2, 1}), 20);

    // A place goes to the nearer edge of the character under it, and the exact middle goes to the
    // far edge: 4 of 10 pixels gives the position before, 5 the one after, and for the 20 pixels
    // of "W" the turn is at 10.
    const struct {
        std::uint64_t visualLine;
        int x;
        TextPosition position;
    } cases[] = {
        {0, -5, {0, 0}},  {0, 4, {0, 0}},  {0, 5, {0, 1}},
        {0, 999, {0, 5}}, {2, 14, {1, 5}}, {2, 999, {1, 7}}, // before the space it wraps at
        {4, 9, {2, 0}},   {4, 10, {2, 1}}, {99, 0, {2, 0}},  // past the last visual line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.positionAt(c.visualLine, c.x), c.position) << c.visualLine << " " << c.x;
    }
}

TEST(MemoLayout, FollowsReplacedLinesAndNewWidths) {
    const TestMeasure measure;
    MemoText text = textOf(u"a\nb\nc");
    MemoLayout layout(text, measure);
    layout.setWidth(30);
    EXPECT_EQ(layout.visualLineCount(), 3u);

    // "b" becomes two lines, the second too wide for one visual line.
    const TextPosition end = text.replace({1, 0}, {1, 1}, u"x\nyyyyy");
    layout.linesReplaced(1, 1, end.line - 1 + 1);
    EXPECT_EQ(layout.visualLineCount(), 5u);
    EXPECT_EQ(layout.visualLineOf({3, 0}), 4u);

    layout.setWidth(100);
    EXPECT_EQ(layout.visualLineCount(), 4u);
    // Lines removed.
    text.replace({0, 1}, {3, 0}, u"");
    layout.linesReplaced(0, 4, 1);
    EXPECT_EQ(layout.visualLineCount(), 1u);
    EXPECT_EQ(text.text(u"|"), u"ac");
}

} // namespace
