// The memo's editing rules as a user meets them: keys, clicks, typing and its history, and a
// listing going in.
#include "common/memo_editor.h"

#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using common::MemoEditor;
using common::TextPosition;
using Move = MemoEditor::Move;
using Unit = MemoEditor::Unit;

// Drives a MemoEditor through its public calls and compares text, caret, selection, history and
// layout with what a user would see. Every UTF-16 unit is given the same width of ten pixels, so a
// pixel position divided by ten is a column and the expected wraps can be counted by hand.
// Table-driven tests share one editor among their cases, which is why each case sets the text and
// the selection again before it acts. The undo tests spell their input as a string of key letters,
// which a helper turns into editor calls.
class TenPixels final : public common::TextMeasure {
  public:
    // Advances are counted in fractions of a pixel, hence the factor; the positions and widths
    // that the tests hand to press, drag and setWidth are whole pixels.
    int advance(char16_t) const override { return 10 * kUnitsPerPixel; }
};

class MemoEditorTest : public testing::Test {
  protected:
    // Declared before the editor because members are constructed in this order, and the editor's
    // initializer takes the measure.
    TenPixels measure;
    MemoEditor editor{measure};

    // Joins the lines with a bare LF, so expected texts need no CR whatever line ends went in.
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
        {"page_down", {0, 0}, Move::PageDown, {2, 0}},
        {"page_down_past_the_end", {2, 0}, Move::PageDown, {3, 0}},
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

// The caret is held at column 1 on the short line, yet the second Down lands on column 5. The
// column aimed at therefore has to outlive the move that could not reach it, and not be taken
// afresh from the caret.
TEST_F(MemoEditorTest, UpAndDownKeepTheColumnOverAShortLine) {
    editor.setText(u"abcdef\nx\nabcdef");
    editor.setSelection({0, 5}, {0, 5});
    editor.move(Move::Down, false);
    EXPECT_EQ(editor.caret(), (TextPosition{1, 1}));
    editor.move(Move::Down, false);
    EXPECT_EQ(editor.caret(), (TextPosition{2, 5}));
}

TEST_F(MemoEditorTest, ShiftExtendsAndAnArrowCollapsesToTheSideItPoints) {
    editor.setText(u"abc\ndef");
    editor.setSelection({0, 1}, {0, 1});
    editor.move(Move::Down, true);
    // The anchor stays at {0, 1} while the caret goes to {1, 1} and then {1, 2}, which encloses
    // "bc", the line end and "de".
    editor.move(Move::Right, true);
    EXPECT_EQ(editor.selectedText(u"\r\n"), u"bc\r\nde");
    // A plain arrow on a selection goes to its edge and no step further: Left ends at {0, 1}, the
    // selection's start, although the caret stood at {1, 2}.
    editor.move(Move::Left, false);
    EXPECT_EQ(editor.caret(), (TextPosition{0, 1}));
    EXPECT_FALSE(editor.hasSelection());
    editor.selectAll();
    editor.move(Move::Right, false);
    EXPECT_EQ(editor.caret(), (TextPosition{1, 3}));
}

TEST_F(MemoEditorTest, ClicksSelectCharactersWordsAndLines) {
    editor.setText(u"Total: 1.234,56 ok\nrow two\nlast");
    // A double click on the amount selects it whole; dragging down keeps it and reaches the
    // word under the pointer.
    editor.press(0, 95, Unit::Word, false);
    // Pixel 95 lies in column 9, inside the amount, which fills columns 7 to 14; its points and
    // commas between digits do not split it.
    EXPECT_EQ(editor.selectedText(u"\n"), u"1.234,56");
    editor.drag(1, 15);
    EXPECT_EQ(editor.selectedText(u"\n"), u"1.234,56 ok\nrow");
    // Dragging to before the pressed word turns the selection round: its fixed end becomes the
    // amount's end, column 15, so that the amount stays selected, and the caret goes to the start
    // of "Total".
    editor.drag(0, 5);
    EXPECT_EQ(editor.selectedText(u"\n"), u"Total: 1.234,56");
    EXPECT_EQ(editor.caret(), (TextPosition{0, 0}));

    // A triple click selects the line with its line end; the last line has none.
    editor.press(1, 30, Unit::Line, false);
    EXPECT_EQ(editor.selectedText(u"\n"), u"row two\n");
    // A line selection grows by whole lines, so pixel 0 of the last line is enough to take in all
    // of "last".
    editor.drag(2, 0);
    EXPECT_EQ(editor.selectedText(u"\n"), u"row two\nlast");
    editor.press(2, 0, Unit::Line, false);
    EXPECT_EQ(editor.selectedText(u"\n"), u"last");

    // A press places the caret; Shift+press extends from the anchor; a drag selects.
    editor.press(0, 20, Unit::Character, false);
    EXPECT_FALSE(editor.hasSelection());
    // The press before left the anchor at column 2 (pixel 20); pixel 30 of the next line is column
    // 3, just behind "row".
    editor.press(1, 30, Unit::Character, true);
    EXPECT_EQ(editor.selectedText(u"\n"), u"tal: 1.234,56 ok\nrow");
    editor.press(1, 0, Unit::Character, false);
    editor.drag(1, 70);
    EXPECT_EQ(editor.selectedText(u"\n"), u"row two");
}

TEST_F(MemoEditorTest, WordsAsADoubleClickFindsThem) {
    // A column names the character after it, so column 5 of "Total: 1.234,56" finds the colon and
    // not the word before it. A run of blanks counts as a word, and so does a single punctuation
    // mark, while letters with accents, digits and the underscore hold together.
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
        {u"", 0, u""},
    };
    for (const auto& c : cases) {
        // The pair is a half-open range, start included and end not. An empty line has to give an
        // empty range at 0, since substr throws when the start lies beyond the text.
        const auto [start, end] = common::wordAround(c.line, c.column);
        EXPECT_EQ(c.line.substr(start, end - start), c.word);
    }
}

// Keys as letters: a lowercase letter or '_' (a space) is typed; E Enter, B Backspace,
// D Delete, W and X Ctrl+Backspace and Ctrl+Delete, L and R the arrows, S Shift+Left,
// M the caret clicked away and back, C cut, P, Q and N a paste of "PP", "P\nQ" and "P\n",
// Z undo, Y redo.
void press(MemoEditor& editor, std::string_view keys) {
    // Keys go to the editor one at a time, as separate calls, because the grouping of undo steps
    // depends on where one call ends and the next begins.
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
        // Both calls move only the caret and change no text, so the typing before and after can
        // still form one step: "xyMz" is undone at once.
        case 'M': {
            const TextPosition caret = editor.caret();
            editor.press(0, 0, Unit::Character, false);
            editor.setSelection(caret, caret);
            break;
        }
        case 'C':
            editor.removeSelection();
            break;
        // Pastes go through insert and not type, since the history tells them apart: "xy" makes
        // one step, but "xP" makes two.
        case 'P':
            editor.insert(u"PP");
            break;
        case 'Q':
            editor.insert(u"P\nQ");
            break;
        case 'N':
            editor.insert(u"P\n");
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
        // Any key without a case above is typed as it stands, so a new command letter needs a case
        // of its own or it ends up in the text. The cast suits ASCII keys only.
        default: {
            const char16_t typed = static_cast<char16_t>(key);
            editor.type(std::u16string_view(&typed, 1));
        }
        }
    }
}

// Where undo steps begin and end, as a plain-text editor groups them. Each case gives the
// text after the keys and after each undo until none is left; the cases were taken from a
// QPlainTextEdit given the same keys.
TEST_F(MemoEditorTest, UndoStepsAreGroupedAsAPlainTextEditorGroupsThem) {
    // Edits of one kind join while each starts where the last one left off. "BBLB" deletes h and
    // g, steps left and deletes e, which makes two steps; "BBLRB" is back in place before its last
    // Backspace and makes one. A line end typed or deleted stands alone, so "abEcd" takes three
    // undos. Typing joins a paste before it, unless that paste ended in a line end.
    const struct {
        const char* name;
        std::u16string_view text;
        TextPosition caret;
        std::string_view keys;
        // The last entry is the text the case started with, so a case with n entries expects n - 1
        // undo steps.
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
    for (const auto& c : cases) {
        // This has to start an empty history: a step left over from setting the text would add an
        // entry after the case's own starting text.
        editor.setText(c.text);
        editor.setSelection(c.caret, c.caret);
        press(editor, c.keys);
        std::vector<std::u16string> undone{text()};
        // Undoing until nothing is left, rather than a fixed number of times, makes one step too
        // many show up as well as one too few, since the lists then differ in length.
        while (editor.canUndo()) {
            editor.undo();
            undone.push_back(text());
        }
        // The expected views are copied into strings so that both sides have the same type and can
        // be compared whole.
        EXPECT_EQ(undone, std::vector<std::u16string>(c.undone.begin(), c.undone.end())) << c.name;
    }
}

TEST_F(MemoEditorTest, UndoRedoAndANewEditAfterUndo) {
    editor.setText(u"a\nb");
    editor.setSelection({1, 0}, {1, 0});
    editor.type(u"no");
    editor.newLine();
    EXPECT_EQ(text(), u"a\nno\nb");
    // The typed "no" and the Enter are two steps, so it takes two undos to get back to the
    // starting text and caret.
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
    // The undo just before left "a\nnob" with the caret at {1, 2} and the Enter waiting to be
    // redone; inserting there has to discard it.
    editor.insert(u"x");
    EXPECT_FALSE(editor.canRedo());
    // Clearing the history keeps the text and the caret.
    editor.undo();
    // At this point there is something on both sides, "no" to undo and "x" to redo, so the checks
    // below show that both are dropped.
    editor.clearHistory();
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    EXPECT_EQ(text(), u"a\nnob");
    EXPECT_EQ(editor.caret(), (TextPosition{1, 2}));
}

// A CR LF inside one insert is a single line end, as the paste test shows. Here the two characters
// come in separate calls, so each ends a line, giving "a\n\nb", and each is undone alone.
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
    // Deleting a word forward takes the blank after it too, while deleting backward leaves the
    // blank before it: "ab cd" becomes "cd" from column 0 and "ab " from column 5. With a
    // selection, just the selected text goes, here from {0, 1} to {2, 1}, leaving "ah".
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
        // After "backspace_at_the_start" there is no step to take back, so this call must leave
        // text and selection as they are.
        editor.undo();
        EXPECT_EQ(text(), u"ab cd\nef\ngh") << c.name;
        // Undo brings back the anchor as well as the caret, so a deleted selection is selected
        // again and not merely reinserted.
        EXPECT_EQ(editor.anchor(), c.anchor) << c.name;
        EXPECT_EQ(editor.caret(), c.caret) << c.name;
    }
}

TEST_F(MemoEditorTest, PasteReplacesTheSelectionInOneStep) {
    editor.setText(u"one two");
    editor.setSelection({0, 4}, {0, 7});
    // Each CR LF becomes one line end, and the closing one opens an empty third line, which is
    // where the caret stops, at {2, 0}.
    editor.insert(u"2\r\nthree\r\n");
    EXPECT_EQ(text(), u"one 2\nthree\n");
    EXPECT_EQ(editor.caret(), (TextPosition{2, 0}));
    // A single undo has to cover both halves of the replacement, taking the pasted lines out and
    // putting "two" back selected.
    editor.undo();
    EXPECT_EQ(text(), u"one two");
    EXPECT_EQ(editor.selectedText(u"\n"), u"two");
}

TEST_F(MemoEditorTest, LastChangeSaysWhereAndWhatChanged) {
    editor.setText(u"ab\ncd");
    EXPECT_FALSE(editor.lastChange());
    editor.setSelection({0, 1}, {1, 1});
    editor.insert(u"X\nY");
    // ASSERT_TRUE returns from this lambda only: it keeps the lines below from reading a change
    // that is not there, while the test itself goes on.
    const auto check = [&](TextPosition from, std::u16string_view removed, TextPosition end) {
        ASSERT_TRUE(editor.lastChange());
        EXPECT_EQ(editor.lastChange()->from, from);
        EXPECT_EQ(editor.lastChange()->removed, removed);
        EXPECT_EQ(editor.lastChange()->insertedEnd, end);
    };
    // The positions refer to the text as it is after the change: in "aX\nYd" the new part runs
    // from {0, 1} to {1, 1}. What it replaced can no longer be read there, so it is handed over as
    // removed.
    check({0, 1}, u"b\nc", {1, 1});
    editor.undo(); // "X\nY" out, "b\nc" back
    check({0, 1}, u"X\nY", {1, 1});
    editor.redo();
    check({0, 1}, u"b\nc", {1, 1});
    // Redo left the caret behind the Y at {1, 1}; with nothing selected, typing removes nothing
    // and the inserted part ends one column on.
    editor.type(u"z");
    check({1, 1}, u"", {1, 2});
}

TEST_F(MemoEditorTest, ListingIsNoStepOfTheHistory) {
    editor.setText(u"old");
    // Leaves a step in the history, so that the check after the listing proves it was dropped and
    // not merely that none was added.
    editor.type(u"x");
    const auto before = editor.revision();
    editor.setListing([](returnfile::Listing& listing) {
        listing.append("header");
        // Listing lines are bytes in Windows-1252, where 0x80 is the euro sign; in the memo it has
        // to appear as U+20AC.
        listing.append("row \x80");
        listing.append("gone");
        // Takes back "gone" while the listing is still being built, so the memo must show no trace
        // of it, not even an empty line.
        listing.removeLast();
        listing.append("total");
    });
    EXPECT_EQ(editor.text().text(u"\r\n"), u"header\r\nrow \u20AC\r\ntotal\r\n");
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(editor.caret(), (TextPosition{}));
    EXPECT_GT(editor.revision(), before);
}

TEST_F(MemoEditorTest, FailedListingKeepsTheLinesListedSoFar) {
    // The exception has to reach the caller of setListing, and the two lines appended before it
    // have to be in the memo all the same.
    EXPECT_THROW(editor.setListing(
                     [](returnfile::Listing& listing) {
                         listing.append("header");
                         // The length is given because a view made from the bare literal would end
                         // at the NUL, after "a".
                         listing.append(std::string_view("a\0b", 3));
                         throw returnfile::EConvertError("'x' is not a valid floating point value");
                     },
                     u'\u2400'),
                 returnfile::EConvertError);
    // The NUL shows as U+2400, the character passed to setListing as its second argument.
    EXPECT_EQ(editor.text().text(u"\n"), u"header\na\u2400b\n");
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(MemoEditorTest, EditsKeepTheLayoutInStep) {
    // Fifty pixels hold five columns. The blank at a wrap may hang over the edge, so "words "
    // still fits on one visual line, while "b long" needs six columns and breaks after its blank.
    editor.setWidth(50);
    editor.setText(u"a\nb");
    editor.setSelection({1, 1}, {1, 1});
    editor.type(u" long words typed");
    EXPECT_EQ(editor.layout().visualLineCount(), 5u); // "a", "b ", "long ", "words ", "typed"
    // Undo has to lay the line out again just as typing does: without the typed words, "a" and "b"
    // take one visual line each.
    editor.undo();
    EXPECT_EQ(editor.layout().visualLineCount(), 2u);
}

} // namespace
