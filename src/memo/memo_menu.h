// The memo's context menu, the same in both windows: its items in order, their Portuguese
// texts with the accelerator after '&', and when each can be chosen. Each window builds its
// own menu from this table and runs the command chosen through MemoCommands.
#pragma once

#include "memo_commands.h"
#include "memo_editor.h"

#include <array>
#include <string_view>

namespace memo {

struct MemoMenuItem {
    Command command;
    std::u16string_view text;
    bool separatorBefore;
    // The Windows edit control's Portuguese menu words it so, where it differs.
    std::u16string_view editControlText = {};
};

inline constexpr std::array<MemoMenuItem, 7> kMemoMenu{{
    {Command::Undo, u"&Desfazer", false},
    {Command::Redo, u"&Refazer", false},
    {Command::Cut, u"Recor&tar", true},
    {Command::Copy, u"&Copiar", false},
    {Command::Paste, u"C&olar", false},
    {Command::Clear, u"&Excluir", false},
    {Command::SelectAll, u"Selecionar &tudo", true, u"Selecionar &Tudo"},
}};

// An item's text in the Windows memo's menu.
constexpr std::u16string_view editControlTextOf(const MemoMenuItem& item) {
    return item.editControlText.empty() ? item.text : item.editControlText;
}

// What the menu's states depend on besides the editor.
struct MemoMenuContext {
    bool clipboardHasText = false;
    bool readOnly = false;
};

// Whether `command` can be chosen now: undo and redo when there is something to undo or
// redo, cut, copy and delete with a selection, paste with text on the clipboard, select all
// with any text; in a read-only memo only copy and select all.
bool memoCommandEnabled(Command command, const MemoEditor& editor, const MemoMenuContext& context);

} // namespace memo
