// The memo's commands: what every key and menu entry of either window does, decided here
// over the editor and the view by the control's command rules (behaviour.h). A window only
// translates its keys, menu entries and messages into these, gives its clipboard, and repaints as
// told.
#pragma once

#include "behaviour.h"
#include "memo_editor.h"
#include "memo_viewport.h"

#include <functional>
#include <string_view>

namespace memo {

enum class Command {
    // Caret moves; with `extend` (Shift) the selection follows the caret.
    CharLeft,
    CharRight,
    WordLeft,
    WordRight,
    LineUp, // a visual line
    LineDown,
    PageUp, // MemoViewport::pageUp and pageDown, under `pageKeysTurnTheView`
    PageDown,
    LineStart, // of the visual line
    LineEnd,
    TextStart,
    TextEnd,
    // Edits.
    DeleteBack, // Backspace
    DeleteForward,
    DeleteWordBack,
    DeleteWordForward, // Ctrl+Delete
    // The edit control's Shift+Delete: cuts a selection, else deletes as Backspace does.
    CutOrDeleteBack,
    NewLine,
    // The context menu's entries, with their keys.
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Clear, // deletes the selection
    SelectAll,
};

// The clipboard, which only a window has.
class MemoClipboard {
  public:
    virtual ~MemoClipboard() = default;
    // Puts the editor's selection, never empty, on the clipboard.
    virtual void putSelection(const MemoEditor& editor) = 0;
    // Gives `paste` the clipboard's text and tells whether there was any to give.
    virtual bool takeText(const std::function<void(std::u16string_view)>& paste) = 0;
};

// What a window brings up to date after a command.
enum class Shown {
    Nothing, // the command did nothing at all
    InPlace, // the memo is redrawn where the view is
    Caret,   // redrawn, and scrolled the least that shows the caret's position
};

// Where a command comes from, as the control's rules part on it.
struct CommandContext {
    bool readOnly = false;
    // A key asks for it, rather than a menu or a program.
    bool byKey = false;
    // The mouse's button went down in the memo and is still held.
    bool selecting = false;
};

// Carries out commands on one memo, by its behaviour's command rules (the editor and the
// view keep their own). The three parts must outlive it.
class MemoCommands {
  public:
    MemoCommands(MemoEditor& editor, MemoViewport& viewport, MemoClipboard& clipboard,
                 const CommandRules& rules)
        : editor_(editor)
        , viewport_(viewport)
        , clipboard_(clipboard)
        , rules_(rules) {}

    Shown run(Command command, bool extend, const CommandContext& context);
    // Characters typed (or put by an input method) at the caret.
    Shown type(std::u16string_view characters, const CommandContext& context);

  private:
    Shown edit(Command command);
    Shown cut(const CommandContext& context);
    Shown paste();
    void deleteForward();
    void deleteRestOfVisualLine();

    MemoEditor& editor_;
    MemoViewport& viewport_;
    MemoClipboard& clipboard_;
    CommandRules rules_;
};

} // namespace memo
