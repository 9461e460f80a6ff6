// The main window's settings, its window procedure, its handlers and the view their shared
// flow works through.
#include "Unit1.h"

#include "memo_control.h"
#include "memo_listing.h"
#include "wide_windows1252.h"

#include "common/separators.h"
#include "common/window_place.h"
#include "returnfile/errors.h"

#include <commctrl.h>
#include <windowsx.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
// Posted by Edit1 after a left-button release inside it, so that the dialog opens once the
// edit has finished with the click.
constexpr UINT kEdit1Clicked = WM_APP + 1;
constexpr UINT kDesignDpi = 96;
constexpr int kFontPixels = 11;
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Place {
    int left, top, width, height;
};

// The window's place on the screen and outer size; its controls' places in its client area.
constexpr Place kWindow{451, 274, 666, 444};

struct ControlDesign {
    ControlId id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    Place place;
};

// In tab order. The memo is this program's own control; it keeps a multi-line edit's style
// bits, which it answers to as one, and wraps its words.
constexpr ControlDesign kControls[] = {
    {kEdit1,
     L"EDIT",
     L"selecione o arquivo",
     WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE,
     {8, 8, 633, 19}},
    {kMmLinhas,
     kMemoClassName,
     L"",
     WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
     WS_EX_CLIENTEDGE,
     {8, 40, 633, 329}},
    {kButton2, L"BUTTON", L"Salvar", WS_TABSTOP | BS_PUSHBUTTON, 0, {9, 373, 56, 25}},
    {kButton1,
     L"BUTTON",
     L"Abrir Arquivo Original",
     WS_TABSTOP | BS_PUSHBUTTON,
     0,
     {73, 373, 176, 25}},
};

int scaled(int pixels, UINT dpi) {
    return ::MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// The DPI of the monitor the window is on. GetDpiForWindow is looked up, not imported, so
// that the program still starts on systems older than Windows 10, where the whole screen has
// one DPI.
UINT dpiOf(HWND hwnd) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
            ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) {
            return dpi;
        }
    }
    const HDC dc = ::GetDC(hwnd);
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(hwnd, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

std::system_error lastSystemError(const char* what) {
    return std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

void registerWindowClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW windowClass{};
    if (::GetClassInfoExW(instance, kClassName, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                     ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1); // clBtnFace
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassExW(&windowClass)) {
        throw lastSystemError("RegisterClassExW");
    }
}

// A click in Edit1 is a left-button release over the box, also one that only places the
// caret; reaching the box with the keyboard is none.
LRESULT CALLBACK edit1Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, edit1Proc, id);
        return ::DefSubclassProc(hwnd, message, w, l);
    }
    const LRESULT result = ::DefSubclassProc(hwnd, message, w, l);
    if (message == WM_LBUTTONUP) {
        RECT box{};
        ::GetClientRect(hwnd, &box);
        if (::PtInRect(&box, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)})) {
            ::PostMessageW(::GetParent(hwnd), kEdit1Clicked, 0, 0);
        }
    }
    return result;
}

// The wait cursor while a listing runs; the previous cursor again on every way out.
class BusyCursor {
  public:
    BusyCursor()
        : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~BusyCursor() { ::SetCursor(previous_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    HCURSOR previous_;
};

// A drop's first file name and how many it holds. The drop's memory, the shell's, is let go
// on every way out, as the receiver of a drop must.
struct DroppedFiles {
    std::wstring first;
    UINT count;
};

DroppedFiles droppedFiles(HDROP drop) {
    struct Finish {
        HDROP drop;
        ~Finish() { ::DragFinish(drop); }
    } finish{drop};
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0) {
        return {L"", 0};
    }
    // Asked for in characters; the name may lie outside the ANSI code page.
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring first(length, L'\0');
    // DragQueryFileW sets no error code: the last one would speak of some other call.
    if (length == 0 || ::DragQueryFileW(drop, 0, first.data(), length + 1) != length) {
        throw returnfile::Error("The dropped file's name could not be read");
    }
    return {std::move(first), count};
}

} // namespace

std::wstring applicationTitle() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return L"";
        }
        if (length < name.size()) {
            return std::filesystem::path(std::wstring(name.data(), length)).stem().native();
        }
        name.resize(name.size() * 2);
    }
}

TForm1::TForm1(Desktop& desktop)
    : desktop_(desktop)
    , flow_(*this, common::systemRegionalSettings()) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    registerWindowClass(instance, windowProc);
    registerMemoClass(instance);
    const HWND hwnd =
        ::CreateWindowExW(0, kClassName, L"Form1", WS_OVERLAPPEDWINDOW, kWindow.left, kWindow.top,
                          kWindow.width, kWindow.height, nullptr, nullptr, instance, this);
    if (creationFailure_) {
        std::rethrow_exception(creationFailure_);
    }
    if (hwnd == nullptr) {
        throw lastSystemError("CreateWindowExW");
    }
}

TForm1::~TForm1() {
    if (hwnd_ != nullptr) {
        ::DestroyWindow(hwnd_);
    }
}

LRESULT CALLBACK TForm1::windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    TForm1* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, w, l);
    }
    // No exception may unwind through the window system.
    try {
        return self->onMessage(message, w, l);
    } catch (const std::exception& failure) {
        if (message == WM_CREATE) {
            self->creationFailure_ = std::current_exception();
            return -1;
        }
        self->flow_.showFailure(failure);
        return 0;
    }
}

LRESULT TForm1::onMessage(UINT message, WPARAM w, LPARAM l) {
    const HWND hwnd = hwnd_;
    switch (message) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_COMMAND:
        // Only the buttons' clicks; Enter's IDOK (1) and the edits' notices go no further.
        if (l != 0 && HIWORD(w) == BN_CLICKED) {
            onCommand(LOWORD(w));
        }
        return 0;
    case kEdit1Clicked:
        flow_.run([this] { Edit1Click(); });
        return 0;
    case WM_DROPFILES:
        flow_.run([this, w] { Form1DropFiles(reinterpret_cast<HDROP>(w)); });
        return 0;
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(l) == Edit1) {
            return onEdit1Colour(reinterpret_cast<HDC>(w));
        }
        break;
    case WM_NEXTDLGCTL:
        // Only dialogs act on it by themselves; the multi-line edit sends it for Tab.
        ::SetFocus(LOWORD(l) ? reinterpret_cast<HWND>(w)
                             : ::GetNextDlgTabItem(hwnd, ::GetFocus(), w != 0));
        return 0;
    case WM_SETTINGCHANGE:
        // The regional settings are read at start, as the Qt window reads them, and again
        // whenever the user changes a setting while the window is open, as the platform's
        // run-time library does.
        flow_.useRegionalSettings(common::systemRegionalSettings());
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(l);
        ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        layout(HIWORD(w));
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        Edit1 = mmLinhas = Button2 = Button1 = nullptr;
        break;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, message, w, l);
}

void TForm1::onCreate() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    for (const ControlDesign& design : kControls) {
        if (!::CreateWindowExW(design.exStyle, design.className, design.text,
                               WS_CHILD | WS_VISIBLE | design.style, 0, 0, 0, 0, hwnd_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance,
                               nullptr)) {
            throw lastSystemError("CreateWindowExW");
        }
    }
    Edit1 = ::GetDlgItem(hwnd_, kEdit1);
    mmLinhas = ::GetDlgItem(hwnd_, kMmLinhas);
    Button2 = ::GetDlgItem(hwnd_, kButton2);
    Button1 = ::GetDlgItem(hwnd_, kButton1);
    // A listing must never be cut; the memo applies no limit, but says it has none.
    ::SendMessageW(mmLinhas, EM_SETLIMITTEXT, 0, 0);
    if (!::SetWindowSubclass(Edit1, edit1Proc, 1, 0)) {
        throw lastSystemError("SetWindowSubclass");
    }
    // Files dropped on the controls come here too: the shell hands a drop to the nearest
    // window up the parent chain that takes files.
    ::DragAcceptFiles(hwnd_, TRUE);
    // No WM_DPICHANGED comes at creation: a window born on a scaled monitor is sized here.
    const UINT dpi = dpiOf(hwnd_);
    layout(dpi);
    if (dpi != kDesignDpi) {
        ::SetWindowPos(hwnd_, nullptr, 0, 0, scaled(kWindow.width, dpi),
                       scaled(kWindow.height, dpi), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placeOnScreen();
}

void TForm1::placeOnScreen() {
    // A window partly off the screen hides its scroll bar or buttons: on a screen too small
    // for the designed place (or a scaled window) it moves just enough to fit.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT outer{};
    if (!::GetMonitorInfoW(::MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !::GetWindowRect(hwnd_, &outer)) {
        return; // no screen to fit: the designed place stands
    }
    const RECT& work = monitor.rcWork;
    const common::ScreenPoint place = common::placeInWorkArea(
        {kWindow.left, kWindow.top}, outer.right - outer.left, outer.bottom - outer.top,
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
    if (place.x != outer.left || place.y != outer.top) {
        ::SetWindowPos(hwnd_, nullptr, place.x, place.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::layout(UINT dpi) {
    // A negative height asks for the character height, as a pixel size does.
    UniqueFont font(::CreateFontW(-scaled(kFontPixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                  FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Lucida Console"));
    for (const ControlDesign& design : kControls) {
        const HWND control = ::GetDlgItem(hwnd_, design.id);
        ::SetWindowPos(control, nullptr, scaled(design.place.left, dpi),
                       scaled(design.place.top, dpi), scaled(design.place.width, dpi),
                       scaled(design.place.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    // The old font goes only now that no control uses it.
    font_ = std::move(font);
}

void TForm1::onCommand(int id) {
    switch (id) {
    case kButton2:
        flow_.run([this] { Button2Click(); });
        break;
    case kButton1:
        flow_.run([this] { Button1Click(); });
        break;
    default:
        break;
    }
}

void TForm1::Edit1Click() {
    flow_.chooseAndList();
}

void TForm1::Form1DropFiles(HDROP drop) {
    const DroppedFiles files = droppedFiles(drop);
    flow_.listFirst(utf16(files.first), files.count);
}

void TForm1::listAtStart(const std::vector<std::wstring>& fileNames) {
    if (fileNames.empty()) {
        return;
    }
    flow_.listFirst(utf16(fileNames.front()), fileNames.size());
}

void TForm1::Button2Click() {
    flow_.saveListing();
}

void TForm1::Button1Click() {
    flow_.openNamedFile();
}

LRESULT TForm1::onEdit1Colour(HDC dc) {
    ::SetTextColor(dc, edit1Black_ ? kBlack : kSilver);
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
}

std::optional<std::u16string> TForm1::chooseFile(common::Form1Dialog dialog) {
    FileDialog& shown = dialog == common::Form1Dialog::arFile ? arFile : sdFile;
    if (!desktop_.execute(shown, hwnd_)) {
        return std::nullopt;
    }
    return std::u16string(utf16(shown.fileName));
}

void TForm1::showError(std::u16string_view text) {
    desktop_.showError(applicationTitle(), std::wstring(wide(text)), hwnd_);
}

void TForm1::showNote(std::u16string_view text) {
    desktop_.showInformation(applicationTitle(), std::wstring(wide(text)), hwnd_);
}

std::u16string TForm1::fileName() const {
    return std::u16string(utf16(windowText(Edit1)));
}

void TForm1::showFileName(std::u16string_view name) {
    ::SetWindowTextW(Edit1, std::wstring(wide(name)).c_str());
    edit1Black_ = true;
    ::InvalidateRect(Edit1, nullptr, TRUE);
}

std::filesystem::path TForm1::systemPath(std::u16string_view name) const {
    return std::wstring(wide(name));
}

void TForm1::clearListing() {
    ::SetWindowTextW(mmLinhas, L"");
}

void TForm1::fillListing(const std::function<void(returnfile::Listing&)>& list) {
    listIntoMemo(mmLinhas, list);
}

void TForm1::saveListing(std::u16string_view target) {
    saveMemo(mmLinhas, std::wstring(wide(target)));
}

void TForm1::whileBusy(const std::function<void()>& work) {
    const BusyCursor busy;
    work();
}

void TForm1::openFile(std::u16string_view name) {
    desktop_.openFile(std::wstring(wide(name)), hwnd_);
}

} // namespace win32
