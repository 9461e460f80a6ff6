// When each item of the memo's context menu can be chosen.
#include "memo_menu.h"

namespace memo {

// Answers from the editor's current state and the given context alone, changing neither, so a menu
// must ask again each time it opens.
bool memoCommandEnabled(Command command, const MemoEditor& editor, const MemoMenuContext& context) {
    const bool editable = !context.readOnly;
    switch (command) {
    case Command::Undo:
        return editable && editor.canUndo();
    case Command::Redo:
        return editable && editor.canRedo();
    case Command::Cut:
    case Command::Clear:
        return editable && editor.hasSelection();
    case Command::Copy:
        return editor.hasSelection();
    case Command::Paste:
        return editable && context.clipboardHasText;
    case Command::SelectAll:
        return editor.text().lineCount() > 1 || !editor.text().line(0).empty();
    default:
        return false;
    }
}

} // namespace memo
