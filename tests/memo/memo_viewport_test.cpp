// The memo's view in visual lines: the page keys as a text box turns a page, the least
// scrolling that shows the caret, and the top line kept as the text wraps anew.
#include "memo/memo_viewport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using memo::MemoEditor;
using memo::MemoViewport;
using memo::TextPosition;
using Move = MemoEditor::Move;

class TenPixels final : public memo::TextMeasure {
  public:
    int advance(char16_t) const override { return 10 * kUnitsPerPixel; }
};

class MemoViewportTest : public testing::Test {
  protected:
    TenPixels measure;
    MemoEditor editor{measure, memo::kPlainTextEdit};
    MemoViewport viewport{editor, memo::kPlainTextEdit.view};

    // "linha 001" to "linha 300", each with its line end: 301 lines.
    void numberedLines() {
        std::u16string text;
        for (int k = 1; k <= 300; ++k) {
            const std::string line = "linha " +
                                     std::string(k < 10    ? "00"
                                                 : k < 100 ? "0"
                                                           : "") +
                                     std::to_string(k) + "\n";
            text.append(line.begin(), line.end());
        }
        editor.setText(text);
        viewport.setPage(22);
        viewport.scrollTo(0);
    }
};

// Keys as letters: N Page Down, P Page Up, D Down, R Right, E Ctrl+End, and S the scroll
// bar dragged to line 100. The expected places were read from a QPlainTextEdit showing the
// same lines, 22 to a page, given the same keys.
TEST_F(MemoViewportTest, PageKeysMoveTheViewAPageAndKeepTheCaretsRow) {
    const struct {
        std::string_view keys;
        TextPosition caret;
        std::uint64_t top;
    } cases[] = {
        {"NNP", {22, 0}, 22},
        {"NNPP", {0, 0}, 0},
        {"DDDNNP", {25, 0}, 22},
        {"DDDNNPP", {3, 0}, 0},
        // Where the view meets the end, the caret goes to the last line; the row it had is
        // taken up again on the way back.
        {"DDDNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNP", {260, 0}, 257},
        {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNP", {257, 0}, 257},
        {"EPN", {300, 0}, 279},
        {"EDDDDDDPPN", {278, 0}, 257},
        // The column is kept as Up and Down keep it.
        {"DDDDRRRRNNPP", {4, 4}, 0},
        {"DDDDRRRRSNNP", {26, 4}, 26},
    };
    for (const auto& c : cases) {
        numberedLines();
        for (const char key : c.keys) {
            switch (key) {
            case 'N':
                viewport.pageDown(false);
                break;
            case 'P':
                viewport.pageUp(false);
                break;
            case 'D':
                editor.move(Move::Down, false);
                viewport.show(editor.caret());
                break;
            case 'R':
                editor.move(Move::Right, false);
                break;
            case 'E':
                editor.move(Move::TextEnd, false);
                viewport.show(editor.caret());
                break;
            case 'S':
                viewport.scrollTo(100);
                break;
            }
        }
        EXPECT_EQ(editor.caret(), c.caret) << c.keys;
        EXPECT_EQ(viewport.top(), c.top) << c.keys;
    }
}

// A view whose text has a margin of 4 pixels above and below it that scrolls with it, and
// rows 13 pixels apart in a view 327 high: 24 rows fit at the text's start and end, 25 in
// between. The expected places were read from a QPlainTextEdit showing 100 lines so (keys as
// above, U Up, L Left).
TEST_F(MemoViewportTest, AMarginThatScrollsAwayLetsMoreRowsShowAndMovesTheRowPagingKeeps) {
    const struct {
        std::string_view keys;
        TextPosition caret;
        std::uint64_t top;
    } cases[] = {
        {"DDDDDDDDDDDDDDDDDDDDDDD", {23, 0}, 0},
        {"DDDDDDDDDDDDDDDDDDDDDDDD", {24, 0}, 1},
        {"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", {30, 0}, 6},
        // The caret kept its pixels: below the margin it is as low as the second row.
        {"N", {25, 0}, 24},
        {"NN", {50, 0}, 49},
        {"NNP", {24, 0}, 24},
        {"NNPP", {0, 0}, 0},
        {"E", {99, 5}, 75},
        // On the last page the view goes as far as it scrolls.
        {"EUN", {99, 5}, 76},
        // Page Up on the first page keeps the caret's pixel for the next page turn, until the
        // caret moves, even back to where it was.
        {"DDDDDDDDDDDDDDDDDDPN", {43, 0}, 24},
        {"DDDDDDDDDDDDDDDDDDPRLN", {25, 0}, 24},
    };
    std::u16string text;
    for (int k = 0; k < 100; ++k) {
        text += u"linha\n";
    }
    text.pop_back();
    for (const auto& c : cases) {
        editor.setText(text);
        viewport.setPage({24, 25, 24, 13, 4});
        viewport.scrollTo(0);
        for (const char key : c.keys) {
            if (key == 'N') {
                viewport.pageDown(false);
            } else if (key == 'P') {
                viewport.pageUp(false);
            } else {
                editor.move(key == 'D'   ? Move::Down
                            : key == 'U' ? Move::Up
                            : key == 'R' ? Move::Right
                            : key == 'L' ? Move::Left
                                         : Move::TextEnd,
                            false);
                viewport.showCaret();
            }
        }
        EXPECT_EQ(editor.caret(), c.caret) << c.keys;
        EXPECT_EQ(viewport.top(), c.top) << c.keys;
    }
    EXPECT_EQ(viewport.lastTop(), 76u);
}

// Page Down takes the last line as in view only where it shows with the margin below the
// text; otherwise the view turns, as far as it goes, and the caret keeps its row. Seen so in
// QPlainTextEdit, 27 lines from the view's top 2 and 3.
TEST_F(MemoViewportTest, PageDownTakesTheLastLineAsShownOnlyAboveTheMarginBelow) {
    std::u16string text = u"linha";
    for (int k = 1; k < 27; ++k) {
        text += u"\nlinha";
    }
    const struct {
        std::uint64_t top;
        TextPosition caret;
        TextPosition after;
        std::uint64_t topAfter;
    } cases[] = {
        {2, {15, 0}, {16, 0}, 3}, // line 26 on row 24 of 25, but into the margin
        {3, {15, 0}, {26, 0}, 3},
    };
    for (const auto& c : cases) {
        editor.setText(text);
        viewport.setPage({24, 25, 24, 13, 4});
        viewport.scrollTo(c.top);
        editor.setSelection(c.caret, c.caret);
        viewport.pageDown(true);
        EXPECT_EQ(editor.caret(), c.after) << c.top;
        EXPECT_EQ(editor.anchor(), c.caret) << c.top;
        EXPECT_EQ(viewport.top(), c.topAfter) << c.top;
    }
}

// Scrolled down to a wrapped line's second row, QPlainTextEdit shows its rows a pixel lower
// (it rounds the line's own height, a fraction short of a row); a page turn from there keeps
// the caret's pixel and so goes a row further where the new top starts a line. Scrolled up
// to the same row, its rows stand where they would. Seen so with rows of 13 pixels.
TEST_F(MemoViewportTest, PageDownCountsThePixelAViewScrolledDownIntoAWrappedLineShowsLower) {
    std::u16string text = u"aaaa bbbb cccc";
    for (int k = 0; k < 100; ++k) {
        text += u"\nlinha";
    }
    editor.setText(text);
    viewport.setWidth(100);
    ASSERT_EQ(editor.layout().visualLineOf({1, 0}), 2u); // the first line's rows
    const struct {
        std::uint64_t from; // the top scrolled from, to visual line 1
        int shift;
        std::uint64_t caretAfter;
    } cases[] = {
        {0, 1, 45}, // down: the caret's row 18 is a pixel lower
        {3, 0, 44},
    };
    for (const auto& c : cases) {
        viewport.setPage({24, 25, 24, 13, 4, 1});
        viewport.scrollTo(c.from);
        viewport.scrollTo(1);
        EXPECT_EQ(viewport.rowsShift(), c.shift) << c.from;
        const memo::VisualLine caret = editor.layout().visualLine(1 + 18);
        editor.setSelection({caret.line, caret.start}, {caret.line, caret.start});
        viewport.pageDown(false);
        EXPECT_EQ(viewport.top(), 26u) << c.from;
        EXPECT_EQ(editor.caretVisualLine(), c.caretAfter) << c.from;
    }
}

// Where the view's new top would fall within the text's first line, wrapped, a text document's
// view counts the margin above it: one row fewer fits, and where none of that line's rows
// leaves room the view starts at the next line. Found so after a paste in QPlainTextEdit.
TEST_F(MemoViewportTest, ShowingALineBelowMeasuresFromAWrappedFirstLinesTop) {
    std::u16string text = u"aaaa bbbb cccc dddd eeee ffff";
    for (int k = 0; k < 100; ++k) {
        text += u"\nlinha";
    }
    editor.setText(text);
    viewport.setWidth(100);
    ASSERT_EQ(editor.layout().visualLineOf({1, 0}), 3u); // the first line's rows
    const struct {
        std::uint64_t shown; // the visual line to show, from the top
        std::uint64_t top;
    } cases[] = {
        {23, 0},
        {24, 1}, // 25 rows would fit from row 0, 24 below the margin
        {25, 2},
        {26, 3}, // no row of the first line leaves room: the next line
        {27, 3},
        {28, 4},
    };
    for (const auto& c : cases) {
        viewport.setPage({24, 25, 24, 13, 4});
        viewport.scrollTo(0);
        const memo::VisualLine line = editor.layout().visualLine(c.shown);
        viewport.show({line.line, line.start});
        EXPECT_EQ(viewport.top(), c.top) << c.shown;
    }
    // A text of one line: its own rows are the first line's.
    editor.setText(std::u16string(60, u'x'));
    viewport.setPage({2, 3, 2, 13, 4});
    viewport.scrollTo(0);
    viewport.show({0, 50});
    EXPECT_EQ(viewport.top(), 4u);
}

// The edit control moves the caret a page of visual lines from its own, at its own column,
// and scrolls only as far as it must; the expected places are wine's edit control's.
TEST(MemoViewportEditControl, PageKeysMoveTheCaretAPageAndScrollOnlyToShowIt) {
    const struct {
        std::string_view keys;
        TextPosition caret;
        std::uint64_t top;
    } cases[] = {
        {"N", {9, 0}, 1},
        {"NN", {18, 0}, 10},
        {"NNP", {9, 0}, 9},
        {"NNPP", {0, 0}, 0},
        {"NNN", {21, 0}, 13},
        {"DDRN", {11, 1}, 3},
    };
    TenPixels measure;
    for (const auto& c : cases) {
        MemoEditor editor{measure, memo::kEditControl};
        MemoViewport viewport{editor, memo::kEditControl.view};
        editor.setText(u"linha\nlinha\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns\nt");
        viewport.setPage(9);
        for (const char key : c.keys) {
            if (key == 'N') {
                viewport.pageDown(false);
            } else if (key == 'P') {
                viewport.pageUp(false);
            } else {
                editor.move(key == 'D' ? Move::Down : Move::Right, false);
            }
        }
        EXPECT_EQ(editor.caret(), c.caret) << c.keys;
        EXPECT_EQ(viewport.top(), c.top) << c.keys;
    }
}

// A page key that can go no further than the caret's own visual line still places the caret
// there by its x, as an edit control does: a selection goes without Shift and stays with it.
TEST(MemoViewportEditControl, APageKeyThatReachesNoOtherLineStillPlacesTheCaret) {
    const struct {
        const char* name;
        TextPosition anchor;
        TextPosition caret;
        bool down;
        bool extend;
        TextPosition anchorAfter;
        TextPosition caretAfter;
    } cases[] = {
        {"down_drops_the_selection", {2, 0}, {2, 3}, true, false, {2, 3}, {2, 3}},
        {"up_drops_the_selection", {0, 4}, {0, 1}, false, false, {0, 1}, {0, 1}},
        {"down_with_shift_keeps_it", {1, 2}, {2, 3}, true, true, {1, 2}, {2, 3}},
        {"up_with_shift_keeps_it", {1, 2}, {0, 1}, false, true, {1, 2}, {0, 1}},
    };
    TenPixels measure;
    for (const auto& c : cases) {
        MemoEditor editor{measure, memo::kEditControl};
        MemoViewport viewport{editor, memo::kEditControl.view};
        editor.setText(u"linha\nlinha\nfim");
        viewport.setPage(9);
        editor.setSelection(c.anchor, c.caret);
        if (c.down) {
            viewport.pageDown(c.extend);
        } else {
            viewport.pageUp(c.extend);
        }
        EXPECT_EQ(editor.anchor(), c.anchorAfter) << c.name;
        EXPECT_EQ(editor.caret(), c.caretAfter) << c.name;
    }
}

TEST_F(MemoViewportTest, ShiftPageDownSelectsFromTheAnchor) {
    numberedLines();
    editor.move(Move::Right, false);
    viewport.pageDown(true);
    EXPECT_EQ(editor.anchor(), (TextPosition{0, 1}));
    EXPECT_EQ(editor.caret(), (TextPosition{22, 1}));
}

TEST_F(MemoViewportTest, ScrollingStaysWithinTheTextAndShowsTheCaretWithTheLeastMove) {
    numberedLines();
    EXPECT_EQ(viewport.lastTop(), 279u);
    EXPECT_FALSE(viewport.scrollBy(-5));
    EXPECT_TRUE(viewport.scrollTo(1000));
    EXPECT_EQ(viewport.top(), 279u);
    EXPECT_EQ(viewport.visualLineAt(-300), 0u);
    EXPECT_EQ(viewport.visualLineAt(-1), 278u);
    EXPECT_EQ(viewport.visualLineAt(50), 300u);

    viewport.scrollTo(100);
    EXPECT_FALSE(viewport.show({110, 0}));
    EXPECT_TRUE(viewport.show({130, 0}));
    EXPECT_EQ(viewport.top(), 109u); // the caret's line at the bottom
    EXPECT_TRUE(viewport.show({50, 0}));
    EXPECT_EQ(viewport.top(), 50u); // at the top

    // A shorter text or a taller view brings the top back within the text.
    viewport.setPage(290);
    EXPECT_EQ(viewport.top(), 11u);
    editor.setText(u"one line");
    viewport.setPage(22);
    EXPECT_EQ(viewport.top(), 0u);
}

TEST_F(MemoViewportTest, TheLineAtTheTopStaysThereAsTheTextWrapsAnew) {
    // Ten lines of 30 characters, then ten short ones.
    std::u16string text;
    for (int k = 0; k < 10; ++k) {
        text += u"aaaa bbbb cccc dddd eeee ffff\n";
    }
    for (int k = 0; k < 10; ++k) {
        text += u"x\n";
    }
    editor.setText(text);
    viewport.setPage(5);
    viewport.setWidth(1000);
    viewport.scrollTo(4);   // line 4
    viewport.setWidth(100); // three visual lines each
    EXPECT_EQ(viewport.top(), 12u);
    EXPECT_EQ(editor.layout().visualLine(viewport.top()).line, 4u);
    viewport.scrollBy(1); // the second visual line of line 4
    viewport.setWidth(1000);
    EXPECT_EQ(viewport.top(), 4u);
    viewport.relayout();
    EXPECT_EQ(viewport.top(), 4u);
}

} // namespace

// The rows each control counts in a view of a given height: a text document's margin takes
// room with the text's first or last line in view, and its row must end above the view's last
// pixel; the EDIT counts every whole row of its formatting rectangle.
TEST(MemoViewportPage, EachControlCountsTheRowsItsViewShows) {
    const struct {
        const char* name;
        const memo::ViewRules& rules;
        int height;
        bool shifts;
        MemoViewport::Page page;
    } cases[] = {
        {"document", memo::kPlainTextEdit.view, 108, false, {7, 8, 7, 13, 4, 0}},
        {"document_row_on_last_pixel", memo::kPlainTextEdit.view, 104, true, {7, 7, 7, 13, 4, 1}},
        {"edit_row_on_last_pixel", memo::kEditControl.view, 104, false, {8, 8, 8, 13, 0, 0}},
        {"edit_a_row_short", memo::kEditControl.view, 103, false, {7, 7, 7, 13, 0, 0}},
        {"edit_lower_than_a_row", memo::kEditControl.view, 5, false, {1, 1, 1, 13, 0, 0}},
        {"document_lower_than_margins", memo::kPlainTextEdit.view, 6, false, {1, 1, 1, 13, 4, 0}},
    };
    for (const auto& c : cases) {
        const MemoViewport::Page page = memo::pageOf(c.rules, c.height, 13, c.shifts);
        EXPECT_EQ(page.atStart, c.page.atStart) << c.name;
        EXPECT_EQ(page.scrolled, c.page.scrolled) << c.name;
        EXPECT_EQ(page.atEnd, c.page.atEnd) << c.name;
        EXPECT_EQ(page.rowHeight, c.page.rowHeight) << c.name;
        EXPECT_EQ(page.marginAbove, c.page.marginAbove) << c.name;
        EXPECT_EQ(page.shiftWithinLine, c.page.shiftWithinLine) << c.name;
    }
}
