// The memo's editing rules as a user meets them: keys, clicks, typing and its history, and a
// listing going in.
#include "memo/memo_editor.h"
#include "test_behaviours.h"

#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using memo::MemoEditor;
using memo::TextPosition;
using Move = MemoEditor::Move;
using Unit = MemoEditor::Unit;

// Every UTF-16 unit is ten pixels wide, so the tests can work out positions by hand: column n of a
// visual line starts at x = 10 * n, and a width of 110 pixels holds eleven characters.
class TenPixels final : public memo::TextMeasure {
  public:
    // Advances are counted in units finer than a pixel, hence the factor; a plain 10 would make
    // the characters narrower and every wrap and click column in these tests would shift.
    int advance(char16_t) const override { return 10 * kUnitsPerPixel; }
};

class MemoEditorTest : public testing::Test {
  protected:
    TenPixels measure;
    MemoEditor editor{measure, memo_test::kEditRulesOnABareLayout};

    // Joins the lines with a single "\n" whatever line ends went in, so expected texts can be
    // written with "\n" even after a paste holding "\r\n".
    std::u16string text() const { return editor.text().text(u"\n"); }
};

TEST_F(MemoEditorTest, CaretMoves) {
    // At 110 pixels line 2 wraps into "aaaa bbbbb " and "cccc".
    const std::u16string start = u"ab 1.234,56\nx\naaaa bbbbb cccc\n\U0001F600z";
    const struct {
        const char* name;
        TextPosition from;
        Move how;
        TextPosition to;
    } cases[] = {
        {"left_within_a_line", {0, 2}, Move::Left, {0, 1}},
        {"left_over_a_line_end", {1, 0}, Move::Left, {0, 11}},
        {"left_at_the_start_stays", {0, 0}, Move::Left, {0, 0}},
        {"right_over_a_line_end", {0, 11}, Move::Right, {1, 0}},
        {"right_over_a_surrogate_pair", {3, 0}, Move::Right, {3, 2}},
        {"left_over_a_surrogate_pair", {3, 2}, Move::Left, {3, 0}},
        {"word_right_over_an_amount", {0, 3}, Move::WordRight, {0, 11}},
        {"word_right_from_a_word", {0, 0}, Move::WordRight, {0, 3}},
        {"word_right_at_a_line_end", {0, 11}, Move::WordRight, {1, 0}},
        {"word_left_to_an_amount", {0, 11}, Move::WordLeft, {0, 3}},
        {"word_left_at_a_line_start", {1, 0}, Move::WordLeft, {0, 11}},
        {"up_keeps_the_column", {2, 2}, Move::Up, {1, 1}},
        {"down_to_a_shorter_line", {0, 9}, Move::Down, {1, 1}},
        {"down_into_a_wrapped_line", {2, 2}, Move::Down, {2, 13}},
        {"up_at_the_top_stays_on_the_line", {0, 4}, Move::Up, {0, 4}},
        {"visual_lines_down", {0, 0}, Move::VisualLinesDown, {2, 0}},
        {"visual_lines_down_past_the_end", {2, 0}, Move::VisualLinesDown, {3, 0}},
        {"line_start_of_a_wrapped_piece", {2, 13}, Move::LineStart, {2, 11}},
        {"line_end_before_the_wrapping_space", {2, 1}, Move::LineEnd, {2, 10}},
        {"line_end_of_the_last_piece", {2, 12}, Move::LineEnd, {2, 15}},
        {"text_start", {2, 3}, Move::TextStart, {0, 0}},
        {"text_end", {0, 0}, Move::TextEnd, {3, 3}},
    };
    for (const auto& c : cases) {
        editor.setText(start);
        editor.setWidth(110);
        editor.setSelection(c.from, c.from);
        editor.move(c.how, false, 2);
        EXPECT_EQ(editor.caret(), c.to) << c.name;
        EXPECT_FALSE(editor.hasSelection()) << c.name;
    }
}

// At 110 pixels "aaaa bbbbbbbbbbbbbbbbbbbb x" wraps into "aaaa ", a word broken into
// "bbbbbbbbbbb" and "bbbbbbbbb " and then "x". The edit control's Ctrl+arrows stay within the
// visual line the caret's position starts; QPlainTextEdit's go by the words of the line.
TEST_F(MemoEditorTest, CtrlArrowsStayOnTheVisualLineWhereTheEditControlKeepsThem) {
    const struct {
        const char* name;
        std::size_t from;
        Move how;
        std::size_t editControl;
        std::size_t plainTextEdit;
    } cases[] = {
        {"right_stops_where_a_broken_word_wraps", 6, Move::WordRight, 16, 26},
        {"right_reaches_the_next_word_at_a_wrap_after_spaces", 1, Move::WordRight, 5, 5},
        {"right_from_a_wrapped_lines_start", 16, Move::WordRight, 26, 26},
        {"left_stops_at_the_visual_lines_start", 20, Move::WordLeft, 16, 5},
        {"left_at_a_wrapped_lines_start_stays", 16, Move::WordLeft, 16, 5},
        {"left_at_the_first_word_after_a_wrap_stays", 5, Move::WordLeft, 5, 0},
        {"left_within_the_first_visual_line", 3, Move::WordLeft, 0, 0},
    };
    MemoEditor plain{measure, memo::kPlainTextEdit};
    for (const auto& c : cases) {
        for (MemoEditor* each : {&editor, &plain}) {
            each->setText(u"aaaa bbbbbbbbbbbbbbbbbbbb x");
            each->setWidth(110);
            each->setSelection({0, c.from}, {0, c.from});
            each->move(c.how, false);
            EXPECT_EQ(each->caret(),
                      (TextPosition{0, each == &editor ? c.editControl : c.plainTextEdit}))
                << c.name << (each == &editor ? " (edit control)" : " (plain text edit)");
        }
    }
}

TEST_F(MemoEditorTest, UpAndDownKeepTheColumnOverAShortLineWhereQtDoes) {
    MemoEditor plain{measure, memo::kPlainTextEdit};
    for (MemoEditor* each : {&plain, &editor}) {
        each->setText(u"abcdef\nx\nabcdef");
        each->setSelection({0, 5}, {0, 5});
        each->move(Move::Down, false);
        EXPECT_EQ(each->caret(), (TextPosition{1, 1}));
        each->move(Move::Down, false);
        // The edit control goes on from the caret's own column.
        EXPECT_EQ(each->caret(), (TextPosition{2, each == &plain ? 5u : 1u}));
    }
}

TEST_F(MemoEditorTest, ShiftExtendsAndAnArrowCollapsesToTheSideItPoints) {
    MemoEditor qt{measure, memo::kPlainTextEdit};
    qt.setText(u"abc\ndef");
    qt.setSelection({0, 1}, {0, 1});
    qt.move(Move::Down, true);
    qt.move(Move::Right, true);
    EXPECT_EQ(qt.selectedText(u"\r\n"), u"bc\r\nde");
    qt.move(Move::Left, false);
    EXPECT_EQ(qt.caret(), (TextPosition{0, 1}));
    EXPECT_FALSE(qt.hasSelection());
    qt.selectAll();
    qt.move(Move::Right, false);
    EXPECT_EQ(qt.caret(), (TextPosition{1, 3}));
}

// Below the last visual line QPlainTextEdit takes a click to the text's end, the edit
// control to the last line at the pointer's x.
TEST_F(MemoEditorTest, APressBelowTheTextGoesToItsEndOnQtAndToTheLastLineOnWindows) {
    MemoEditor qt{measure, memo::kPlainTextEdit};
    MemoEditor edit{measure, memo::kEditControl};
    for (MemoEditor* editor : {&qt, &edit}) {
        editor->setText(u"abc\ndefgh");
        editor->press(7, 20, Unit::Character, false);
    }
    EXPECT_EQ(qt.caret(), (TextPosition{1, 5}));
    EXPECT_EQ(edit.caret(), (TextPosition{1, 2}));
    qt.press(0, 10, Unit::Character, false);
    qt.drag(9, 0);
    EXPECT_EQ(qt.selectedText(u"\n"), u"bc\ndefgh");
}

// A text document's view may start dragging the selection from a plain press on it, and
// so leaves the view where it is; the edit control shows the caret after any press.
TEST_F(MemoEditorTest, APlainPressOnTheSelectionKeepsTheViewOnQtOnly) {
    MemoEditor qt{measure, memo::kPlainTextEdit};
    MemoEditor edit{measure, memo::kEditControl};
    const struct {
        const char* name;
        int x; // on "abcdef", columns 1 to 3 selected
        Unit unit;
        bool extend;
        bool keeps;
    } cases[] = {
        {"inside", 20, Unit::Character, false, true},
        {"at the selection's start", 10, Unit::Character, false, true},
        {"at its end", 30, Unit::Character, false, true},
        {"past its end", 50, Unit::Character, false, false},
        {"with Shift", 20, Unit::Character, true, false},
        {"a triple click's press", 20, Unit::Line, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (MemoEditor* editor : {&qt, &edit}) {
            editor->setText(u"abcdef");
            editor->setSelection({0, 1}, {0, 3});
        }
        EXPECT_EQ(qt.pressKeepsTheView(0, c.x, c.unit, c.extend), c.keeps);
        EXPECT_FALSE(edit.pressKeepsTheView(0, c.x, c.unit, c.extend));
    }
    qt.setSelection({0, 2}, {0, 2});
    EXPECT_FALSE(qt.pressKeepsTheView(0, 20, Unit::Character, false)); // no selection
}

TEST_F(MemoEditorTest, ClicksSelectCharactersWordsAndLines) {
    MemoEditor qt{measure, memo::kPlainTextEdit};
    qt.setText(u"Total: 1.234,56 ok\nrow two\nlast");
    // A double click on the amount selects it whole; dragging down keeps it and reaches the
    // word under the pointer.
    qt.press(0, 95, Unit::Word, false);
    EXPECT_EQ(qt.selectedText(u"\n"), u"1.234,56");
    qt.drag(1, 15);
    EXPECT_EQ(qt.selectedText(u"\n"), u"1.234,56 ok\nrow");
    qt.drag(0, 5);
    EXPECT_EQ(qt.selectedText(u"\n"), u"Total: 1.234,56");
    EXPECT_EQ(qt.caret(), (TextPosition{0, 0}));

    // A triple click selects the line with its line end; the last line has none. A drag
    // within that selection, its end too, keeps it.
    qt.press(1, 30, Unit::Line, false);
    EXPECT_EQ(qt.selectedText(u"\n"), u"row two\n");
    qt.drag(2, 0);
    EXPECT_EQ(qt.selectedText(u"\n"), u"row two\n");
    qt.drag(2, 10);
    EXPECT_EQ(qt.selectedText(u"\n"), u"row two\nlast");
    qt.press(2, 0, Unit::Line, false);
    EXPECT_EQ(qt.selectedText(u"\n"), u"last");

    // A press places the caret; Shift+press extends from the anchor; a drag selects.
    qt.press(0, 20, Unit::Character, false);
    EXPECT_FALSE(qt.hasSelection());
    qt.press(1, 30, Unit::Character, true);
    EXPECT_EQ(qt.selectedText(u"\n"), u"tal: 1.234,56 ok\nrow");
    qt.press(1, 0, Unit::Character, false);
    qt.drag(1, 70);
    EXPECT_EQ(qt.selectedText(u"\n"), u"row two");
}

// Where the two text boxes part ways, each rule as each window's editor follows it.
TEST_F(MemoEditorTest, EachWindowsRulesAsItsTextBoxDoes) {
    using Action = std::function<void(MemoEditor&)>;
    const auto key = [](Move how, bool extend) {
        return Action([=](MemoEditor& e) { e.move(how, extend); });
    };
    // Clicks on line 0 at a column, a little into its character (10 pixels each).
    const auto x = [](std::size_t column) { return static_cast<int>(column) * 10 + 2; };
    const auto dclick = [&](std::size_t column) {
        return Action([=](MemoEditor& e) { e.press(0, x(column), Unit::Word, false); });
    };
    const struct {
        const char* name;
        std::u16string_view text;
        TextPosition anchor;
        TextPosition caret;
        Action action;
        TextPosition plainAnchor; // QPlainTextEdit's rules
        TextPosition plainCaret;
        TextPosition editAnchor; // the edit control's
        TextPosition editCaret;
    } cases[] = {
        {"left_from_a_selection",
         u"abcdef",
         {0, 4},
         {0, 2},
         key(Move::Left, false),
         {0, 2},
         {0, 2},
         {0, 1},
         {0, 1}},
        {"right_from_a_selection",
         u"abcdef",
         {0, 4},
         {0, 2},
         key(Move::Right, false),
         {0, 4},
         {0, 4},
         {0, 3},
         {0, 3}},
        {"up_on_the_first_line",
         u"ab cd\nef",
         {0, 0},
         {0, 1},
         key(Move::Up, false),
         {0, 0},
         {0, 1},
         {0, 1},
         {0, 1}},
        {"down_on_the_last_line",
         u"ab\ncd",
         {1, 0},
         {1, 1},
         key(Move::Down, false),
         {1, 0},
         {1, 1},
         {1, 1},
         {1, 1}},
        {"shift_up_on_the_first_line",
         u"ab cd\nef",
         {0, 5},
         {0, 5},
         key(Move::Up, true),
         {0, 5},
         {0, 0},
         {0, 5},
         {0, 5}},
        {"shift_down_on_the_last_line",
         u"ab\ncd ef",
         {1, 1},
         {1, 1},
         key(Move::Down, true),
         {1, 1},
         {1, 5},
         {1, 1},
         {1, 1}},
        {"up_from_a_selection_moves_from_the_caret",
         u"abc\ndef",
         {1, 0},
         {1, 2},
         key(Move::Up, false),
         {0, 2},
         {0, 2},
         {0, 2},
         {0, 2}},
        {"double_click_on_a_word",
         u"um dois tres",
         {},
         {},
         dclick(4),
         {0, 3},
         {0, 7},
         {0, 3},
         {0, 8}},
        {"double_click_on_a_run_of_punctuation",
         u"a ,, x",
         {},
         {},
         dclick(2),
         {0, 2},
         {0, 4},
         {0, 0}, // the edit control's word is the one before the caret: "a "
         {0, 2}},
        // Undoing Deletes: QPlainTextEdit's caret after what comes back, the edit control's
        // where it was; a selection comes back selected on both.
        {"undo_of_deletes",
         u"abcdef",
         {0, 1},
         {0, 1},
         [](MemoEditor& e) {
             e.deleteForward();
             e.deleteForward();
             e.undo();
         },
         {0, 3},
         {0, 3},
         {0, 1},
         {0, 1}},
        {"undo_of_a_deleted_selection",
         u"abcdef",
         {0, 4},
         {0, 1},
         [](MemoEditor& e) {
             e.deleteForward();
             e.undo();
         },
         {0, 4},
         {0, 1},
         {0, 4},
         {0, 1}},
        // The edit control's words end only at spaces.
        {"double_click_on_a_date",
         u"x 15/01/2017 y",
         {},
         {},
         dclick(5),
         {0, 5},
         {0, 7},
         {0, 2},
         {0, 13}},
        {"word_right_over_a_run_of_punctuation",
         u",, x",
         {},
         {},
         key(Move::WordRight, false),
         {0, 3},
         {0, 3},
         {0, 3},
         {0, 3}},
        {"word_left_over_a_run_of_punctuation",
         u"x ,,y",
         {0, 4},
         {0, 4},
         key(Move::WordLeft, false),
         {0, 2},
         {0, 2},
         {0, 2},
         {0, 2}},
        {"double_click_past_the_end_after_punctuation",
         u"ab ,\nx",
         {},
         {},
         dclick(30),
         {0, 4},
         {0, 4},
         {0, 3},
         {0, 4}},
        {"double_click_past_the_end_after_spaces",
         u"ab  \nx",
         {},
         {},
         dclick(30),
         {0, 4},
         {0, 4},
         {0, 0},
         {0, 4}},
        {"double_click_past_the_end_after_a_word",
         u"ab cd\nx",
         {},
         {},
         dclick(30),
         {0, 3},
         {0, 5},
         {0, 3},
         {0, 5}},
        {"shift_click_after_a_double_click",
         u"ab cd ef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(4), Unit::Word, false);
             e.press(0, x(0), Unit::Character, true);
         },
         {0, 5},
         {0, 0},
         {0, 3},
         {0, 0}},
        {"shift_click_after_a_triple_click_and_a_key",
         u"ab\ncd\nef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(1, x(1), Unit::Line, false);
             e.move(Move::Down, false);
             e.press(0, x(1), Unit::Character, true);
         },
         {2, 0},
         {0, 0},
         {2, 0},
         {0, 1}},
        {"drag_by_words_to_the_nearer_end",
         u"ab cd efg",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(0), Unit::Word, false);
             e.drag(0, x(6));
         },
         {0, 0},
         {0, 6},
         {0, 0},
         {0, 9}},
        {"drag_by_words_over_a_space_keeps_the_selection",
         u"ab cd efg",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(0), Unit::Word, false);
             e.drag(0, x(8));
             e.drag(0, x(5) + 5);
         },
         {0, 0},
         {0, 9},
         {0, 0},
         {0, 9}},
        {"shift_click_after_a_triple_click_and_an_edit_elsewhere",
         u"ab\ncd\nef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(1, x(1), Unit::Line, false);
             e.setSelection({0, 1}, {0, 1});
             e.type(u"x");
             e.press(0, x(0), Unit::Character, true);
         },
         {2, 0},
         {0, 0},
         {0, 2},
         {0, 0}},
        {"typing_over_the_triple_clicked_line_ends_its_unit",
         u"ab\ncd\nef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(1, x(1), Unit::Line, false);
             e.type(u"z");
             e.press(0, x(0), Unit::Character, true);
         },
         {1, 1},
         {0, 0},
         {1, 1},
         {0, 0}},
        // A click on the selection, which QPlainTextEdit takes for the start of a drag and
        // drop, only places the caret.
        {"a_click_on_the_double_clicked_word_keeps_its_unit",
         u"ab cd ef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(4), Unit::Word, false);
             e.press(0, x(5), Unit::Character, false);
             e.press(0, x(0), Unit::Character, true);
         },
         {0, 5},
         {0, 0},
         {0, 5},
         {0, 0}},
        {"a_drag_from_the_double_clicked_word_selects_characters",
         u"ab cd ef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(4), Unit::Word, false);
             e.press(0, x(4), Unit::Character, false);
             e.drag(0, x(7));
             e.press(0, x(0), Unit::Character, true);
         },
         {0, 4},
         {0, 0},
         {0, 4},
         {0, 0}},
        // A middle click puts the caret where it pastes, and is no press.
        {"a_middle_click_keeps_the_double_clicks_unit",
         u"ab cd ef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(4), Unit::Word, false);
             e.placeAtPointer(0, x(7));
             e.press(0, x(0), Unit::Character, true);
         },
         {0, 5},
         {0, 0},
         {0, 7},
         {0, 0}},
        {"a_plain_click_ends_the_double_clicks_unit",
         u"ab cd ef",
         {},
         {},
         [&](MemoEditor& e) {
             e.press(0, x(4), Unit::Word, false);
             e.press(0, x(7), Unit::Character, false);
             e.press(0, x(0), Unit::Character, true);
         },
         {0, 7},
         {0, 0},
         {0, 7},
         {0, 0}},
    };
    MemoEditor plain{measure, memo::kPlainTextEdit};
    for (const auto& c : cases) {
        for (MemoEditor* each : {&plain, &editor}) {
            const bool isPlain = each == &plain;
            each->setText(c.text);
            each->setWidth(1000);
            each->setSelection(c.anchor, c.caret);
            c.action(*each);
            EXPECT_EQ(each->anchor(), isPlain ? c.plainAnchor : c.editAnchor)
                << c.name << (isPlain ? " (QPlainTextEdit)" : " (edit control)");
            EXPECT_EQ(each->caret(), isPlain ? c.plainCaret : c.editCaret)
                << c.name << (isPlain ? " (QPlainTextEdit)" : " (edit control)");
        }
    }
}

// A letter and its combining mark, a surrogate pair, an emoji with its skin tone: the caret
// steps over each whole and Delete removes it whole, while Backspace takes the last code
// point alone, so that a mark typed by mistake can be taken back.
TEST_F(MemoEditorTest, CharactersOfSeveralCodeUnitsMoveAndDeleteWhole) {
    // Columns count UTF-16 units: "a" is at 0, "e" and its accent at 1 and 2, "x" at 3, the thumb
    // at 4 and 5, its skin tone at 6 and 7, and "z" at 8. Right from 4 thus lands on 8, while
    // Backspace at 8 takes only the skin tone and leaves the caret at 6.
    const std::u16string start = u"ae\u0301x\U0001F44D\U0001F3FDz";
    const struct {
        const char* name;
        TextPosition caret;
        std::function<void(MemoEditor&)> action;
        TextPosition after;
        std::u16string_view text;
    } cases[] = {
        {"right_over_a_mark",
         {0, 1},
         [](MemoEditor& e) { e.move(Move::Right, false); },
         {0, 3},
         start},
        {"left_over_a_mark",
         {0, 3},
         [](MemoEditor& e) { e.move(Move::Left, false); },
         {0, 1},
         start},
        {"right_over_a_skin_tone",
         {0, 4},
         [](MemoEditor& e) { e.move(Move::Right, false); },
         {0, 8},
         start},
        {"delete_a_letter_and_its_mark",
         {0, 1},
         [](MemoEditor& e) { e.deleteForward(); },
         {0, 1},
         u"ax\U0001F44D\U0001F3FDz"},
        {"backspace_takes_the_mark_alone",
         {0, 3},
         [](MemoEditor& e) { e.deleteBackward(); },
         {0, 2},
         u"aex\U0001F44D\U0001F3FDz"},
        {"backspace_takes_a_surrogate_pair",
         {0, 8},
         [](MemoEditor& e) { e.deleteBackward(); },
         {0, 6},
         u"ae\u0301x\U0001F44Dz"},
    };
    for (const auto& c : cases) {
        editor.setText(start);
        editor.setSelection(c.caret, c.caret);
        c.action(editor);
        EXPECT_EQ(editor.caret(), c.after) << c.name;
        // The text is compared for the caret moves as well, which must leave it unchanged.
        EXPECT_EQ(text(), c.text) << c.name;
    }
}

// Keys as letters: a lowercase letter or '_' (a space) is typed; E Enter, B Backspace,
// D Delete, W and X Ctrl+Backspace and Ctrl+Delete, L and R the arrows, S Shift+Left,
// K Ctrl+End, M the caret clicked away and back, C cut, P, Q and N a paste of "PP", "P\nQ"
// and "P\n", A a paste of a combining acute accent, G a character of two code units typed,
// Z undo, Y redo.
void press(MemoEditor& editor, std::string_view keys) {
    for (const char key : keys) {
        switch (key) {
        case 'E':
            editor.newLine();
            break;
        case 'B':
            editor.deleteBackward();
            break;
        case 'D':
            editor.deleteForward();
            break;
        case 'W':
            editor.deleteBackward(true);
            break;
        case 'X':
            editor.deleteForward(true);
            break;
        case 'L':
            editor.move(Move::Left, false);
            break;
        case 'R':
            editor.move(Move::Right, false);
            break;
        case 'S':
            editor.move(Move::Left, true);
            break;
        case 'K':
            editor.move(Move::TextEnd, false);
            break;
        case 'M': {
            const TextPosition caret = editor.caret();
            editor.press(0, 0, Unit::Character, false);
            editor.setSelection(caret, caret);
            break;
        }
        case 'C':
            editor.removeSelection();
            break;
        case 'P':
            editor.insert(u"PP");
            break;
        case 'Q':
            editor.insert(u"P\nQ");
            break;
        case 'N':
            editor.insert(u"P\n");
            break;
        case 'A':
            editor.insert(u"\u0301");
            break;
        case 'G':
            editor.type(u"\U0001F600");
            break;
        case 'Z':
            editor.undo();
            break;
        case 'Y':
            editor.redo();
            break;
        case '_':
            editor.type(u" ");
            break;
        default: {
            const char16_t typed = static_cast<char16_t>(key);
            editor.type(std::u16string_view(&typed, 1));
        }
        }
    }
}

// The texts after `keys` pressed from `caret` in `text`, then after each undo until none
// is left.
std::vector<std::u16string> undoneTexts(MemoEditor& editor, std::u16string_view text,
                                        TextPosition caret, std::string_view keys) {
    // The text has to go in with an empty history. Otherwise the loop below would undo past this
    // case's keys and into those of the case before, as one editor serves the whole table.
    editor.setText(text);
    editor.setSelection(caret, caret);
    press(editor, keys);
    std::vector<std::u16string> undone{editor.text().text(u"\n")};
    while (editor.canUndo()) {
        editor.undo();
        undone.push_back(editor.text().text(u"\n"));
    }
    return undone;
}

// Where undo steps begin and end, as a plain-text editor groups them. Each case gives the
// text after the keys and after each undo until none is left; the cases were taken from a
// QPlainTextEdit given the same keys.
TEST_F(MemoEditorTest, UndoStepsAreGroupedAsAPlainTextEditorGroupsThem) {
    const struct {
        const char* name;
        std::u16string_view text;
        TextPosition caret;
        std::string_view keys;
        std::vector<std::u16string_view> undone;
    } cases[] = {
        {"typing_is_one_step", u"", {0, 0}, "ab_cd", {u"ab cd", u""}},
        {"enter_is_a_step_of_its_own", u"", {0, 0}, "abEcd", {u"ab\ncd", u"ab\n", u"ab", u""}},
        {"each_enter_is_a_step", u"ab", {0, 2}, "EE", {u"ab\n\n", u"ab\n", u"ab"}},
        {"backspaces_are_one_step", u"abcdefgh", {0, 8}, "BBB", {u"abcde", u"abcdefgh"}},
        {"deletes_are_one_step", u"abcdefgh", {0, 0}, "DDD", {u"defgh", u"abcdefgh"}},
        {"deleting_a_selection_is_a_step_of_its_own",
         u"abcdefgh",
         {0, 8},
         "SSSBBB",
         {u"abc", u"abcde", u"abcdefgh"}},
        {"deletes_and_backspaces_at_one_place_join",
         u"abcdefgh",
         {0, 4},
         "DDBB",
         {u"abgh", u"abcdefgh"}},
        {"a_deletion_elsewhere_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "BBLB",
         {u"abcdf", u"abcdef", u"abcdefgh"}},
        {"a_caret_moving_away_and_back_keeps_deletions_together",
         u"abcdefgh",
         {0, 8},
         "BBLRB",
         {u"abcde", u"abcdefgh"}},
        {"a_caret_moving_away_and_back_keeps_typing_together",
         u"abcdefgh",
         {0, 8},
         "xyMz",
         {u"abcdefghxyz", u"abcdefgh"}},
        {"typing_elsewhere_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "xyLz",
         {u"abcdefghxzy", u"abcdefghxy", u"abcdefgh"}},
        {"typing_after_a_backspace_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "xyBz",
         {u"abcdefghxz", u"abcdefghx", u"abcdefghxy", u"abcdefgh"}},
        {"a_line_end_deleted_is_a_step_of_its_own",
         u"ab\ncd",
         {1, 0},
         "BBB",
         {u"cd", u"abcd", u"ab\ncd"}},
        {"a_line_end_deleted_forward_is_a_step_of_its_own",
         u"ab\ncd",
         {0, 1},
         "DDD",
         {u"ad", u"acd", u"a\ncd", u"ab\ncd"}},
        {"each_line_end_deleted_is_a_step",
         u"ab\n\n\ncd",
         {3, 0},
         "BBB",
         {u"abcd", u"ab\ncd", u"ab\n\ncd", u"ab\n\n\ncd"}},
        {"typing_over_a_selection_joins_what_follows",
         u"abcdefgh",
         {0, 8},
         "SSxy",
         {u"abcdefxy", u"abcdefgh"}},
        {"a_backspace_after_typing_over_a_selection_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "SSxB",
         {u"abcdef", u"abcdefx", u"abcdefgh"}},
        {"enter_over_a_selection_is_one_step",
         u"abcdefgh",
         {0, 4},
         "SSEc",
         {u"ab\ncefgh", u"ab\nefgh", u"abcdefgh"}},
        {"typing_after_a_paste_joins_it", u"abcdefgh", {0, 8}, "Px", {u"abcdefghPPx", u"abcdefgh"}},
        {"typing_after_a_paste_of_lines_joins_it",
         u"abcdefgh",
         {0, 8},
         "Qx",
         {u"abcdefghP\nQx", u"abcdefgh"}},
        {"typing_after_a_paste_ending_in_a_line_end_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "Nx",
         {u"abcdefghP\nx", u"abcdefghP\n", u"abcdefgh"}},
        {"a_paste_after_typing_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "xP",
         {u"abcdefghxPP", u"abcdefghx", u"abcdefgh"}},
        {"two_pastes_are_two_steps",
         u"abcdefgh",
         {0, 8},
         "PP",
         {u"abcdefghPPPP", u"abcdefghPP", u"abcdefgh"}},
        {"cut_is_a_step_of_its_own",
         u"abcdefgh",
         {0, 8},
         "SSCx",
         {u"abcdefx", u"abcdef", u"abcdefgh"}},
        {"word_deletions_are_a_step_each",
         u"ab cd ef",
         {0, 8},
         "WW",
         {u"ab ", u"ab cd ", u"ab cd ef"}},
        {"word_deletions_forward_are_a_step_each",
         u"ab cd ef",
         {0, 0},
         "XX",
         {u"ef", u"cd ef", u"ab cd ef"}},
        {"a_word_deletion_after_a_backspace_is_a_new_step",
         u"ab cd ef",
         {0, 8},
         "BW",
         {u"ab cd ", u"ab cd e", u"ab cd ef"}},
        {"typing_after_a_redo_joins_the_redone_typing",
         u"abcdefgh",
         {0, 8},
         "xZYy",
         {u"abcdefghxy", u"abcdefgh"}},
        {"typing_after_an_undone_backspace_joins_the_typing_before",
         u"abcdefgh",
         {0, 8},
         "abBZc",
         {u"abcdefghabc", u"abcdefgh"}},
        {"typing_after_an_undone_enter_is_a_new_step",
         u"abcdefgh",
         {0, 8},
         "abEZc",
         {u"abcdefghabc", u"abcdefghab", u"abcdefgh"}},
        {"backspaces_into_text_typed_before_join",
         u"abcdefgh",
         {0, 8},
         "xyBBB",
         {u"abcdefg", u"abcdefghxy", u"abcdefgh"}},
    };
    MemoEditor plain{measure, memo::kPlainTextEdit};
    for (const auto& c : cases) {
        for (MemoEditor* each : {&plain, &editor}) {
            EXPECT_EQ(undoneTexts(*each, c.text, c.caret, c.keys),
                      std::vector<std::u16string>(c.undone.begin(), c.undone.end()))
                << c.name << (each == &plain ? " (QPlainTextEdit)" : " (edit control)");
        }
    }
}

// QPlainTextEdit's document appends what is typed to a buffer and joins two deletions only
// where the characters they take lie side by side in it too; the edit control joins them
// wherever they are side by side in the text. The cases were taken from a QPlainTextEdit
// given the same keys.
TEST_F(MemoEditorTest, DeletionsJoinWhereTheirCharactersWerePutInOneAfterTheOtherOnQt) {
    const struct {
        const char* name;
        std::u16string_view text;
        TextPosition caret;
        std::string_view keys;
        std::vector<std::u16string_view> plainUndone;
        std::vector<std::u16string_view> editUndone;
    } cases[] = {
        // A text loaded whole has its line ends put after it: typing follows its last
        // character only when it has none.
        {"backspaces_from_typed_text_into_a_text_of_one_line",
         u"abc",
         {0, 3},
         "xyBBB",
         {u"ab", u"abcxy", u"abc"},
         {u"ab", u"abcxy", u"abc"}},
        {"backspaces_from_typed_text_into_the_last_of_several_lines",
         u"ab\ncd",
         {1, 2},
         "xyBBB",
         {u"ab\nc", u"ab\ncd", u"ab\ncdxy", u"ab\ncd"},
         {u"ab\nc", u"ab\ncdxy", u"ab\ncd"}},
        {"a_delete_and_a_backspace_around_typed_text",
         u"ab\ncd",
         {1, 1},
         "xDB",
         {u"ab\nc", u"ab\ncx", u"ab\ncxd", u"ab\ncd"},
         {u"ab\nc", u"ab\ncxd", u"ab\ncd"}},
        {"deletes_from_typed_text_into_loaded_text",
         u"ab\ncd",
         {1, 0},
         "xyLLDDD",
         {u"ab\nd", u"ab\ncd", u"ab\nxycd", u"ab\ncd"},
         {u"ab\nd", u"ab\nxycd", u"ab\ncd"}},
        // Characters typed one after the other, wherever, lie side by side in the buffer.
        {"backspaces_over_characters_typed_apart_and_brought_together",
         u"ab\ncd",
         {0, 2},
         "xKyLSSSCRBB",
         {u"ab", u"abxy", u"abx\ncdy", u"abx\ncd", u"ab\ncd"},
         {u"ab", u"abxy", u"abx\ncdy", u"abx\ncd", u"ab\ncd"}},
        // Undo and redo put characters back where they were in the buffer.
        {"backspaces_over_a_backspace_undone",
         u"ab\ncd",
         {1, 2},
         "xyBZBBB",
         {u"ab\nc", u"ab\ncd", u"ab\ncdxy", u"ab\ncd"},
         {u"ab\nc", u"ab\ncdxy", u"ab\ncd"}},
        {"backspaces_over_typing_redone",
         u"abc",
         {0, 3},
         "xyZYBBB",
         {u"ab", u"abcxy", u"abc"},
         {u"ab", u"abcxy", u"abc"}},
        // The document takes out each stretch of the buffer as a change of its own.
        {"a_delete_of_a_letter_and_a_mark_pasted_after_it",
         u"ab\ncd",
         {0, 1},
         "ALD",
         {u"b\ncd", u"\u0301b\ncd", u"a\u0301b\ncd", u"ab\ncd"},
         {u"b\ncd", u"a\u0301b\ncd", u"ab\ncd"}},
        // A character of two code units counts as two in the buffer too.
        {"backspaces_over_a_character_of_two_code_units_typed_before",
         u"ab",
         {0, 2},
         "GxBB",
         {u"ab", u"ab\U0001F600x", u"ab"},
         {u"ab", u"ab\U0001F600x", u"ab"}},
    };
    MemoEditor plain{measure, memo::kPlainTextEdit};
    for (const auto& c : cases) {
        EXPECT_EQ(undoneTexts(plain, c.text, c.caret, c.keys),
                  std::vector<std::u16string>(c.plainUndone.begin(), c.plainUndone.end()))
            << c.name << " (QPlainTextEdit)";
        EXPECT_EQ(undoneTexts(editor, c.text, c.caret, c.keys),
                  std::vector<std::u16string>(c.editUndone.begin(), c.editUndone.end()))
            << c.name << " (edit control)";
    }
}

// However many rows a listing holds, the order they were put in is one piece, and an edit
// among them adds a few.
TEST_F(MemoEditorTest, AListingsOrderIsOnePiece) {
    MemoEditor plain{measure, memo::kPlainTextEdit};
    plain.setListing([](returnfile::Listing& listing) {
        for (int k = 0; k < 100000; ++k) {
            listing.append("00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017");
        }
    });
    EXPECT_EQ(plain.insertionOrder().pieces().size(), 1u);
    plain.setSelection({50000, 3}, {50000, 3});
    plain.type(u"x");
    plain.deleteForward();
    EXPECT_EQ(plain.insertionOrder().pieces().size(), 3u);
    plain.undo();
    plain.undo();
    EXPECT_EQ(plain.insertionOrder().pieces().size(), 1u);
}

// The typed "no" and the Enter are two steps, so two undos bring back the first text and two redos
// the last. After the second undo nothing may be left to undo: loading the text is no step.
TEST_F(MemoEditorTest, UndoRedoAndANewEditAfterUndo) {
    editor.setText(u"a\nb");
    editor.setSelection({1, 0}, {1, 0});
    editor.type(u"no");
    editor.newLine();
    EXPECT_EQ(text(), u"a\nno\nb");
    editor.undo();
    editor.undo();
    EXPECT_EQ(text(), u"a\nb");
    EXPECT_EQ(editor.caret(), (TextPosition{1, 0}));
    EXPECT_FALSE(editor.canUndo());
    editor.redo();
    editor.redo();
    EXPECT_EQ(text(), u"a\nno\nb");
    EXPECT_FALSE(editor.canRedo());
    // A new edit drops what could be redone.
    editor.undo();
    // The undo just before took out the Enter, which could still be redone. After this insertion
    // it can't be, since it was made on a text that is no longer there.
    editor.insert(u"x");
    EXPECT_FALSE(editor.canRedo());
    // Clearing the history keeps the text and the caret.
    editor.undo();
    // At this point there is "no" to undo and the "x" to redo, so the checks that follow show both
    // directions being emptied while "nob" and the caret after "no" remain.
    editor.clearHistory();
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    EXPECT_EQ(text(), u"a\nnob");
    EXPECT_EQ(editor.caret(), (TextPosition{1, 2}));
}

// In one insertion "\r\n" is a single line end, as the paste test shows. Typed by separate calls,
// the two characters make two lines and two undo steps, so the second must not be merged with the
// line end already in the text.
TEST_F(MemoEditorTest, ACrAndAnLfTypedOneAfterTheOtherAreTwoLineEndsToUndo) {
    editor.setText(u"ab");
    editor.setSelection({0, 1}, {0, 1});
    editor.type(u"\r");
    editor.type(u"\n");
    EXPECT_EQ(text(), u"a\n\nb");
    editor.undo();
    EXPECT_EQ(text(), u"a\nb");
    editor.undo();
    EXPECT_EQ(text(), u"ab");
}

TEST_F(MemoEditorTest, DeletionsAndTheirUndo) {
    // From "ab cd", "ef" and "gh": Backspace by word at {0, 5} takes "cd" and leaves the space,
    // while Delete by word at the start takes "ab" with the space after it. A selection takes
    // precedence over both: from {0, 1} to {2, 1} only "a" and "h" remain, joined into one line.
    const struct {
        const char* name;
        TextPosition anchor;
        TextPosition caret;
        bool forward;
        bool word;
        std::u16string_view after;
    } cases[] = {
        {"backspace_joins_lines", {1, 0}, {1, 0}, false, false, u"ab cdef\ngh"},
        {"delete_joins_lines", {0, 5}, {0, 5}, true, false, u"ab cdef\ngh"},
        {"backspace_a_word", {0, 5}, {0, 5}, false, true, u"ab \nef\ngh"},
        {"delete_a_word", {0, 0}, {0, 0}, true, true, u"cd\nef\ngh"},
        {"selection_goes_whole", {0, 1}, {2, 1}, false, false, u"ah"},
        {"backspace_at_the_start", {0, 0}, {0, 0}, false, false, u"ab cd\nef\ngh"},
    };
    for (const auto& c : cases) {
        editor.setText(u"ab cd\nef\ngh");
        editor.setSelection(c.anchor, c.caret);
        if (c.forward) {
            editor.deleteForward(c.word);
        } else {
            editor.deleteBackward(c.word);
        }
        EXPECT_EQ(text(), c.after) << c.name;
        // For the Backspace at the start of the text nothing was deleted and the history is empty,
        // so this undo must do nothing. The same checks then hold for that case as for the others.
        editor.undo();
        EXPECT_EQ(text(), u"ab cd\nef\ngh") << c.name;
        // Undo restores the anchor and the caret each to its own place, so a selection that was
        // deleted comes back selected and in the same direction.
        EXPECT_EQ(editor.anchor(), c.anchor) << c.name;
        EXPECT_EQ(editor.caret(), c.caret) << c.name;
    }
}

TEST_F(MemoEditorTest, PasteReplacesTheSelectionInOneStep) {
    editor.setText(u"one two");
    editor.setSelection({0, 4}, {0, 7});
    // Each "\r\n" counts as one line end, and the last one opens an empty line, so the caret ends
    // at {2, 0}. Removing "two" and putting in the new text is one step: a single undo brings back
    // both the text and the selection.
    editor.insert(u"2\r\nthree\r\n");
    EXPECT_EQ(text(), u"one 2\nthree\n");
    EXPECT_EQ(editor.caret(), (TextPosition{2, 0}));
    editor.undo();
    EXPECT_EQ(text(), u"one two");
    EXPECT_EQ(editor.selectedText(u"\n"), u"two");
}

// The last change describes a replacement: where it began, the text that went, and where the text
// put in ends. An undo or redo is reported like any other change, with the roles of the two texts
// exchanged.
TEST_F(MemoEditorTest, LastChangeSaysWhereAndWhatChanged) {
    editor.setText(u"ab\ncd");
    // Loading a text leaves no last change, so there is nothing to report until the first edit.
    EXPECT_FALSE(editor.lastChange());
    editor.setSelection({0, 1}, {1, 1});
    editor.insert(u"X\nY");
    const auto check = [&](TextPosition from, std::u16string_view removed, TextPosition end) {
        // ASSERT stops this lambda, not the whole test, before the lines below would read a change
        // that isn't there. It needs a function returning void, which the lambda is.
        ASSERT_TRUE(editor.lastChange());
        EXPECT_EQ(editor.lastChange()->from, from);
        EXPECT_EQ(editor.lastChange()->removed, removed);
        EXPECT_EQ(editor.lastChange()->insertedEnd, end);
    };
    // "X", a line end and "Y" go in at {0, 1}, so their end is on the next line after one
    // character, {1, 1}. The old "b" and "c" have the same shape, which is why undo and redo
    // report the same end.
    check({0, 1}, u"b\nc", {1, 1});
    editor.undo(); // "X\nY" out, "b\nc" back
    check({0, 1}, u"X\nY", {1, 1});
    editor.redo();
    check({0, 1}, u"b\nc", {1, 1});
    editor.type(u"z");
    // Plain typing removes nothing: the removed text is empty, and the end is one column after the
    // start.
    check({1, 1}, u"", {1, 2});
}

// A Delete that a text layout's rules take out as a step for each stretch put in apart (a
// letter loaded, the mark after it typed) still tells a window of the whole deletion.
TEST_F(MemoEditorTest, ADeleteTakenOutInStepsIsOneChange) {
    MemoEditor plain{measure, memo::kPlainTextEdit};
    plain.setText(u"a\nb");
    plain.setSelection({0, 1}, {0, 1});
    plain.type(u"\u0301");
    plain.setSelection({0, 0}, {0, 0});
    plain.deleteForward();
    EXPECT_EQ(plain.text().text(u"\n"), u"\nb");
    ASSERT_TRUE(plain.lastChange());
    EXPECT_EQ(plain.lastChange()->from, (TextPosition{}));
    EXPECT_EQ(plain.lastChange()->removed, u"a\u0301");
    EXPECT_EQ(plain.lastChange()->insertedEnd, (TextPosition{}));
}

// The listing replaces the text and drops the history, here a typed "x", instead of becoming an
// edit that can be undone. The caret goes to the start of the text.
TEST_F(MemoEditorTest, ListingIsNoStepOfTheHistory) {
    editor.setText(u"old");
    editor.type(u"x");
    // Taken after the typing, so the comparison at the end is with the listing alone. The revision
    // must rise even though the history is emptied, so a holder of the old number can tell that
    // the text has changed.
    const auto before = editor.revision();
    editor.setListing([](returnfile::Listing& listing) {
        listing.append("header");
        // The listing takes bytes in the Windows-1252 code page, where 0x80 is the euro sign; the
        // text holds it as U+20AC.
        listing.append("row \x80");
        listing.append("gone");
        // Takes back the row appended just before, so "gone" must leave neither its text nor an
        // empty line behind. Each remaining row ends in a line end, the last one too.
        listing.removeLast();
        listing.append("total");
    });
    EXPECT_EQ(editor.text().text(u"\r\n"), u"header\r\nrow \u20AC\r\ntotal\r\n");
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(editor.caret(), (TextPosition{}));
    EXPECT_GT(editor.revision(), before);
}

// The exception passes through to the caller, yet the rows appended before it stay as the text and
// form no undo step.
TEST_F(MemoEditorTest, FailedListingKeepsTheLinesListedSoFar) {
    EXPECT_THROW(editor.setListing(
                     [](returnfile::Listing& listing) {
                         listing.append("header");
                         // The length is given because the row holds a NUL, at which a plain C
                         // string would end after "a". The character passed to setListing after
                         // the callback takes the NUL's place in the text.
                         listing.append(std::string_view("a\0b", 3));
                         throw returnfile::EConvertError("'x' is not a valid floating point value");
                     },
                     u'\u2400'),
                 returnfile::EConvertError);
    EXPECT_EQ(editor.text().text(u"\n"), u"header\na\u2400b\n");
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(MemoEditorTest, EditsKeepTheLayoutInStep) {
    // Fifty pixels hold five characters, so "words" just fills a line and the space after it hangs
    // over the edge without starting a new one.
    editor.setWidth(50);
    editor.setText(u"a\nb");
    editor.setSelection({1, 1}, {1, 1});
    editor.type(u" long words typed");
    EXPECT_EQ(editor.layout().visualLineCount(), 5u); // "a", "b ", "long ", "words ", "typed"
    // The whole typed string is one step, and undoing it must wrap the line again as well: back to
    // one visual line each for "a" and "b". A layout left as it was would still count five.
    editor.undo();
    EXPECT_EQ(editor.layout().visualLineCount(), 2u);
}

} // namespace
