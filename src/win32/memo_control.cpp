// The memo's window class: its creation, its window procedure and the edit control's
// messages, each answered from the shared editor. Offsets count a line end as CR LF, as an
// edit control's do; "lines" of the messages are the visual lines, as a word-wrapping edit
// control counts them.
#include "memo_control.h"

#include "memo_accessible.h"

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
        applyTabStops();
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
        if (pending != nullptr) {
            dialogMode_ = true;
        }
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
        replaceText([l](memo::MemoEditor& editor) {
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
    case EM_SETTABSTOPS: {
        const auto* stops = reinterpret_cast<const INT*>(l);
        tabStops_.assign(stops, stops + (stops != nullptr ? w : 0));
        // As an edit control, the new stops are drawn at the next paint.
        applyTabStops();
        updateScrollBar();
        placeCaret();
        return TRUE;
    }
    case WM_CUT:
        run(memo::Command::Cut, false, false);
        return 0;
    case WM_COPY:
        run(memo::Command::Copy, false, false);
        return 0;
    case WM_PASTE:
        run(memo::Command::Paste, false, false);
        return 0;
    case WM_CLEAR:
        run(memo::Command::Clear, false, false);
        return 0;
    case WM_UNDO:
    case EM_UNDO: {
        const bool could = editor_.canUndo() && !readOnly();
        run(memo::Command::Undo, false, false);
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
    case EM_CHARFROMPOS:
        return onCharFromPos(l);
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(viewport_.top());
    case EM_SCROLLCARET:
        scrollCaretIntoView();
        return TRUE;
    case EM_SCROLL:
        return onScroll(w);
    case EM_LINESCROLL:
        // Columns are not scrolled: every line wraps within the memo.
        onLineScroll(l);
        return TRUE;
    case EM_GETTHUMB:
        return MAKELRESULT(LOWORD(::GetScrollPos(hwnd_, SB_VERT)), 0);
    case EM_SETREADONLY:
        onSetReadOnly(w != 0);
        return TRUE;
    case EM_GETRECT:
        if (l != 0) {
            *reinterpret_cast<RECT*>(l) = formatRect_;
        }
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (l != 0) {
            setFormatRect(*reinterpret_cast<const RECT*>(l), message == EM_SETRECT);
        }
        return 0;
    case EM_GETMARGINS:
        return MAKELRESULT(leftMargin_, rightMargin_);
    case EM_SETMARGINS:
        onSetMargins(w, l);
        return 0;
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

void MemoControl::replaceText(const std::function<void(memo::MemoEditor&)>& fill) {
    const auto show = [this] {
        viewport_.scrollTo(0);
        // A new text is no edit of the user's.
        changed(false, false);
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

std::uint64_t MemoControl::offsetOf(memo::TextPosition position) const {
    return editor_.text().offsetOf(position, kCrLf);
}

memo::TextPosition MemoControl::positionAt(WPARAM offset) const {
    return editor_.text().positionAt(offset, kCrLf);
}

LRESULT MemoControl::onGetText(WPARAM size, wchar_t* buffer) const {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // Straight into the caller's buffer: no copy of a large text on the way.
    const memo::MemoText& text = editor_.text();
    const std::size_t written =
        text.copy({}, text.end(), u"\r\n", reinterpret_cast<char16_t*>(buffer), size - 1);
    buffer[written] = L'\0';
    return static_cast<LRESULT>(written);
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
    const memo::MemoLayout& layout = editor_.layout();
    const std::uint64_t index = static_cast<int>(line) == -1 ? layout.visualLineOf(editor_.caret())
                                                             : static_cast<std::uint64_t>(line);
    if (index >= layout.visualLineCount()) {
        return -1;
    }
    const memo::VisualLine shown = layout.visualLine(index);
    return static_cast<LRESULT>(offsetOf({shown.line, shown.start}));
}

LRESULT MemoControl::onLineLength(WPARAM offset) const {
    const memo::MemoLayout& layout = editor_.layout();
    if (static_cast<int>(offset) == -1) {
        // The characters of the selection's lines that are not selected.
        const memo::VisualLine first =
            layout.visualLine(layout.visualLineOf(editor_.selectionStart()));
        const memo::VisualLine last =
            layout.visualLine(layout.visualLineOf(editor_.selectionEnd()));
        return static_cast<LRESULT>((editor_.selectionStart().column - first.start) +
                                    (last.end - editor_.selectionEnd().column));
    }
    const memo::VisualLine shown = layout.visualLine(layout.visualLineOf(positionAt(offset)));
    return static_cast<LRESULT>(shown.end - shown.start);
}

LRESULT MemoControl::onLineFromChar(WPARAM offset) const {
    const memo::TextPosition at =
        static_cast<int>(offset) == -1 ? editor_.selectionStart() : positionAt(offset);
    return static_cast<LRESULT>(editor_.layout().visualLineOf(at));
}

LRESULT MemoControl::onGetLine(WPARAM line, wchar_t* buffer) const {
    const memo::MemoLayout& layout = editor_.layout();
    if (buffer == nullptr || line >= layout.visualLineCount()) {
        return 0;
    }
    // The buffer's first word gives its size in characters; no NUL is written.
    WORD size = 0;
    std::memcpy(&size, buffer, sizeof size);
    const memo::VisualLine shown = layout.visualLine(line);
    const std::u16string_view characters =
        editor_.text().line(shown.line).substr(shown.start, shown.end - shown.start);
    const std::size_t count = std::min<std::size_t>(size, characters.size());
    std::memcpy(buffer, characters.data(), count * sizeof(wchar_t));
    return static_cast<LRESULT>(count);
}

LRESULT MemoControl::onPosFromChar(WPARAM offset) const {
    // Past the last character there is none to place, the end of the text included.
    if (offset >= editor_.text().characterCount(kCrLf)) {
        return -1;
    }
    const memo::TextPosition position = positionAt(offset);
    memo::ViewPoint at = memo::pointOf(viewport_, frame(), position);
    if (offsetOf(position) != offset) {
        // The LF of a CR LF stands at the left of its line's last row, as in an edit control.
        at.x = formatRect_.left;
    }
    const auto y = static_cast<SHORT>(std::clamp<long long>(at.y, SHRT_MIN, SHRT_MAX));
    const auto x = static_cast<SHORT>(std::min<long long>(at.x, SHRT_MAX));
    // A signed 32-bit value, as an edit control's, so that a point above the view reads as
    // negative on 64-bit Windows too.
    return static_cast<LONG>(MAKELONG(x, y));
}

LRESULT MemoControl::onCharFromPos(LPARAM at) const {
    const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    if (!::PtInRect(&client, point)) {
        return -1;
    }
    // The character and its visual line, each in 16 bits as the message has them.
    const memo::TextPosition position = memo::positionAtPoint(viewport_, frame(), point.x, point.y);
    return MAKELRESULT(static_cast<WORD>(offsetOf(position)),
                       static_cast<WORD>(editor_.layout().visualLineOf(position)));
}

void MemoControl::onReplaceSel(bool undoable, const wchar_t* text) {
    // Nothing to remove and nothing to put: the text and its history stay as they are.
    if (!editor_.hasSelection() && (text == nullptr || *text == L'\0')) {
        return;
    }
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
    // As an edit control, a new font gives the margins of its own and puts the formatting
    // rectangle back on the client area; the tab stops, in dialog units, follow the font; the
    // top line of text stays in view.
    viewport_.relayout([this](memo::MemoEditor&) {
        leftMargin_ = fontMargin(leftMargin_);
        rightMargin_ = fontMargin(rightMargin_);
        resetFormatRect();
        applyTabStops();
    });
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

LRESULT MemoControl::onScroll(WPARAM request) {
    const auto count = static_cast<std::int64_t>(editor_.layout().visualLineCount());
    const auto page = static_cast<std::int64_t>(pageLines());
    const auto top = static_cast<std::int64_t>(viewport_.top());
    std::int64_t by = 0;
    switch (request) {
    case SB_LINEUP:
        by = top > 0 ? -1 : 0;
        break;
    case SB_LINEDOWN:
        by = top < count - 1 ? 1 : 0;
        break;
    case SB_PAGEUP:
        by = top > 0 ? -page : 0;
        break;
    case SB_PAGEDOWN:
        by = top < count - 1 ? page : 0;
        break;
    default:
        return FALSE;
    }
    // Down no further than the last page. Up, the count asked for is answered, as an edit
    // control answers it, also where the top of the text stops the view sooner.
    if (top + by > count - page) {
        by = std::max<std::int64_t>(count - page, 0) - top;
    }
    if (by == 0) {
        return FALSE;
    }
    onLineScroll(static_cast<LPARAM>(by));
    return MAKELRESULT(static_cast<WORD>(by), TRUE);
}

void MemoControl::onLineScroll(LPARAM lines) {
    const auto by = static_cast<int>(lines);
    const auto up = static_cast<std::uint64_t>(by < 0 ? -static_cast<std::int64_t>(by) : 0);
    const std::uint64_t from = viewport_.top();
    scrollTo(by < 0 ? from - std::min(from, up) : from + static_cast<std::uint64_t>(by));
}

bool MemoControl::readOnly() const {
    return (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY) != 0;
}

void MemoControl::onSetReadOnly(bool readOnly) {
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd_, GWL_STYLE);
    const LONG_PTR changed = readOnly ? style | ES_READONLY : style & ~LONG_PTR{ES_READONLY};
    if (changed != style) {
        ::SetWindowLongPtrW(hwnd_, GWL_STYLE, changed);
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

int MemoControl::averageCharWidth() const {
    // Only an outline font gives margins; a bitmap font and the system font give none.
    if (font_ == nullptr) {
        return 0;
    }
    const HDC dc = ::GetDC(hwnd_);
    const HGDIOBJ old = ::SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    int average = 0;
    if ((metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0) {
        constexpr wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        SIZE size{};
        ::GetTextExtentPoint32W(dc, kAlphabet, 52, &size);
        average = (size.cx / 26 + 1) / 2;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd_, dc);
    return average;
}

int MemoControl::fontMargin(int current) const {
    // Half an average character, as an edit control's; a control too narrow for it keeps the
    // margin it has.
    const int average = averageCharWidth();
    const int fromFont = average / 2;
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const int width = client.right > client.left ? client.right - client.left : 80;
    return width < 2 * fromFont + 2 * average ? current : fromFont;
}

void MemoControl::onSetMargins(WPARAM sides, LPARAM widths) {
    WORD left = LOWORD(widths);
    WORD right = HIWORD(widths);
    // EC_USEFONTINFO as the sides asks for the font's margins on both; as a width, for that
    // side.
    if (sides == EC_USEFONTINFO) {
        sides = EC_LEFTMARGIN | EC_RIGHTMARGIN;
        left = right = EC_USEFONTINFO;
    }
    RECT rect = formatRect_;
    if ((sides & EC_LEFTMARGIN) != 0) {
        const int margin = left != EC_USEFONTINFO ? left : fontMargin(leftMargin_);
        rect.left += margin - leftMargin_;
        leftMargin_ = margin;
    }
    if ((sides & EC_RIGHTMARGIN) != 0) {
        const int margin = right != EC_USEFONTINFO ? right : fontMargin(rightMargin_);
        rect.right -= margin - rightMargin_;
        rightMargin_ = margin;
    }
    if ((sides & (EC_LEFTMARGIN | EC_RIGHTMARGIN)) != 0) {
        setFormatRect(rect, true);
    }
}

void MemoControl::resetFormatRect() {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    // As an edit control's: a pixel inside a sunken edge (more inside a border) on each side,
    // and above and below too where a row still fits, then the margins; it ends with its
    // last whole row.
    SIZE inset{};
    if ((::GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
        inset = SIZE{1, 1};
    } else if ((::GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_BORDER) != 0) {
        inset = SIZE{::GetSystemMetrics(SM_CXBORDER) + 1, ::GetSystemMetrics(SM_CYBORDER) + 1};
    }
    const int row = measure_.lineHeight();
    RECT rect = client;
    rect.left += inset.cx + leftMargin_;
    rect.right -= inset.cx + rightMargin_;
    if (rect.bottom - rect.top >= row + 2 * inset.cy) {
        rect.top += inset.cy;
        rect.bottom -= inset.cy;
    }
    const LONG rows = std::max<LONG>((rect.bottom - rect.top) / row, 1);
    rect.bottom = std::min(rect.top + rows * row, client.bottom);
    formatRect_ = rect;
    // A control not yet given its size keeps the width it has.
    if (client.right > 0) {
        const int width = std::max(static_cast<int>(formatRect_.right - formatRect_.left), 1);
        viewport_.setWidth(width);
    }
}

void MemoControl::setFormatRect(const RECT& rect, bool redraw) {
    formatRect_ = rect;
    const int width = std::max(static_cast<int>(rect.right - rect.left), 1);
    viewport_.setWidth(width);
    scrollTo(viewport_.top());
    updateScrollBar();
    placeCaret();
    if (redraw) {
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

LRESULT MemoControl::onGetObject(WPARAM w, LPARAM l) {
    if (static_cast<LONG>(l) != OBJID_CLIENT) {
        return 0;
    }
    // An editable text of the memo's own: the system's description of an edit control is
    // not to be had for a window of another class everywhere (wine has none to lend).
    IAccessible* accessible = newMemoAccessible(hwnd_);
    if (accessible == nullptr) {
        return 0;
    }
    LRESULT result = ::LresultFromObject(IID_IAccessible, w, accessible);
    if (result <= 0) {
        // wine64 registers no marshaller for IAccessible: handed over as a plain object, it
        // still reaches the clients in this process, which ask it for IAccessible.
        result = ::LresultFromObject(IID_IUnknown, w, accessible);
    }
    accessible->Release();
    return result > 0 ? result : 0;
}

} // namespace win32
