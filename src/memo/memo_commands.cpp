// Every command of the memo carried out in one place, where the control's rules part.
#include "memo_commands.h"

#include <optional>

namespace memo {

namespace {

using Move = MemoEditor::Move;

// The editor's move for a caret move; none for the page keys, which turn the view.
std::optional<Move> moveOf(Command command) {
    // Page moves, edits and clipboard commands have no entry here and give nullopt, so run goes on
    // to its own switch for them.
    switch (command) {
    case Command::CharLeft:
        return Move::Left;
    case Command::CharRight:
        return Move::Right;
    case Command::WordLeft:
        return Move::WordLeft;
    case Command::WordRight:
        return Move::WordRight;
    case Command::LineUp:
        return Move::Up;
    case Command::LineDown:
        return Move::Down;
    case Command::LineStart:
        return Move::LineStart;
    case Command::LineEnd:
        return Move::LineEnd;
    case Command::TextStart:
        return Move::TextStart;
    case Command::TextEnd:
        return Move::TextEnd;
    default:
        return std::nullopt;
    }
}

// All three must hold: a key asks, the mouse button is still held, and the rules make keys wait.
// With byKey false a command goes through even in the middle of a drag.
bool keyWaits(const CommandRules& rules, const CommandContext& context) {
    return context.byKey && context.selecting && rules.noKeyActsWhileSelecting;
}

} // namespace

// The order of tests carries the rules. A waiting key stops everything, then come the commands a
// read-only memo still obeys, and only what is left reaches edit, which a read-only memo does not
// enter.
Shown MemoCommands::run(Command command, bool extend, const CommandContext& context) {
    if (keyWaits(rules_, context)) {
        return Shown::Nothing;
    }
    if (const std::optional<Move> how = moveOf(command)) {
        editor_.move(*how, extend);
        return Shown::Caret;
    }
    switch (command) {
    case Command::PageUp:
        viewport_.pageUp(extend);
        return Shown::Caret;
    case Command::PageDown:
        viewport_.pageDown(extend);
        return Shown::Caret;
    case Command::Copy:
        // putSelection is promised a selection that is not empty, hence the test.
        if (editor_.hasSelection()) {
            clipboard_.putSelection(editor_);
        }
        return Shown::Nothing;
    case Command::Cut:
        // Handled before the read-only test below, because cut has its own answers for a read-only
        // memo.
        return cut(context);
    case Command::SelectAll:
        editor_.selectAll();
        // Selecting all puts the caret at the text's end; answering Caret would scroll the view
        // there.
        return Shown::InPlace;
    default:
        break;
    }
    if (!context.readOnly) {
        return edit(command);
    }
    if (command == Command::NewLine) {
        // A read-only edit control goes to the start of the next line instead.
        editor_.move(Move::LineStart, false);
        // The move before dropped the goal x, so this one takes it from the visual line's start
        // and lands at the start of the next. On the last visual line the caret stays at that
        // line's start.
        editor_.move(Move::Down, false);
        return Shown::Caret;
    }
    return Shown::Nothing;
}

Shown MemoCommands::type(std::u16string_view characters, const CommandContext& context) {
    if (keyWaits(rules_, context) || context.readOnly) {
        return Shown::Nothing;
    }
    editor_.type(characters);
    return Shown::Caret;
}

// Answers Caret even when the editor found nothing to delete or undo, such as Backspace at the
// text's start.
Shown MemoCommands::edit(Command command) {
    switch (command) {
    case Command::DeleteBack:
        editor_.deleteBackward(false);
        break;
    case Command::DeleteForward:
        deleteForward();
        break;
    case Command::DeleteWordBack:
        editor_.deleteBackward(true);
        break;
    case Command::DeleteWordForward:
        if (rules_.ctrlDeleteTakesTheRestOfTheVisualLine && !editor_.hasSelection()) {
            deleteRestOfVisualLine();
        } else {
            editor_.deleteForward(true);
        }
        break;
    case Command::CutOrDeleteBack:
        if (editor_.hasSelection()) {
            // An empty context is right here, since edit is entered only when the memo is not
            // read-only, and cut looks at byKey only when it is.
            return cut({});
        }
        editor_.deleteBackward(false);
        break;
    case Command::NewLine:
        editor_.newLine();
        break;
    case Command::Undo:
        editor_.undo();
        break;
    case Command::Redo:
        editor_.redo();
        break;
    case Command::Paste:
        return paste();
    case Command::Clear:
        editor_.removeSelection();
        break;
    default:
        break;
    }
    return Shown::Caret;
}

Shown MemoCommands::cut(const CommandContext& context) {
    if (!editor_.hasSelection()) {
        return rules_.cutOrPasteOfNothingShowsTheCaret ? Shown::Caret : Shown::Nothing;
    }
    // A read-only edit control cuts nothing for a key, and copies for a program's WM_CUT.
    if (context.readOnly && context.byKey) {
        return Shown::Nothing;
    }
    // The clipboard reads the selection from the editor, so this must come before the selection is
    // removed.
    clipboard_.putSelection(editor_);
    if (context.readOnly) {
        return Shown::Nothing;
    }
    editor_.removeSelection();
    return Shown::Caret;
}

Shown MemoCommands::paste() {
    // The insertion happens inside this call, through the function given; the result only tells
    // whether there was text.
    if (clipboard_.takeText([this](std::u16string_view text) { editor_.insert(text); })) {
        return Shown::Caret;
    }
    return rules_.cutOrPasteOfNothingShowsTheCaret ? Shown::Caret : Shown::Nothing;
}

void MemoCommands::deleteForward() {
    const TextPosition caret = editor_.caret();
    const MemoText& text = editor_.text();
    if (rules_.deleteShowsTheLineAfterALineEnd && !editor_.hasSelection() &&
        caret.column >= text.line(caret.line).size() && caret.line + 1 < text.lineCount()) {
        viewport_.show({caret.line + 1, 0});
    }
    editor_.deleteForward(false);
}

void MemoCommands::deleteRestOfVisualLine() {
    // From the visual line the caret's position starts, even where the caret is shown at the
    // end of the one before.
    editor_.setSelection(editor_.caret(), editor_.caret());
    editor_.move(Move::LineEnd, true);
    // With the caret already at the visual line's end nothing is selected, and deleteForward would
    // then take the line end and join the next line.
    if (editor_.hasSelection()) {
        editor_.deleteForward(false);
    }
}

} // namespace memo
