// The memo's input: keys, typed characters and the context menu translated into the shared
// memo commands (memo/memo_commands.h decides what each does), the mouse and the wheel into
// calls of the editor and the view; the clipboard, and the input method's window kept at
// the caret.
#include "memo_control.h"

#include "common/wide_text_windows.h"
#include "memo/memo_menu.h"

#include <imm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win32 {

namespace {

using memo::Command;

constexpr UINT kAutoScrollMilliseconds = 50;

bool held(int key) {
    return ::GetKeyState(key) < 0;
}

// Owns the clipboard while it is open.
class OpenClipboard {
  public:
    explicit OpenClipboard(HWND owner)
        : open_(::OpenClipboard(owner) != 0) {}
    ~OpenClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;

    bool open() const { return open_; }

  private:
    bool open_;
};

} // namespace

memo::CommandContext MemoControl::contextOf(bool byKey) const {
    return {readOnly(), byKey, selecting_};
}

void MemoControl::run(memo::Command command, bool extend, bool byKey) {
    show(commands_.run(command, extend, contextOf(byKey)));
}

void MemoControl::show(memo::Shown shown) {
    if (shown != memo::Shown::Nothing) {
        changed(shown == memo::Shown::Caret);
    }
}

void MemoControl::onKeyDown(WPARAM key) {
    const bool control = held(VK_CONTROL);
    const bool shift = held(VK_SHIFT);
    const auto command = [&](Command what) { run(what, shift, true); };
    switch (key) {
    case VK_LEFT:
        command(control ? Command::WordLeft : Command::CharLeft);
        break;
    case VK_RIGHT:
        command(control ? Command::WordRight : Command::CharRight);
        break;
    case VK_UP:
        command(Command::LineUp);
        break;
    case VK_DOWN:
        command(Command::LineDown);
        break;
    case VK_PRIOR:
        command(Command::PageUp);
        break;
    case VK_NEXT:
        command(Command::PageDown);
        break;
    case VK_HOME:
        command(control ? Command::TextStart : Command::LineStart);
        break;
    case VK_END:
        command(control ? Command::TextEnd : Command::LineEnd);
        break;
    // Backspace and Enter act on the characters they are translated to, as an edit control's
    // do, so that a program posting those characters is obeyed too. Ctrl+Backspace gives
    // DEL, which is no character to type: the word goes here.
    case VK_BACK:
        if (control) {
            command(Command::DeleteWordBack);
        }
        break;
    // With Ctrl and Shift, Delete does nothing, as in an edit control.
    case VK_DELETE:
        if (!(shift && control)) {
            command(shift     ? Command::CutOrDeleteBack
                    : control ? Command::DeleteWordForward
                              : Command::DeleteForward);
        }
        break;
    case VK_INSERT:
        if (control && !shift) {
            command(Command::Copy);
        } else if (shift && !control) {
            command(Command::Paste);
        }
        break;
    default:
        // Ctrl+C, X, V and Z act on the control characters they are translated to.
        if (control && !held(VK_MENU) && (key == 'A' || key == 'Y')) {
            command(key == 'A' ? Command::SelectAll : Command::Redo);
        }
        break;
    }
}

void MemoControl::onChar(wchar_t c) {
    const auto command = [this](Command what) { run(what, false, true); };
    // The control characters an edit control acts on, whether typed or posted.
    switch (c) {
    case L'\r':
        // Without ES_WANTRETURN, Enter in a dialog is the dialog's.
        if (dialogMode_ && (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_WANTRETURN) == 0) {
            return;
        }
        [[fallthrough]];
    case L'\n':
        command(Command::NewLine);
        return;
    case L'\t':
        if (!dialogMode_) {
            show(commands_.type(u"\t", contextOf(true)));
        }
        return;
    case L'\b':
        // With Ctrl held the key has done its part (a word).
        if (!held(VK_CONTROL)) {
            command(Command::DeleteBack);
        }
        return;
    case 0x03: // Ctrl+C
        command(Command::Copy);
        return;
    case 0x16: // Ctrl+V
        command(Command::Paste);
        return;
    case 0x18: // Ctrl+X
        command(Command::Cut);
        return;
    case 0x1A: // Ctrl+Z
        command(Command::Undo);
        return;
    default:
        break;
    }
    // Other control characters, Ctrl+A's among them, are no text.
    if (c < 0x20 || c == 0x7F) {
        return;
    }
    const char16_t typed = static_cast<char16_t>(c);
    show(commands_.type(std::u16string_view(&typed, 1), contextOf(true)));
}

void MemoControl::onButtonDown(POINT at, bool shift, bool doubleClick) {
    ::SetFocus(hwnd_);
    const DWORD now = ::GetTickCount();
    // A press soon after a double click, within half the double-click rectangle of it, is a
    // triple click.
    const memo::TripleClickRange range{::GetDoubleClickTime(), memo::TripleClickRange::Shape::Box,
                                       ::GetSystemMetrics(SM_CXDOUBLECLK) / 2,
                                       ::GetSystemMetrics(SM_CYDOUBLECLK) / 2};
    const memo::Click click = doubleClick ? clicks_.doubleClick(now, at.x, at.y)
                                          : clicks_.press(range, now, at.x, at.y, shift);
    // An edit control's formatting rectangle holds whole rows only: a press in the partly
    // shown row below them lands on the last whole one.
    const int lastWholeRow =
        formatRect_.top + static_cast<int>(pageLines()) * measure_.lineHeight() - 1;
    const memo::TextPoint point =
        memo::textPointAt(viewport_, frame(), at.x, std::min<int>(at.y, lastWholeRow));
    editor_.press(point.visualLine, point.x, click.unit, click.extend);
    selecting_ = true;
    ::SetCapture(hwnd_);
    changed();
}

void MemoControl::onMouseMove(POINT at) {
    if (!selecting_) {
        return;
    }
    const memo::TextPoint point = memo::textPointAt(viewport_, frame(), at.x, at.y);
    editor_.drag(point.visualLine, point.x);
    // Held above or below the memo, the view keeps scrolling towards the mouse; within it, as
    // in an edit control, the view stays, even where the caret's position starts the next
    // visual line.
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const bool outside = at.y < 0 || at.y >= client.bottom;
    changed(outside);
    if (outside && scrollTimer_ == 0) {
        scrollTimer_ = ::SetTimer(hwnd_, 1, kAutoScrollMilliseconds, nullptr);
    } else if (!outside && scrollTimer_ != 0) {
        ::KillTimer(hwnd_, scrollTimer_);
        scrollTimer_ = 0;
    }
}

void MemoControl::onAutoScroll() {
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(hwnd_, &at);
    onMouseMove(at);
}

void MemoControl::endSelecting() {
    if (scrollTimer_ != 0) {
        ::KillTimer(hwnd_, scrollTimer_);
        scrollTimer_ = 0;
    }
    if (selecting_) {
        selecting_ = false;
        if (::GetCapture() == hwnd_) {
            ::ReleaseCapture();
        }
    }
}

void MemoControl::onWheel(int delta) {
    UINT perNotch = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    if (perNotch == 0) {
        return;
    }
    const int lines =
        perNotch == WHEEL_PAGESCROLL ? static_cast<int>(pageLines()) : static_cast<int>(perNotch);
    // A fine wheel sends small deltas: they add up to whole lines.
    wheelRest_ += delta;
    const int steps = wheelRest_ * lines / WHEEL_DELTA;
    if (steps == 0) {
        return;
    }
    wheelRest_ -= steps * WHEEL_DELTA / lines;
    const auto by = static_cast<std::uint64_t>(std::abs(steps));
    const std::uint64_t top = viewport_.top();
    scrollTo(steps > 0 ? (top > by ? top - by : 0) : top + by);
}

void MemoControl::onContextMenu(POINT at) {
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the caret.
        POINT caret{};
        ::GetCaretPos(&caret);
        at = POINT{caret.x, caret.y + measure_.lineHeight()};
        ::ClientToScreen(hwnd_, &at);
    }
    ::SetFocus(hwnd_);
    const HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) {
        return;
    }
    // A menu item's id is its command's place in the table, from 1: 0 is no choice.
    const memo::MemoMenuContext context{::IsClipboardFormatAvailable(CF_UNICODETEXT) != 0,
                                        readOnly()};
    for (std::size_t k = 0; k < memo::kMemoMenu.size(); ++k) {
        const memo::MemoMenuItem& item = memo::kMemoMenu[k];
        if (item.separatorBefore) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        const std::wstring text(common::wide(memo::editControlTextOf(item)));
        const UINT state =
            memo::memoCommandEnabled(item.command, editor_, context) ? MF_ENABLED : MF_GRAYED;
        ::AppendMenuW(menu, MF_STRING | state, k + 1, text.c_str());
    }
    const auto chosen = static_cast<std::size_t>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd_, nullptr));
    ::DestroyMenu(menu);
    if (chosen == 0 || chosen > memo::kMemoMenu.size()) {
        return;
    }
    run(memo::kMemoMenu[chosen - 1].command, false, false);
}

void MemoControl::putSelection(const memo::MemoEditor& editor) {
    const std::u16string selected = editor.selectedText(u"\r\n");
    const OpenClipboard clipboard(hwnd_);
    if (!clipboard.open()) {
        return;
    }
    const std::size_t bytes = (selected.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return;
    }
    void* data = ::GlobalLock(memory);
    std::memcpy(data, selected.c_str(), bytes);
    ::GlobalUnlock(memory);
    ::EmptyClipboard();
    if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
    }
}

bool MemoControl::takeText(const std::function<void(std::u16string_view)>& paste) {
    std::u16string pasted;
    {
        const OpenClipboard clipboard(hwnd_);
        if (!clipboard.open()) {
            return false;
        }
        const HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
        if (memory == nullptr) {
            return false;
        }
        const auto* data = static_cast<const char16_t*>(::GlobalLock(memory));
        if (data == nullptr) {
            return false;
        }
        // The text ends at its NUL, or at the end of its memory if it has none.
        const std::size_t room = ::GlobalSize(memory) / sizeof(char16_t);
        pasted.assign(data, std::find(data, data + room, u'\0'));
        ::GlobalUnlock(memory);
    }
    paste(pasted);
    return true;
}

void MemoControl::positionComposition() const {
    const HIMC context = ::ImmGetContext(hwnd_);
    if (context == nullptr) {
        return;
    }
    POINT caret{};
    ::GetCaretPos(&caret);
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = caret;
    ::ImmSetCompositionWindow(context, &form);
    ::ImmReleaseContext(hwnd_, context);
}

} // namespace win32
