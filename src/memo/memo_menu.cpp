// When each item of the memo's context menu can be chosen.
#include "memo_menu.h"

namespace memo {

// Works out from the editor's state and the context passed in whether a command can be chosen; it
// stores nothing, so an answer holds only until either changes.
bool memoCommandEnabled(MemoCommand command, const MemoEditor& editor,
                        const MemoMenuContext& context) {
    const bool editable = !context.readOnly;
    switch (command) {
    case MemoCommand::Undo:
        return editable && editor.canUndo();
    case MemoCommand::Redo:
        return editable && editor.canRedo();
    case MemoCommand::Cut:
    case MemoCommand::Delete:
        return editable && editor.hasSelection();
    case MemoCommand::Copy:
        return editor.hasSelection();
    case MemoCommand::Paste:
        return editable && context.clipboardHasText;
    case MemoCommand::SelectAll:
        // Two empty lines already have a line end to select; a single line needs characters.
        return editor.text().lineCount() > 1 || !editor.text().line(0).empty();
    }
    return false;
}

} // namespace memo
