// Points of a window's view to text positions and back: rows from the text's top with the
// view scrolled, points above and below the view, margins, each window's rounding of a caret
// between two pixels, and the lines a repaint of some rows draws.
#include "memo/memo_hit_test.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using memo::MemoEditor;
using memo::MemoViewport;
using memo::PixelRounding;
using memo::TextPosition;
using memo::ViewFrame;

// 7.5 pixels a character: a caret after an odd count of them falls between two pixels.
class SevenAndAHalfPixels final : public memo::TextMeasure {
  public:
    int advance(char16_t) const override { return 15 * kUnitsPerPixel / 2; }
};

class MemoHitTest : public testing::Test {
  protected:
    MemoHitTest() {
        // Ten lines "0 abcdefgh" .. "9 abcdefgh", the view four lines high from line 3.
        std::u16string text;
        for (char16_t k = u'0'; k <= u'9'; ++k) {
            text += k;
            text += u" abcdefgh\n";
        }
        text.pop_back();
        editor.setText(text);
        viewport.setPage(4);
        viewport.scrollTo(3);
    }

    SevenAndAHalfPixels measure;
    MemoEditor editor{measure, memo_test::kEditRulesOnABareLayout};
    MemoViewport viewport{editor, memo::kEditControl.view};
    const ViewFrame frame{4, 2, 10, PixelRounding::Nearest};
};

TEST_F(MemoHitTest, APointFindsTheRowUnderItFromTheScrolledTop) {
    const struct {
        const char* name;
        int x;
        int y;
        std::uint64_t visualLine;
        TextPosition position;
    } cases[] = {
        {"the first row's first pixel", 4, 2, 3, {3, 0}},
        {"the first row's last pixel", 4, 11, 3, {3, 0}},
        {"the second row", 4, 12, 4, {4, 0}},
        // A click is on the character whose nearer half it hits.
        {"past half the first character", 4 + 4, 2, 3, {3, 1}},
        {"short of half the first character", 4 + 3, 2, 3, {3, 0}},
        {"left of the text, in the margin", 0, 25, 5, {5, 0}},
        {"past the line's end", 500, 32, 6, {6, 10}},
        // Above the text's top is a row above the view, however near.
        {"one pixel above the text", 4, 1, 2, {2, 0}},
        {"a row and a pixel above the text", 4, -9, 1, {1, 0}},
        {"far above, clamped to the text's start", 4, -500, 0, {0, 0}},
        {"below the view", 4, 2 + 4 * 10, 7, {7, 0}},
        // Below the text is one past its last visual line; this editor's rule takes it as
        // the last line at the pointer's x.
        {"far below the text", 500, 2000, 10, {9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const memo::TextPoint at = memo::textPointAt(viewport, frame, c.x, c.y);
        EXPECT_EQ(at.visualLine, c.visualLine);
        EXPECT_EQ(at.x, c.x - frame.left);
        EXPECT_EQ(memo::positionAtPoint(viewport, frame, c.x, c.y), c.position);
    }
}

// QPlainTextEdit walks up from the line of text at the top of its view by the height of the
// line it leaves: each line above stands as far up as the one below it is high. Its rows
// take a point at the pointer's x; a point lower than them, that line's end; one above the
// text, its start. The places were worked out from Qt's walk and seen in QPlainTextEdit.
TEST(MemoHitTestAbove, ATextDocumentsViewPlacesLinesAboveByTheHeightOfTheLineBelow) {
    SevenAndAHalfPixels measure;
    MemoEditor editor{measure, memo_test::kEditRulesOnABareLayout};
    MemoViewport viewport{editor, memo::kEditControl.view};
    // Five characters to a row: line 1 wraps to three rows, visual lines 1 to 3.
    editor.setText(u"0\n1 aaa bbb ccc\n2\n3\n4\n5");
    viewport.setWidth(5 * 15 / 2 + 1);
    ASSERT_EQ(editor.layout().visualLineOf({2, 0}), 4u);
    ViewFrame frame{4, 2, 10, PixelRounding::Nearest, true, 3};
    const int x = 4 + 8; // past half the first character
    const struct {
        const char* name;
        std::uint64_t top;
        int y;
        TextPosition position;
    } cases[] = {
        // Line 3 at the top: line 2 right above it, line 1 a row lower than it is.
        {"on the top line's row", 5, 5, {3, 1}},
        {"the line just above", 5, 2 - 5, {2, 1}},
        {"a wrapped line's last row, taken as its first", 5, 2 - 15, {1, 1}},
        {"below the rows of the first line, its end", 5, 2 - 25, {0, 1}},
        {"above the text, its start", 5, 2 - 55, {0, 0}},
        // The top in the middle of a wrapped line: the walk leaves it by its whole height.
        {"the wrapped line's row above the view", 2, 2 - 11, {0, 1}},
        {"the wrapped line's own row above the view", 2, 2 - 1, {1, 1}},
        // The last line at the top: its height counts the margin below the text.
        {"above the last line", 7, 2 - 12, {4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewport.setPage(1);
        viewport.scrollTo(c.top);
        ASSERT_EQ(viewport.top(), c.top);
        EXPECT_EQ(memo::positionAtPoint(viewport, frame, x, c.y), c.position);
    }
    // Row by row, as the edit control finds it, that point is on the wrapped line's last row.
    viewport.scrollTo(5);
    frame.aboveByLineBelow = false;
    EXPECT_EQ(memo::positionAtPoint(viewport, frame, x, 2 - 15), (TextPosition{1, 11}));
}

TEST_F(MemoHitTest, ACaretIsPlacedAtItsRowAndRoundedAsTheWindowRoundsIt) {
    const struct {
        const char* name;
        TextPosition position;
        PixelRounding rounding;
        long long x;
        long long y;
    } cases[] = {
        {"line start", {3, 0}, PixelRounding::Nearest, 4, 2},
        {"after one character, to the nearest pixel", {4, 1}, PixelRounding::Nearest, 4 + 8, 12},
        {"after one character, down to a whole pixel", {4, 1}, PixelRounding::Down, 4 + 7, 12},
        {"after two characters, either way", {4, 2}, PixelRounding::Down, 4 + 15, 12},
        {"a line above the view", {1, 0}, PixelRounding::Nearest, 4, 2 - 2 * 10},
        {"a line below the view", {9, 0}, PixelRounding::Nearest, 4, 2 + 6 * 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFrame rounded = frame;
        rounded.rounding = c.rounding;
        const memo::ViewPoint at = memo::pointOf(viewport, rounded, c.position);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST_F(MemoHitTest, ACaretAtAWrappedLinesEndIsOnTheRowItEnds) {
    // Five characters to a visual line: "0 abc" wraps after the space, "defgh" follows.
    viewport.setWidth(5 * 15 / 2 + 1);
    viewport.scrollTo(0);
    const TextPosition wrap{0, 2};
    EXPECT_EQ(memo::pointOf(viewport, frame, wrap).y, 12);
    EXPECT_EQ(memo::pointOf(viewport, frame, wrap, true).y, 2);
    EXPECT_EQ(memo::pointOf(viewport, frame, wrap, true).x, 4 + 15);
}

TEST_F(MemoHitTest, ARepaintDrawsTheLinesItsRowsOfPixelsTouch) {
    const struct {
        const char* name;
        std::uint64_t top;
        int fromY;
        int toY;
        std::uint64_t first;
        std::uint64_t end;
        long long firstY;
    } cases[] = {
        {"the whole view", 3, 0, 42, 3, 7, 2},
        {"a band across two rows", 3, 15, 25, 4, 6, 12},
        {"one pixel, a row's last", 3, 11, 12, 3, 4, 2},
        {"above the text's top", 3, 0, 2, 3, 3, 2},
        {"past the text's end", 6, 0, 1000, 6, 10, 2},
        {"below the text", 6, 200, 300, 10, 10, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewport.scrollTo(c.top);
        const memo::ShownLines shown = memo::linesIn(viewport, frame, c.fromY, c.toY);
        EXPECT_EQ(shown.first, c.first);
        EXPECT_EQ(shown.end, c.end);
        EXPECT_EQ(shown.firstY, c.firstY);
    }
}

} // namespace
