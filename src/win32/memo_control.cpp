// The memo's window class: its creation, its window procedure and the edit control's
// messages, each answered from the shared editor. Offsets count a line end as CR LF, as an
// edit control's do; "lines" of the messages are the visual lines, as a word-wrapping edit
// control counts them.
#include "memo_control.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <system_error>

namespace win32 {

namespace {

constexpr unsigned kCrLf = 2;
// What a multi-line edit control answers for a limit of 0.
constexpr std::uint64_t kNoLimit = 0x7FFFFFFE;

ATOM memoClass = 0;

std::u16string_view viewOf(const wchar_t* text) {
    return text != nullptr ? std::u16string_view(reinterpret_cast<const char16_t*>(text))
                           : std::u16string_view();
}

} // namespace

void registerMemoClass(HINSTANCE instance) {
    if (memoClass != 0) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Double clicks select words; the whole view is drawn at every paint, so no redraw is
    // asked for on a resize.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = MemoControl::windowProc;
    windowClass.cbWndExtra = sizeof(MemoControl*);
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
    windowClass.lpszClassName = kMemoClassName;
    memoClass = ::RegisterClassExW(&windowClass);
    if (memoClass == 0) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                "RegisterClassExW");
    }
}

MemoControl* MemoControl::of(HWND hwnd) {
    if (hwnd == nullptr || memoClass == 0 ||
        static_cast<ATOM>(::GetClassLongPtrW(hwnd, GCW_ATOM)) != memoClass) {
        return nullptr;
    }
    return reinterpret_cast<MemoControl*>(::GetWindowLongPtrW(hwnd, 0));
}

MemoControl::MemoControl(HWND hwnd)
    : hwnd_(hwnd) {}

LRESULT CALLBACK MemoControl::windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<MemoControl*>(::GetWindowLongPtrW(hwnd, 0));
    if (message == WM_NCCREATE) {
        try {
            self = new MemoControl(hwnd);
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        ::SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    }
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, w, l);
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, 0, 0);
        delete self;
        return ::DefWindowProcW(hwnd, message, w, l);
    }
    // No exception may unwind through the window system; what fails here is memory for a
    // paste or a copy, and the memo stays as it was.
    try {
        return self->onMessage(message, w, l);
    } catch (const std::exception&) {
        ::MessageBeep(MB_ICONERROR);
        return 0;
    }
}

LRESULT MemoControl::onMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CREATE: {
        measure_.setFont(nullptr);
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        editor_.setText(viewOf(create->lpszName));
        shownRevision_ = editor_.revision();
        onSize();
        return 0;
    }
    case WM_SIZE:
        onSize();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_SETFOCUS:
        focused_ = true;
        createCaret();
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        ::SendMessageW(::GetParent(hwnd_), WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(hwnd_), EN_SETFOCUS),
                       reinterpret_cast<LPARAM>(hwnd_));
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        endSelecting();
        ::DestroyCaret();
        // The selection is shown only while the memo has the focus, as an edit control's.
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        ::SendMessageW(::GetParent(hwnd_), WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(hwnd_), EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(hwnd_));
        return 0;
    case WM_GETDLGCODE: {
        // Arrows, characters and Enter stay in the memo; Tab and Esc go to the dialog loop,
        // which moves the focus on Tab and finds no Cancel button for Esc.
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        const auto* pending = reinterpret_cast<const MSG*>(l);
        if (pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN:
        onKeyDown(w);
        return 0;
    // The menu key and Shift+F10 open the context menu here, and their other halves are kept
    // from the default handling, which would open it a second time.
    case WM_KEYUP:
        if (w == VK_APPS) {
            onContextMenu(POINT{-1, -1});
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (w == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
            if (message == WM_SYSKEYDOWN) {
                onContextMenu(POINT{-1, -1});
            }
            return 0;
        }
        break;
    case WM_CHAR:
        onChar(static_cast<wchar_t>(w));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, (w & MK_SHIFT) != 0,
                     message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
        return 0;
    case WM_LBUTTONUP:
        endSelecting();
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(l) != hwnd_) {
            endSelecting();
        }
        return 0;
    case WM_TIMER:
        if (w == scrollTimer_) {
            onAutoScroll();
        }
        return 0;
    case WM_RBUTTONDOWN:
        ::SetFocus(hwnd_);
        return 0;
    case WM_CONTEXTMENU:
        onContextMenu(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
        return 0;
    case WM_MOUSEWHEEL:
        onWheel(GET_WHEEL_DELTA_WPARAM(w));
        return 0;
    case WM_VSCROLL:
        onVScroll(LOWORD(w));
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
        positionComposition();
        break;
    case WM_GETOBJECT:
        if (const LRESULT object = onGetObject(w, l); object != 0) {
            return object;
        }
        break;

    case WM_SETTEXT:
        replaceText([l](common::MemoEditor& editor) {
            editor.setText(viewOf(reinterpret_cast<const wchar_t*>(l)));
        });
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(
            std::min<std::uint64_t>(editor_.text().characterCount(kCrLf), INT_MAX));
    case WM_GETTEXT:
        return onGetText(w, reinterpret_cast<wchar_t*>(l));
    case WM_SETFONT:
        onSetFont(reinterpret_cast<HFONT>(w), LOWORD(l) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_CUT:
        cut();
        return 0;
    case WM_COPY:
        copy();
        return 0;
    case WM_PASTE:
        paste();
        return 0;
    case WM_CLEAR:
        clear();
        return 0;
    case WM_UNDO:
    case EM_UNDO: {
        const bool could = editor_.canUndo();
        undo();
        return could;
    }
    case EM_CANUNDO:
        return editor_.canUndo();
    case EM_EMPTYUNDOBUFFER:
        editor_.clearHistory();
        return 0;
    case EM_GETSEL:
        return onGetSel(reinterpret_cast<DWORD*>(w), reinterpret_cast<DWORD*>(l));
    case EM_SETSEL:
        onSetSel(w, l);
        return 0;
    case EM_REPLACESEL:
        onReplaceSel(w != 0, reinterpret_cast<const wchar_t*>(l));
        return 0;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(editor_.layout().visualLineCount());
    case EM_LINEINDEX:
        return onLineIndex(w);
    case EM_LINELENGTH:
        return onLineLength(w);
    case EM_LINEFROMCHAR:
        return onLineFromChar(w);
    case EM_GETLINE:
        return onGetLine(w, reinterpret_cast<wchar_t*>(l));
    case EM_POSFROMCHAR:
        return onPosFromChar(w);
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(viewport_.top());
    case EM_SCROLLCARET:
        scrollCaretIntoView();
        return TRUE;
    case EM_SETLIMITTEXT:
        limit_ = w != 0 ? w : kNoLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(limit_);
    case EM_GETMODIFY:
        return modified_;
    case EM_SETMODIFY:
        modified_ = w != 0;
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd_, message, w, l);
}

void MemoControl::replaceText(const std::function<void(common::MemoEditor&)>& fill) {
    const auto show = [this] {
        modified_ = false;
        viewport_.scrollTo(0);
        changed(false);
        // A new text is no edit of the user's.
        modified_ = false;
    };
    try {
        fill(editor_);
    } catch (...) {
        show();
        throw;
    }
    show();
}

std::uint64_t MemoControl::offsetOf(common::TextPosition position) const {
    return editor_.text().offsetOf(position, kCrLf);
}

common::TextPosition MemoControl::positionAt(WPARAM offset) const {
    return editor_.text().positionAt(offset, kCrLf);
}

LRESULT MemoControl::onGetText(WPARAM size, wchar_t* buffer) const {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // Line by line into the caller's buffer: no copy of a large text on the way.
    const common::MemoText& text = editor_.text();
    std::size_t room = size - 1;
    wchar_t* out = buffer;
    for (std::size_t k = 0; k < text.lineCount() && room > 0; ++k) {
        if (k > 0) {
            const std::size_t end = std::min<std::size_t>(room, kCrLf);
            std::memcpy(out, L"\r\n", end * sizeof(wchar_t));
            out += end;
            room -= end;
        }
        const std::u16string_view line = text.line(k);
        const std::size_t count = std::min(room, line.size());
        std::memcpy(out, line.data(), count * sizeof(wchar_t));
        out += count;
        room -= count;
    }
    *out = L'\0';
    return out - buffer;
}

LRESULT MemoControl::onGetSel(DWORD* start, DWORD* end) const {
    const std::uint64_t from = offsetOf(editor_.selectionStart());
    const std::uint64_t to = offsetOf(editor_.selectionEnd());
    if (start != nullptr) {
        *start = static_cast<DWORD>(std::min<std::uint64_t>(from, ULONG_MAX));
    }
    if (end != nullptr) {
        *end = static_cast<DWORD>(std::min<std::uint64_t>(to, ULONG_MAX));
    }
    return from > 0xFFFF || to > 0xFFFF ? -1 : MAKELRESULT(from, to);
}

void MemoControl::onSetSel(WPARAM start, LPARAM end) {
    // -1 as the start keeps the caret and drops the selection; an end past the text, -1
    // included, is the text's end. The caret goes to `end`, whichever end is first.
    if (static_cast<int>(start) == -1) {
        editor_.setSelection(editor_.caret(), editor_.caret());
    } else {
        const auto to = end < 0 ? ~WPARAM{0} : static_cast<WPARAM>(end);
        editor_.setSelection(positionAt(static_cast<DWORD>(start)), positionAt(to));
    }
    changed();
}

LRESULT MemoControl::onLineIndex(WPARAM line) const {
    const common::MemoLayout& layout = editor_.layout();
    const std::uint64_t index = static_cast<int>(line) == -1 ? layout.visualLineOf(editor_.caret())
                                                             : static_cast<std::uint64_t>(line);
    if (index >= layout.visualLineCount()) {
        return -1;
    }
    const common::VisualLine shown = layout.visualLine(index);
    return static_cast<LRESULT>(offsetOf({shown.line, shown.start}));
}

LRESULT MemoControl::onLineLength(WPARAM offset) const {
    const common::MemoLayout& layout = editor_.layout();
    if (static_cast<int>(offset) == -1) {
        // The characters of the selection's lines that are not selected.
        const common::VisualLine first =
            layout.visualLine(layout.visualLineOf(editor_.selectionStart()));
        const common::VisualLine last =
            layout.visualLine(layout.visualLineOf(editor_.selectionEnd()));
        return static_cast<LRESULT>((editor_.selectionStart().column - first.start) +
                                    (last.end - editor_.selectionEnd().column));
    }
    const common::VisualLine shown = layout.visualLine(layout.visualLineOf(positionAt(offset)));
    return static_cast<LRESULT>(shown.end - shown.start);
}

LRESULT MemoControl::onLineFromChar(WPARAM offset) const {
    const common::TextPosition at =
        static_cast<int>(offset) == -1 ? editor_.selectionStart() : positionAt(offset);
    return static_cast<LRESULT>(editor_.layout().visualLineOf(at));
}

LRESULT MemoControl::onGetLine(WPARAM line, wchar_t* buffer) const {
    const common::MemoLayout& layout = editor_.layout();
    if (buffer == nullptr || line >= layout.visualLineCount()) {
        return 0;
    }
    // The buffer's first word gives its size in characters; no NUL is written.
    WORD size = 0;
    std::memcpy(&size, buffer, sizeof size);
    const common::VisualLine shown = layout.visualLine(line);
    const std::u16string_view characters =
        editor_.text().line(shown.line).substr(shown.start, shown.end - shown.start);
    const std::size_t count = std::min<std::size_t>(size, characters.size());
    std::memcpy(buffer, characters.data(), count * sizeof(wchar_t));
    return static_cast<LRESULT>(count);
}

LRESULT MemoControl::onPosFromChar(WPARAM offset) const {
    if (offset > editor_.text().characterCount(kCrLf)) {
        return -1;
    }
    const common::TextPosition at = positionAt(offset);
    const common::MemoLayout& layout = editor_.layout();
    const auto row = static_cast<std::int64_t>(layout.visualLineOf(at)) -
                     static_cast<std::int64_t>(viewport_.top());
    const auto y = static_cast<SHORT>(
        std::clamp<std::int64_t>(row * measure_.lineHeight(), SHRT_MIN, SHRT_MAX));
    const auto x = static_cast<SHORT>(std::min(kMargin + layout.xOf(at), SHRT_MAX + 0));
    return MAKELRESULT(x, y);
}

void MemoControl::onReplaceSel(bool undoable, const wchar_t* text) {
    editor_.insert(viewOf(text));
    // As an edit control, a replacement that cannot be undone leaves nothing to undo.
    if (!undoable) {
        editor_.clearHistory();
    }
    changed();
}

void MemoControl::onSetFont(HFONT font, bool redraw) {
    font_ = font;
    measure_.setFont(font);
    viewport_.relayout();
    if (focused_) {
        createCaret();
    }
    scrollTo(viewport_.top());
    updateScrollBar();
    placeCaret();
    if (redraw) {
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

bool standardEditProxyAvailable() {
    // wine exports CreateStdAccessibleProxyW as a stub that ends the process when called;
    // there the system's generic client object stands in.
    static const bool available =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
    return available;
}

LRESULT MemoControl::onGetObject(WPARAM w, LPARAM l) {
    if (static_cast<LONG>(l) != OBJID_CLIENT || !standardEditProxyAvailable()) {
        return 0;
    }
    // The system's own description of an edit control, which reads the text, the selection
    // and the lines through the messages answered above.
    IAccessible* accessible = nullptr;
    if (FAILED(::CreateStdAccessibleProxyW(hwnd_, L"EDIT", OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&accessible)))) {
        return 0;
    }
    const LRESULT result = ::LresultFromObject(IID_IAccessible, w, accessible);
    accessible->Release();
    return result > 0 ? result : 0;
}

} // namespace win32
