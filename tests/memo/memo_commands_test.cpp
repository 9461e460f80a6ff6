// The memo's commands as each control's rules have them: the deletions and clipboard commands
// that part the edit control from QPlainTextEdit, a read-only memo, keys while the mouse
// selects, and what each command asks its window to show.
#include "memo/memo_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

using memo::Command;
using memo::CommandContext;
using memo::MemoCommands;
using memo::MemoEditor;
using memo::MemoViewport;
using memo::Shown;
using memo::TextPosition;

// Gives each character the same width, so that the wrapping in these tests can be worked out by
// counting: 110 pixels hold 11 characters, the length of "aaaa bbbbb " with its space.
class TenPixels final : public memo::TextMeasure {
  public:
    int advance(char16_t) const override { return 10 * kUnitsPerPixel; }
};

// A clipboard in memory, one for each memo, so that no case sees the system's clipboard or another
// case's text.
class HeldClipboard final : public memo::MemoClipboard {
  public:
    // Empty until something is put there, which keeps "no text" apart from a text of no
    // characters.
    std::optional<std::u16string> text;

    // Lines are joined with "\n" whatever the platform, so the expected texts in the tables hold
    // everywhere.
    void putSelection(const MemoEditor& editor) override { text = editor.selectedText(u"\n"); }
    // Without text it returns false and never calls paste, so the command can tell that there was
    // nothing to insert. Otherwise the callback gets a view of the held text, which it may read
    // during the call.
    bool takeText(const std::function<void(std::u16string_view)>& paste) override {
        if (!text) {
            return false;
        }
        paste(*text);
        return true;
    }
};

// Narrows each UTF-16 unit to one char, which is right for ASCII only; a case with other
// characters would need a real conversion.
std::string utf8(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// One memo with its view, at 110 pixels: "aaaa bbbbb cccc" wraps into "aaaa bbbbb " and
// "cccc".
struct Memo {
    // The same behaviour supplies the editor's, the view's and the commands' rules, so a memo
    // follows one control throughout.
    explicit Memo(const memo::Behaviour& behaviour)
        : editor(measure, behaviour)
        , viewport(editor, behaviour.view)
        , commands(editor, viewport, clipboard, behaviour.commands) {
        editor.setWidth(110);
    }

    // The text with '[' at the anchor and '|' at the caret; '|' alone puts both there.
    void start(std::u16string_view marked) {
        // Collects the characters that aren't marks. A mark's offset is the number of characters
        // collected before it, so "a|b[c" gives the text "abc", the caret at 1 and the anchor at
        // 2. A text with no '|' has its caret at 0.
        std::u16string text;
        std::optional<std::size_t> anchor;
        std::size_t caret = 0;
        for (const char16_t c : marked) {
            if (c == u'[') {
                anchor = text.size();
            } else if (c == u'|') {
                caret = text.size();
            } else {
                text += c;
            }
        }
        // The text goes in before the offsets are turned into positions, because positionAt looks
        // them up in the editor's own text.
        editor.setText(text);
        // The 1 makes a line end count as one character, as the "\n" in the marked text does.
        const auto at = [this](std::size_t offset) { return editor.text().positionAt(offset, 1); };
        // Without a '[' the anchor falls back to the caret, which leaves nothing selected.
        editor.setSelection(at(anchor.value_or(caret)), at(caret));
    }

    // The reverse of start(): the editor's text with its marks put back, for comparing with a
    // case's expected text. With the anchor at 2 and the caret at 1, "abc" becomes "ab[c" and then
    // "a|b[c". Without a selection only '|' is written, even though the anchor still has a
    // position.
    std::string marked() const {
        const memo::MemoText& text = editor.text();
        std::u16string out = text.text(u"\n");
        const std::uint64_t caret = text.offsetOf(editor.caret(), 1);
        const std::uint64_t anchor = text.offsetOf(editor.anchor(), 1);
        // The later mark first, so that the earlier one's offset still holds.
        if (editor.hasSelection() && anchor > caret) {
            out.insert(static_cast<std::size_t>(anchor), 1, u'[');
        }
        out.insert(static_cast<std::size_t>(caret), 1, u'|');
        if (editor.hasSelection() && anchor < caret) {
            out.insert(static_cast<std::size_t>(anchor), 1, u'[');
        }
        return utf8(out);
    }

    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The editor is built from the measure, the viewport from the editor, and the commands
    // from the editor, the viewport and the clipboard, so each must stay below what it is given.
    TenPixels measure;
    MemoEditor editor;
    HeldClipboard clipboard;
    MemoViewport viewport;
    MemoCommands commands;
};

enum class Control { EditControl, PlainTextEdit };

const memo::Behaviour& behaviourOf(Control control) {
    return control == Control::EditControl ? memo::kEditControl : memo::kPlainTextEdit;
}

// The flags are, in order: the memo is read-only, the command comes from a key, the mouse is
// selecting. A menu's command leaves the second flag false, just as a program's does.
constexpr CommandContext kKey{false, true, false};
constexpr CommandContext kProgram{};
constexpr CommandContext kReadOnlyKey{true, true, false};
constexpr CommandContext kReadOnlyProgram{true, false, false};
constexpr CommandContext kKeyWhileSelecting{false, true, true};
constexpr CommandContext kMenuWhileSelecting{false, false, true};

// '[' marks the anchor and '|' the caret, '|' alone both; no clipboard text is null.
TEST(MemoCommands, EachControlsRulesDecideWhatACommandDoes) {
    // The wrapped text shows where the controls part. From "a|aaa bbbbb cccc" the edit control
    // deletes to the end of the visual line, offset 11, leaving "acccc"; QPlainTextEdit deletes to
    // the next word, offset 5, leaving "abbbbb cccc". With nothing to cut or paste, the edit
    // control shows nothing while QPlainTextEdit still shows its caret. In a read-only memo a cut
    // by key does not even copy, but a cut by a program does, and Enter moves the caret to the
    // next line.
    const struct {
        const char* name;
        Control control;
        CommandContext context;
        Command command;
        std::u16string_view before;
        // A pointer and not a view, so that null can stand for a clipboard without text.
        const char16_t* clipboard;
        std::u16string_view after;
        const char16_t* clipboardAfter;
        // What the command returns for its window to act on: bring the caret into view, show the
        // change without moving the view, or do nothing.
        Shown shown;
    } cases[] = {
        {"shift_delete_with_nothing_selected_deletes_back", Control::EditControl, kKey,
         Command::CutOrDeleteBack, u"ab|c", nullptr, u"a|c", nullptr, Shown::Caret},
        {"shift_delete_cuts_a_selection", Control::EditControl, kKey, Command::CutOrDeleteBack,
         u"[ab|c", nullptr, u"|c", u"ab", Shown::Caret},
        {"ctrl_delete_takes_the_rest_of_the_visual_line", Control::EditControl, kKey,
         Command::DeleteWordForward, u"a|aaa bbbbb cccc", nullptr, u"a|cccc", nullptr,
         Shown::Caret},
        {"ctrl_delete_takes_the_spaces_a_visual_line_ends_in", Control::EditControl, kKey,
         Command::DeleteWordForward, u"aaaa bbbbb| cccc", nullptr, u"aaaa bbbbb|cccc", nullptr,
         Shown::Caret},
        {"ctrl_delete_at_the_texts_end_takes_nothing", Control::EditControl, kKey,
         Command::DeleteWordForward, u"aaaa bbbbb cccc|", nullptr, u"aaaa bbbbb cccc|", nullptr,
         Shown::Caret},
        {"ctrl_delete_on_qt_takes_the_word", Control::PlainTextEdit, kKey,
         Command::DeleteWordForward, u"a|aaa bbbbb cccc", nullptr, u"a|bbbbb cccc", nullptr,
         Shown::Caret},
        {"ctrl_delete_takes_a_selection", Control::EditControl, kKey, Command::DeleteWordForward,
         u"aa[aa bb|bbb cccc", nullptr, u"aa|bbb cccc", nullptr, Shown::Caret},
        {"cut_of_nothing_does_nothing_on_the_edit_control", Control::EditControl, kKey,
         Command::Cut, u"a|bc", nullptr, u"a|bc", nullptr, Shown::Nothing},
        {"cut_of_nothing_shows_the_caret_on_qt", Control::PlainTextEdit, kKey, Command::Cut,
         u"a|bc", nullptr, u"a|bc", nullptr, Shown::Caret},
        {"cut_takes_the_selection", Control::PlainTextEdit, kKey, Command::Cut, u"a|b[c", nullptr,
         u"a|c", u"b", Shown::Caret},
        {"paste_of_nothing_does_nothing_on_the_edit_control", Control::EditControl, kKey,
         Command::Paste, u"a|bc", nullptr, u"a|bc", nullptr, Shown::Nothing},
        {"paste_of_nothing_shows_the_caret_on_qt", Control::PlainTextEdit, kKey, Command::Paste,
         u"a|bc", nullptr, u"a|bc", nullptr, Shown::Caret},
        {"paste_replaces_the_selection", Control::EditControl, kKey, Command::Paste, u"[ab|c",
         u"x\ny", u"x\ny|c", u"x\ny", Shown::Caret},
        {"copy_shows_nothing", Control::PlainTextEdit, kKey, Command::Copy, u"[ab|c", nullptr,
         u"[ab|c", u"ab", Shown::Nothing},
        {"select_all_leaves_the_view", Control::EditControl, kKey, Command::SelectAll, u"a|b\nc",
         nullptr, u"[ab\nc|", nullptr, Shown::InPlace},
        // A read-only memo.
        {"read_only_delete_does_nothing", Control::EditControl, kReadOnlyKey,
         Command::DeleteForward, u"a|bc", nullptr, u"a|bc", nullptr, Shown::Nothing},
        {"read_only_shift_delete_cuts_nothing", Control::EditControl, kReadOnlyKey,
         Command::CutOrDeleteBack, u"[ab|c", nullptr, u"[ab|c", nullptr, Shown::Nothing},
        {"read_only_cut_key_copies_nothing", Control::EditControl, kReadOnlyKey, Command::Cut,
         u"[ab|c", nullptr, u"[ab|c", nullptr, Shown::Nothing},
        {"read_only_cut_by_a_program_copies", Control::EditControl, kReadOnlyProgram, Command::Cut,
         u"[ab|c", nullptr, u"[ab|c", u"ab", Shown::Nothing},
        {"read_only_copy_copies", Control::EditControl, kReadOnlyKey, Command::Copy, u"[ab|c",
         nullptr, u"[ab|c", u"ab", Shown::Nothing},
        {"read_only_paste_does_nothing", Control::EditControl, kReadOnlyKey, Command::Paste,
         u"a|bc", u"x", u"a|bc", u"x", Shown::Nothing},
        {"read_only_enter_goes_to_the_next_lines_start", Control::EditControl, kReadOnlyKey,
         Command::NewLine, u"ab|c\ndef", nullptr, u"abc\n|def", nullptr, Shown::Caret},
        {"read_only_moves_the_caret", Control::EditControl, kReadOnlyKey, Command::CharRight,
         u"a|bc", nullptr, u"ab|c", nullptr, Shown::Caret},
        // Keys while the mouse's button is held.
        {"no_key_acts_while_the_edit_control_selects", Control::EditControl, kKeyWhileSelecting,
         Command::Cut, u"[ab|c", nullptr, u"[ab|c", nullptr, Shown::Nothing},
        {"a_move_waits_too", Control::EditControl, kKeyWhileSelecting, Command::CharRight, u"a|bc",
         nullptr, u"a|bc", nullptr, Shown::Nothing},
        {"a_menu_acts_while_it_selects", Control::EditControl, kMenuWhileSelecting, Command::Cut,
         u"[ab|c", nullptr, u"|c", u"ab", Shown::Caret},
        {"keys_act_while_qt_selects", Control::PlainTextEdit, kKeyWhileSelecting, Command::Cut,
         u"[ab|c", nullptr, u"|c", u"ab", Shown::Caret},
    };
    for (const auto& c : cases) {
        // A new memo for each case, so no text, selection or clipboard is carried over.
        Memo memo(behaviourOf(c.control));
        memo.start(c.before);
        if (c.clipboard != nullptr) {
            memo.clipboard.text = c.clipboard;
        }
        // Runs first, since the two checks below read the state it leaves. The false means that
        // the command does not extend the selection.
        EXPECT_EQ(memo.commands.run(c.command, false, c.context), c.shown) << c.name;
        EXPECT_EQ(memo.marked(), utf8(c.after)) << c.name;
        // An absent text is compared as "(none)", which keeps it apart from an empty one and is
        // readable in a failure message.
        EXPECT_EQ(memo.clipboard.text ? utf8(*memo.clipboard.text) : "(none)",
                  c.clipboardAfter != nullptr ? utf8(c.clipboardAfter) : "(none)")
            << c.name;
    }
}

TEST(MemoCommands, TypingWaitsForTheMouseAndAReadOnlyMemoOnlyOnTheEditControl) {
    // Typing goes through type() and not run(), so the read-only and mouse rules are checked for
    // it separately. Where the character is refused, the text must be unchanged and the window
    // must be asked for nothing.
    const struct {
        const char* name;
        Control control;
        CommandContext context;
        std::u16string_view after;
        Shown shown;
    } cases[] = {
        {"types", Control::EditControl, kKey, u"ax|b", Shown::Caret},
        {"read_only", Control::EditControl, kReadOnlyKey, u"a|b", Shown::Nothing},
        {"while_selecting", Control::EditControl, kKeyWhileSelecting, u"a|b", Shown::Nothing},
        {"while_selecting_on_qt", Control::PlainTextEdit, kKeyWhileSelecting, u"ax|b",
         Shown::Caret},
    };
    for (const auto& c : cases) {
        Memo memo(behaviourOf(c.control));
        memo.start(u"a|b");
        EXPECT_EQ(memo.commands.type(u"x", c.context), c.shown) << c.name;
        EXPECT_EQ(memo.marked(), utf8(c.after)) << c.name;
    }
}

// Lines "0" to "9", two rows to a page, the caret at the end of the one named.
TEST(MemoCommands, DeleteOfALineEndShowsTheLineAfterItOnlyOnTheEditControl) {
    const struct {
        const char* name;
        Control control;
        std::size_t line;
        std::uint64_t top;
    } cases[] = {
        {"below_the_view", Control::EditControl, 1, 1},
        {"in_view", Control::EditControl, 0, 0},
        {"on_qt", Control::PlainTextEdit, 1, 0},
    };
    for (const auto& c : cases) {
        Memo memo(behaviourOf(c.control));
        // Each line is one character and far narrower than the memo, so a line takes one row and
        // column 1 is its end.
        memo.editor.setText(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
        memo.viewport.setPage(2);
        memo.editor.setSelection({c.line, 1}, {c.line, 1});
        EXPECT_EQ(memo.commands.run(Command::DeleteForward, false, kKey), Shown::Caret);
        // Nine lines of the ten show that a line end was deleted and not a character within a
        // line.
        EXPECT_EQ(memo.editor.text().lineCount(), 9u) << c.name;
        EXPECT_EQ(memo.viewport.top(), c.top) << c.name;
    }
}

// Lines "0" to "9", three rows to a page: the edit control's caret goes a page of lines and
// the view follows it no further than it must; QPlainTextEdit's view turns a page.
TEST(MemoCommands, PageKeysTurnThePageAsEachControlDoes) {
    const struct {
        const char* name;
        Control control;
        Command command;
        bool extend;
        // Both the first row in view and, plus one, the caret's line. The upward case for
        // QPlainTextEdit starts at 3, so that there is a whole page above to turn back to: the
        // caret goes from 4 to 1 and the top from 3 to 0.
        std::size_t startTop;
        TextPosition caret;
        std::uint64_t top;
        bool selection;
    } cases[] = {
        {"edit_control_down", Control::EditControl, Command::PageDown, false, 0, {4, 0}, 2, false},
        {"edit_control_up", Control::EditControl, Command::PageUp, false, 0, {0, 0}, 0, false},
        {"qt_down", Control::PlainTextEdit, Command::PageDown, false, 0, {4, 0}, 3, false},
        {"qt_down_extends", Control::PlainTextEdit, Command::PageDown, true, 0, {4, 0}, 3, true},
        {"qt_up", Control::PlainTextEdit, Command::PageUp, false, 3, {1, 0}, 0, false},
    };
    for (const auto& c : cases) {
        Memo memo(behaviourOf(c.control));
        memo.editor.setText(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
        // The page size comes before the scrolling and the command, as both the distance the caret
        // goes and the rows in view depend on it.
        memo.viewport.setPage(3);
        memo.viewport.scrollTo(c.startTop);
        // Anchor and caret start together, so a selection found afterwards can only come from the
        // command extending it.
        memo.editor.setSelection({c.startTop + 1, 0}, {c.startTop + 1, 0});
        EXPECT_EQ(memo.commands.run(c.command, c.extend, kKey), Shown::Caret) << c.name;
        EXPECT_EQ(memo.editor.caret(), c.caret) << c.name;
        EXPECT_EQ(memo.viewport.top(), c.top) << c.name;
        // Extending leaves the anchor on the starting line, so text is selected; a plain page key
        // brings the anchor along with the caret.
        EXPECT_EQ(memo.editor.hasSelection(), c.selection) << c.name;
    }
}

} // namespace
