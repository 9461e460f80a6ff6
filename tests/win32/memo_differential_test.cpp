// The memo beside the system's own multi-line edit control, both fed the same text, keys,
// characters, clicks at the same pixels and messages, from a table of sequences and from
// seeded random ones: text, selection, line messages, scroll position, modified flag and
// clipboard must agree after every step. The differences the memo keeps on purpose are
// declared here by name, each with what it lets differ; the ones other work still has to
// close are listed as pending, with why. Where wine's edit control, the one compared under
// wine, parts from the standard control by faults of its own, the random sequences over
// wrapped text let it through by name and tell each on the output.
#include "clipboard_text.h"
#include "memo_control.h"
#include "shown_menu.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 150;

constexpr BYTE kCtrl = VK_CONTROL;
constexpr BYTE kShift = VK_SHIFT;

// One thing done to a control.
struct Step {
    enum Kind {
        SetText,
        Key,
        Chars,
        Click,
        DoubleClick,
        Drag,
        Message,
        SelectOutsideCrLf,
        OwnFormatRect
    };
    Kind kind = Message;
    WPARAM key = 0;
    std::vector<BYTE> held;
    std::wstring text;
    POINT at{}; // a character cell (column, row) of the text area
    POINT to{};
    bool shift = false;
    // A click in the partly shown row below the whole ones, at column `at.x`.
    bool belowWholeRows = false;
    UINT message = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    std::string name;
};

std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[8] = {};
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

Step setText(std::wstring text) {
    Step step;
    step.kind = Step::SetText;
    step.name = "WM_SETTEXT \"" + narrow(text) + "\"";
    step.text = std::move(text);
    return step;
}

Step press(WPARAM key, std::vector<BYTE> held = {}) {
    Step step;
    step.kind = Step::Key;
    step.key = key;
    step.name = "key " + std::to_string(key);
    for (const BYTE modifier : held) {
        step.name += modifier == VK_CONTROL ? "+Ctrl" : modifier == VK_SHIFT ? "+Shift" : "+?";
    }
    step.held = std::move(held);
    return step;
}

Step chars(std::wstring text) {
    Step step;
    step.kind = Step::Chars;
    step.name = "WM_CHAR \"" + narrow(text) + "\"";
    step.text = std::move(text);
    return step;
}

Step clickBelowWholeRows(LONG column) {
    Step step;
    step.kind = Step::Click;
    step.at = POINT{column, 0};
    step.belowWholeRows = true;
    step.name = "click " + std::to_string(column) + " in the partly shown row";
    return step;
}

Step click(LONG column, LONG row, bool shift = false) {
    Step step;
    step.kind = Step::Click;
    step.at = POINT{column, row};
    step.shift = shift;
    step.name = std::string(shift ? "shift+" : "") + "click " + std::to_string(column) + "," +
                std::to_string(row);
    return step;
}

Step doubleClick(LONG column, LONG row) {
    Step step;
    step.kind = Step::DoubleClick;
    step.at = POINT{column, row};
    step.name = "double click " + std::to_string(column) + "," + std::to_string(row);
    return step;
}

Step drag(POINT from, POINT to) {
    Step step;
    step.kind = Step::Drag;
    step.at = from;
    step.to = to;
    step.name = "drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                std::to_string(to.x) + "," + std::to_string(to.y);
    return step;
}

Step message(UINT id, WPARAM w = 0, LPARAM l = 0, const char* name = "message") {
    Step step;
    step.kind = Step::Message;
    step.message = id;
    step.w = w;
    step.l = l;
    step.name = std::string(name) + " " + std::to_string(static_cast<long long>(w)) + " " +
                std::to_string(static_cast<long long>(l));
    return step;
}

Step setSel(int start, int end) {
    return message(EM_SETSEL, static_cast<WPARAM>(start), end, "EM_SETSEL");
}

// EM_SETSEL with each end moved off the middle of a CR LF, where an edit control can put it
// and the memo, holding lines, cannot (declared: line ends are CR LF, a unit).
Step selectOutsideCrLf(int start, int end) {
    Step step = message(EM_SETSEL, static_cast<WPARAM>(start), end, "EM_SETSEL off CR LF");
    step.kind = Step::SelectOutsideCrLf;
    return step;
}

// EM_REPLACESEL's text lives as long as the step.
Step replaceSel(std::wstring text) {
    Step step = message(EM_REPLACESEL, TRUE, 0, "EM_REPLACESEL");
    step.name += " \"" + narrow(text) + "\"";
    step.text = std::move(text);
    return step;
}

// The font set once more, which puts each control's own formatting rectangle back in place
// of the one the test gave both.
Step ownFormatRect() {
    Step step;
    step.kind = Step::OwnFormatRect;
    step.name = "WM_SETFONT";
    return step;
}

// What is compared after each step.
struct Seen {
    std::wstring text;
    DWORD start = 0;
    DWORD end = 0;
    LRESULT lineCount = 0;
    LRESULT startLine = 0;
    LRESULT caretLineIndex = 0;
    LRESULT caretLineLength = 0;
    // EM_LINELENGTH(-1) as documented: the unselected characters of the selection's lines.
    LRESULT documentedLineLength = 0;
    LRESULT firstVisible = 0;
    RECT formatRect{};
    LRESULT modified = 0;
    std::wstring clipboard;
    LRESULT caretLine = 0; // not compared: the line messages above tell it
};

// The parts of Seen a declared or pending difference may let differ.
constexpr unsigned kText = 1; // the modified flag with it
constexpr unsigned kSelection = 2;
constexpr unsigned kLineMessages = 4;
constexpr unsigned kScroll = 8;
constexpr unsigned kClipboard = 16;

unsigned differing(const Seen& a, const Seen& b) {
    unsigned parts = 0;
    parts |= a.text != b.text ? kText : 0;
    parts |= a.start != b.start || a.end != b.end ? kSelection : 0;
    // EM_LINELENGTH(-1) of a selection must be the documented count on the memo's side (`a`);
    // wine's edit control counts it from the selection's anchor when the selection runs
    // backwards, beyond the lines' lengths (declared in LineLengthOfASelectionMadeBackwards).
    const bool selected = a.start != a.end || b.start != b.end;
    const bool lengthDiffers = selected ? a.caretLineLength != a.documentedLineLength
                                        : a.caretLineLength != b.caretLineLength;
    parts |= a.lineCount != b.lineCount || a.startLine != b.startLine ||
                     a.caretLineIndex != b.caretLineIndex || lengthDiffers
                 ? kLineMessages
                 : 0;
    parts |= a.firstVisible != b.firstVisible || !::EqualRect(&a.formatRect, &b.formatRect)
                 ? kScroll
                 : 0;
    parts |= a.modified != b.modified ? kText : 0;
    parts |= a.clipboard != b.clipboard ? kClipboard : 0;
    return parts;
}

std::string describe(const Seen& seen) {
    std::ostringstream out;
    out << "text \"" << narrow(seen.text) << "\" sel " << seen.start << "-" << seen.end << " lines "
        << seen.lineCount << " startLine " << seen.startLine << " caretLineIndex "
        << seen.caretLineIndex << " caretLineLength " << seen.caretLineLength << " top "
        << seen.firstVisible << " rect " << seen.formatRect.left << "," << seen.formatRect.top
        << "-" << seen.formatRect.right << "," << seen.formatRect.bottom << " modified "
        << seen.modified << " clipboard \"" << narrow(seen.clipboard) << "\"";
    return out.str();
}

// The clipboard's text, read again only when it changed: reading it under wine goes through
// the X server and costs more than a step.
std::wstring clipboardText() {
    static DWORD readAt = 0;
    static std::wstring read;
    const DWORD now = ::GetClipboardSequenceNumber();
    if (now != readAt || now == 0) {
        read = win32_test::clipboardText();
        readAt = now;
    }
    return read;
}

void setClipboard(const std::wstring& held) {
    win32_test::putOnClipboard(held);
}

// Every message waiting, translated and dispatched as a plain (not a dialog's) loop does.
void pump() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// The memo and a standard edit control of the same size, font and formatting rectangle, in
// a window of their own.
class MemoDifferentialTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        win32::registerMemoClass(instance);
        WNDCLASSW host{};
        host.lpfnWndProc = ::DefWindowProcW;
        host.hInstance = instance;
        host.lpszClassName = L"MemoDifferentialHost";
        ::RegisterClassW(&host);
    }

    void SetUp() override {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        host_ =
            ::CreateWindowExW(0, L"MemoDifferentialHost", L"", WS_OVERLAPPEDWINDOW, 0, 0,
                              2 * kWidth + 40, kHeight + 60, nullptr, nullptr, instance, nullptr);
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
        memo_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, win32::kMemoClassName, L"", style, 0, 0, kWidth,
                                  kHeight, host_, nullptr, instance, nullptr);
        edit_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, kWidth + 10, 0, kWidth,
                                  kHeight, host_, nullptr, instance, nullptr);
        // The window's own font and size.
        font_ = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              FIXED_PITCH | FF_MODERN, L"Lucida Console");
        for (const HWND control : {memo_, edit_}) {
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
            ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        }
        // Text drawn from the same place and wrapped at the same width: where each puts it
        // by default is a matter of metrics, compared elsewhere.
        RECT rect{};
        ::SendMessageW(edit_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        ::SendMessageW(memo_, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
        origin_ = POINT{rect.left, rect.top};
        const HDC dc = ::GetDC(memo_);
        const HGDIOBJ old = ::SelectObject(dc, font_);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, L"x", 1, &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(memo_, dc);
        cell_ = SIZE{size.cx, metrics.tmHeight};
        ::ShowWindow(host_, SW_SHOWNORMAL);
        ::SetForegroundWindow(host_);
        pump();
        setClipboard(L"");
    }

    void TearDown() override {
        ::DestroyWindow(host_);
        ::DeleteObject(font_);
        pump();
    }

    // A pixel a third into the character cell, as a user clicks on a character.
    LPARAM pixel(POINT cell) const {
        return MAKELPARAM(origin_.x + cell.x * cell_.cx + cell_.cx / 3,
                          origin_.y + cell.y * cell_.cy + cell_.cy / 2);
    }

    // Keys and characters go to the control itself: handing the focus from one control to
    // the other at every step costs more than the steps under wine, and neither needs it.
    void apply(const Step& step, HWND control) const {
        const auto send = [control](UINT id, WPARAM w, LPARAM l) {
            ::SendMessageW(control, id, w, l);
        };
        switch (step.kind) {
        case Step::SetText:
            ::SetWindowTextW(control, step.text.c_str());
            break;
        case Step::Key: {
            BYTE before[256] = {};
            ::GetKeyboardState(before);
            BYTE state[256] = {};
            std::copy(std::begin(before), std::end(before), std::begin(state));
            for (const BYTE modifier : step.held) {
                state[modifier] = 0x80;
            }
            ::SetKeyboardState(state);
            const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(step.key), MAPVK_VK_TO_VSC);
            ::PostMessageW(control, WM_KEYDOWN, step.key, 1 | (static_cast<LPARAM>(scan) << 16));
            pump();
            ::PostMessageW(control, WM_KEYUP, step.key,
                           1 | (static_cast<LPARAM>(scan) << 16) | (LPARAM{3} << 30));
            pump();
            ::SetKeyboardState(before);
            break;
        }
        case Step::Chars:
            for (const wchar_t c : step.text) {
                ::PostMessageW(control, WM_CHAR, c, 1);
                pump();
            }
            break;
        case Step::Click: {
            const WPARAM keys = step.shift ? MK_SHIFT : 0;
            LPARAM at = pixel(step.at);
            if (step.belowWholeRows) {
                // The edit control's formatting rectangle ends with its last whole row.
                RECT rect{};
                ::SendMessageW(edit_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
                RECT client{};
                ::GetClientRect(control, &client);
                EXPECT_LT(rect.bottom, client.bottom) << "no row is partly shown";
                at = MAKELPARAM(GET_X_LPARAM(at), rect.bottom);
            }
            send(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
            send(WM_LBUTTONUP, keys, at);
            break;
        }
        case Step::DoubleClick:
            send(WM_LBUTTONDOWN, MK_LBUTTON, pixel(step.at));
            send(WM_LBUTTONUP, 0, pixel(step.at));
            send(WM_LBUTTONDBLCLK, MK_LBUTTON, pixel(step.at));
            send(WM_LBUTTONUP, 0, pixel(step.at));
            break;
        case Step::Drag:
            send(WM_LBUTTONDOWN, MK_LBUTTON, pixel(step.at));
            send(WM_MOUSEMOVE, MK_LBUTTON, pixel(step.to));
            send(WM_LBUTTONUP, 0, pixel(step.to));
            break;
        case Step::Message:
            send(step.message, step.w,
                 step.message == EM_REPLACESEL ? reinterpret_cast<LPARAM>(step.text.c_str())
                                               : step.l);
            break;
        case Step::OwnFormatRect:
            send(WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
            break;
        case Step::SelectOutsideCrLf: {
            const std::wstring shown = seen(control).text;
            const auto off = [&shown](long long at) {
                const bool inside = at > 0 && static_cast<std::size_t>(at) < shown.size() &&
                                    shown[static_cast<std::size_t>(at) - 1] == L'\r' &&
                                    shown[static_cast<std::size_t>(at)] == L'\n';
                return inside ? at - 1 : at;
            };
            send(EM_SETSEL, static_cast<WPARAM>(off(static_cast<long long>(step.w))),
                 static_cast<LPARAM>(off(step.l)));
            break;
        }
        }
        pump();
    }

    static Seen seen(HWND control) {
        Seen state;
        const auto length = static_cast<std::size_t>(::GetWindowTextLengthW(control));
        state.text.resize(length + 1);
        state.text.resize(static_cast<std::size_t>(
            ::GetWindowTextW(control, state.text.data(), static_cast<int>(length + 1))));
        ::SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&state.start),
                       reinterpret_cast<LPARAM>(&state.end));
        state.lineCount = ::SendMessageW(control, EM_GETLINECOUNT, 0, 0);
        state.startLine = ::SendMessageW(control, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
        state.caretLineIndex = ::SendMessageW(control, EM_LINEINDEX, static_cast<WPARAM>(-1), 0);
        state.caretLineLength = ::SendMessageW(control, EM_LINELENGTH, static_cast<WPARAM>(-1), 0);
        const auto lineIndex = [control](DWORD offset) {
            const LRESULT line = ::SendMessageW(control, EM_LINEFROMCHAR, offset, 0);
            return ::SendMessageW(control, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        };
        const LRESULT lastLine = lineIndex(state.end);
        state.documentedLineLength =
            (static_cast<LRESULT>(state.start) - lineIndex(state.start)) +
            (lastLine + ::SendMessageW(control, EM_LINELENGTH, static_cast<WPARAM>(lastLine), 0) -
             static_cast<LRESULT>(state.end));
        state.firstVisible = ::SendMessageW(control, EM_GETFIRSTVISIBLELINE, 0, 0);
        ::SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&state.formatRect));
        state.caretLine =
            ::SendMessageW(control, EM_LINEFROMCHAR, static_cast<WPARAM>(state.caretLineIndex), 0);
        state.modified = ::SendMessageW(control, EM_GETMODIFY, 0, 0);
        state.clipboard = clipboardText();
        return state;
    }

    // Runs `steps` on both controls from the same clipboard; gives, for each step, the parts
    // in which they differed, and a description of the first difference not in `allowed`.
    std::vector<unsigned> run(const std::vector<Step>& steps, unsigned allowed,
                              std::string& unexpected) const {
        std::vector<unsigned> parts;
        std::string done;
        for (const Step& step : steps) {
            const std::wstring before = clipboardText();
            const DWORD unchanged = ::GetClipboardSequenceNumber();
            apply(step, memo_);
            const Seen memo = seen(memo_);
            if (::GetClipboardSequenceNumber() != unchanged) {
                setClipboard(before);
            }
            apply(step, edit_);
            const Seen edit = seen(edit_);
            done += "  " + step.name + "\n";
            const unsigned differ = differing(memo, edit);
            parts.push_back(differ);
            if ((differ & ~allowed) != 0 && unexpected.empty()) {
                unexpected =
                    "after\n" + done + "memo: " + describe(memo) + "\nedit: " + describe(edit);
            }
        }
        return parts;
    }

    // Runs random `steps` as run() does, letting through only what wine's edit control does
    // against the standard control's documented behaviour, each told on the output: where a
    // difference comes with lines it wraps otherwise, the rest of the sequence is not
    // compared; where it moves the caret otherwise, it is given the memo's selection and
    // scroll position and the sequence goes on.
    std::size_t runRandom(const std::vector<Step>& steps, unsigned seed,
                          std::string& unexpected) const {
        Seen memoBefore = seen(memo_);
        std::string done;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const Step& step = steps[k];
            const std::wstring before = clipboardText();
            const DWORD unchanged = ::GetClipboardSequenceNumber();
            apply(step, memo_);
            const Seen memo = seen(memo_);
            if (::GetClipboardSequenceNumber() != unchanged) {
                setClipboard(before);
            }
            apply(step, edit_);
            const Seen edit = seen(edit_);
            done += "  " + step.name + "\n";
            const auto declared = [&](const std::string& why) {
                std::cout << "[ DECLARED ] seed " << seed << ", step " << k << " ("
                          << step.name.substr(0, 40) << "): " << why << "\n";
            };
            if (differing(memo, edit) != 0) {
                if (const std::string why = wineWrapsOtherwise(); !why.empty()) {
                    declared(why + "; the rest is not compared");
                    return steps.size();
                }
                const char* why = wineMovesOtherwise(step, memoBefore, memo, edit);
                if (why == nullptr) {
                    unexpected =
                        "after\n" + done + "memo: " + describe(memo) + "\nedit: " + describe(edit);
                    return k;
                }
                declared(why);
                alignEditControl(memoBefore, memo);
            }
            memoBefore = memo;
        }
        return steps.size();
    }

    // The offsets at which the visual lines of `control` start.
    static std::vector<LRESULT> lineStarts(HWND control) {
        const LRESULT count = ::SendMessageW(control, EM_GETLINECOUNT, 0, 0);
        std::vector<LRESULT> starts;
        for (LRESULT line = 0; line < count; ++line) {
            starts.push_back(::SendMessageW(control, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        }
        return starts;
    }

    // Why the edit control's visual lines differ from the memo's, where wine's edit control
    // parts from the documented default word wrap, which breaks a line at a space and so
    // fills each as far as it fits: wine's looks for a break only before a guess of its own,
    // and so may wrap before a word that fits, and it also breaks where Unicode's line
    // breaking allows, as after "/" or "-" before a letter. "" when they wrap alike, and
    // when the difference is none of these (the memo's, then).
    std::string wineWrapsOtherwise() const {
        const std::vector<LRESULT> memo = lineStarts(memo_);
        const std::vector<LRESULT> edit = lineStarts(edit_);
        if (memo == edit) {
            return {};
        }
        std::size_t k = 0;
        while (k < memo.size() && k < edit.size() && memo[k] == edit[k]) {
            ++k;
        }
        const std::wstring text = seen(edit_).text;
        const auto start = static_cast<std::size_t>(memo[k - 1]);
        std::size_t lineEnd = text.find(L"\r\n", start);
        lineEnd = lineEnd == std::wstring::npos ? text.size() : lineEnd;
        const std::size_t memoEnd =
            k < memo.size() ? std::min(static_cast<std::size_t>(memo[k]), lineEnd) : lineEnd;
        const std::size_t editEnd =
            k < edit.size() ? std::min(static_cast<std::size_t>(edit[k]), lineEnd) : lineEnd;
        if (editEnd < memoEnd) {
            RECT rect{};
            ::SendMessageW(edit_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
            const HDC dc = ::GetDC(edit_);
            const HGDIOBJ old = ::SelectObject(dc, font_);
            SIZE size{};
            ::GetTextExtentPoint32W(dc, text.data() + start, static_cast<int>(memoEnd - start),
                                    &size);
            ::SelectObject(dc, old);
            ::ReleaseDC(edit_, dc);
            if (size.cx <= rect.right - rect.left) {
                return "wine's edit control wraps visual line " + std::to_string(k - 1) +
                       " before a word that fits";
            }
        } else if (editEnd > start && editEnd < lineEnd &&
                   std::wstring_view(L"/-|").find(text[editEnd - 1]) != std::wstring_view::npos &&
                   text[editEnd] != L' ') {
            return "wine's edit control breaks visual line " + std::to_string(k - 1) + " after \"" +
                   narrow(text.substr(editEnd - 1, 1)) + "\", not at a space";
        }
        return {};
    }

    // Why the edit control's caret went elsewhere than the memo's, where wine's edit control
    // parts from the standard control by a fault of its own; nullptr for any other
    // difference.
    const char* wineMovesOtherwise(const Step& step, const Seen& before, const Seen& memo,
                                   const Seen& edit) const {
        if (step.kind != Step::Key) {
            return nullptr;
        }
        const bool control =
            std::find(step.held.begin(), step.held.end(), kCtrl) != step.held.end();
        const LRESULT last = edit.lineCount - 1;
        if ((step.key == VK_LEFT || step.key == VK_RIGHT) && control &&
            punctuationJoinedBetween(memo, edit)) {
            return "Ctrl+arrow by a word with punctuation in or beside it: wine's edit control "
                   "goes by Unicode's line breaks, which join such a character to the spaces "
                   "before it, where the standard control's words end only at spaces";
        }
        if ((step.key == VK_HOME || step.key == VK_END) && !control &&
            before.caretLine <= before.firstVisible && edit.caretLine == last &&
            memo.caretLine != last) {
            return "Home or End with the caret drawn above the view: wine's edit control reads "
                   "the caret's negative y as unsigned and goes to the last line";
        }
        // A line out of view has no glyphs at hand in wine's edit control, which then puts a
        // caret paged onto it at its start whatever its x.
        if (step.key == VK_PRIOR && before.firstVisible > 0 && edit.start == 0 &&
            edit.caretLine == 0 && memo.caretLine == 0) {
            return "Page Up onto the first line, out of view: wine's edit control puts the caret "
                   "at its start, not at its x";
        }
        const LRESULT rows = pageRows();
        if (step.key == VK_NEXT && before.firstVisible + rows <= last && edit.caretLine == last &&
            memo.caretLine == last &&
            (edit.end == static_cast<DWORD>(edit.caretLineIndex) ||
             edit.start == static_cast<DWORD>(edit.caretLineIndex))) {
            return "Page Down onto the last line, out of view: wine's edit control puts the "
                   "caret at its start, not at its x";
        }
        return nullptr;
    }

    // Whether the two carets differ (with the selections' other ends alike), within one visual
    // line, over characters or before one of which one is neither letter, digit nor space:
    // " ,6" or "/x".
    static bool punctuationJoinedBetween(const Seen& memo, const Seen& edit) {
        if (memo.caretLine != edit.caretLine || memo.caretLineIndex != edit.caretLineIndex) {
            return false;
        }
        DWORD from = 0;
        DWORD to = 0;
        if (memo.start == memo.end && edit.start == edit.end) {
            from = std::min(memo.start, edit.start);
            to = std::max(memo.start, edit.start);
        } else if (memo.start == edit.start) {
            from = std::min(memo.end, edit.end);
            to = std::max(memo.end, edit.end);
        } else if (memo.end == edit.end) {
            from = std::min(memo.start, edit.start);
            to = std::max(memo.start, edit.start);
        } else {
            return false;
        }
        // With the character after: wine takes " ," for the spaces of one word.
        const std::wstring between = memo.text.substr(from, to - from);
        const std::wstring beside = memo.text.substr(from, to - from + 1);
        return between.find_first_of(L"\r\n") == std::wstring::npos &&
               std::any_of(beside.begin(), beside.end(),
                           [](wchar_t c) { return c != L' ' && c != L'\r' && !std::iswalnum(c); });
    }

    // Rows of text the controls show whole.
    LRESULT pageRows() const {
        RECT rect{};
        ::SendMessageW(edit_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return (rect.bottom - rect.top) / cell_.cy;
    }

    // The edit control given the memo's selection, its caret where the memo's is, and scroll
    // position. The caret is the end of the memo's selection that the step moved.
    void alignEditControl(const Seen& before, const Seen& memo) const {
        const bool startStayed = memo.start == before.start || memo.start == before.end;
        const DWORD anchor = startStayed ? memo.start : memo.end;
        const DWORD caret = startStayed ? memo.end : memo.start;
        ::SendMessageW(edit_, EM_SETSEL, anchor, static_cast<LPARAM>(caret));
        const LRESULT top = ::SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
        ::SendMessageW(edit_, EM_LINESCROLL, 0, memo.firstVisible - top);
        pump();
    }

    HWND host_ = nullptr;
    HWND memo_ = nullptr;
    HWND edit_ = nullptr;
    HFONT font_ = nullptr;
    POINT origin_{};
    SIZE cell_{};
};

// A sequence and what may differ in it: nothing, a declared difference of the memo's, or one
// still pending elsewhere.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
    unsigned allowed = 0;
    const char* why = nullptr; // the declared or pending difference
    bool pending = false;
};

const std::wstring kLines = L"um dois tres\r\nquatro cinco\r\n\r\nseis";

// Lines "1" to "100".
const std::wstring kHundredLines = [] {
    std::wstring text;
    for (int line = 1; line <= 100; ++line) {
        text += (line > 1 ? L"\r\n" : L"") + std::to_wstring(line);
    }
    return text;
}();

std::vector<Sequence> sequences() {
    return {
        {"TypingAndEnter",
         {setText(L""), chars(L"abc"), press(VK_RETURN), chars(L"def"), press(VK_RETURN),
          press(VK_RETURN, {kCtrl}), chars(L"g")}},
        {"BackspaceAndDeleteAcrossLineEnds",
         {setText(kLines), setSel(14, 14), press(VK_BACK), press(VK_DELETE), setSel(0, 0),
          press(VK_DELETE), press(VK_BACK), setSel(2, 6), press(VK_BACK), setSel(1, 4),
          press(VK_DELETE)}},
        {"ArrowsHomeAndEnd",
         {setText(kLines), setSel(1, 1), press(VK_RIGHT, {kShift}), press(VK_RIGHT, {kShift}),
          press(VK_DOWN), press(VK_END), press(VK_HOME, {kShift}), press(VK_LEFT, {kShift}),
          press(VK_UP, {kShift}), press(VK_END, {kCtrl}), press(VK_HOME, {kCtrl, kShift}),
          press(VK_RIGHT, {kShift}), click(3, 3), press(VK_UP), press(VK_RIGHT)}},
        {"WordsByCtrlArrows",
         {setText(kLines), setSel(0, 0), press(VK_RIGHT, {kCtrl}), press(VK_RIGHT, {kCtrl}),
          press(VK_RIGHT, {kCtrl, kShift}), press(VK_RIGHT, {kCtrl}), press(VK_LEFT, {kCtrl}),
          press(VK_LEFT, {kCtrl, kShift}), press(VK_LEFT, {kCtrl})}},
        {"ClipboardByKeys",
         {setText(kLines), setSel(0, 3), press('C', {kCtrl}), press(VK_END), press('V', {kCtrl}),
          press('X', {kCtrl}), setSel(3, 8), press('X', {kCtrl}), press(VK_END, {kCtrl}),
          press('V', {kCtrl}), press(VK_INSERT, {kShift}), setSel(0, 5), press(VK_INSERT, {kCtrl}),
          press(VK_DELETE, {kShift})}},
        {"DeleteWithCtrlOrShift",
         {setText(kLines), setSel(3, 3), press(VK_DELETE, {kCtrl}), setSel(8, 8),
          press(VK_DELETE, {kShift}), press(VK_DELETE, {kCtrl, kShift}), setSel(0, 2),
          press(VK_DELETE, {kCtrl}), setSel(1, 3), press(VK_DELETE, {kCtrl, kShift}), setSel(4, 4),
          press(VK_DELETE, {kCtrl}), press(VK_DELETE, {kCtrl})}},
        {"CtrlDeleteOnAWrappedLine",
         {setText(std::wstring(40, L'x') + L" palavra palavra palavra palavra palavra palavra "
                                           L"palavra palavra palavra palavra palavra fim"),
          setSel(3, 3), press(VK_DELETE, {kCtrl}), press(VK_DELETE, {kCtrl}), press(VK_END),
          press(VK_DELETE, {kCtrl})}},
        {"ClickInThePartlyShownRow",
         {setText(
              L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n"
              L"16\r\n17\r\n18\r\n19\r\n20"),
          setSel(0, 0), clickBelowWholeRows(1), press(VK_RIGHT)}},
        {"ClicksShiftClicksAndDrags",
         {setText(kLines), click(4, 0), click(2, 1, true), click(30, 0), click(1, 3), click(30, 8),
          drag(POINT{1, 0}, POINT{3, 1}), drag(POINT{5, 1}, POINT{0, 0})}},
        {"MessagesAsAProgramSendsThem",
         {setText(kLines), setSel(3, 7), replaceSel(L"DOIS"), setSel(-1, 0), setSel(0, -1),
          message(WM_COPY, 0, 0, "WM_COPY"), setSel(5, 9), message(WM_CUT, 0, 0, "WM_CUT"),
          setSel(0, 0), message(WM_PASTE, 0, 0, "WM_PASTE"), setSel(2, 4),
          message(WM_CLEAR, 0, 0, "WM_CLEAR"), replaceSel(L""), setSel(100, 1),
          replaceSel(L"fim\r\n"), message(EM_SETMODIFY, FALSE, 0, "EM_SETMODIFY")}},
        {"PostedControlCharacters",
         {setText(kLines), setSel(5, 5), chars(L"\b\b"), chars(L"\r"), chars(L"\t"), setSel(0, 2),
          chars(L"\x03"), setSel(20, 20), chars(L"\x16"), setSel(0, 3), chars(L"\x18"),
          chars(L"\x01\x1b\x7f")}},
        {"ReadOnly",
         {setText(kLines), message(EM_SETREADONLY, TRUE, 0, "EM_SETREADONLY"), setSel(2, 2),
          chars(L"x"), press(VK_BACK), press(VK_DELETE), press(VK_RETURN), setSel(0, 3),
          press('X', {kCtrl}), chars(L"\x18"), message(WM_CUT, 0, 0, "WM_CUT"), press('V', {kCtrl}),
          replaceSel(L"programa"), message(EM_SETREADONLY, FALSE, 0, "EM_SETREADONLY"),
          chars(L"y")}},
        {"DoubleClickTakesTheSpaceAfterAWord",
         {setText(kLines), doubleClick(4, 0), doubleClick(8, 1)}},
        {"ArrowsFromASelectionMoveFromTheCaret",
         {setText(kLines), setSel(7, 3), press(VK_LEFT), setSel(3, 7), press(VK_RIGHT),
          setSel(16, 3), press(VK_DOWN), setSel(2, 5), press(VK_UP)}},
        {"EndOnAWordLongerThanTheMemo",
         {setText(std::wstring(200, L'x') + L"\r\nfim"), setSel(0, 0), press(VK_END),
          press(VK_END)}},
        {"AWordStaysOnItsLineOnlyWithTheSpaceAfterIt",
         {setText(std::wstring(20, L'a') + L" " + std::wstring(20, L'b') + L" cc"), setSel(0, 0),
          press(VK_END), press(VK_DOWN), press(VK_END), click(3, 1)}},
        // Words end only at spaces, as the default word break has them: a date, an amount and a
        // separator between spaces are each a word. A double click takes the word of the
        // character before the caret its press put: on the left of "|", the number before it.
        {"ADoubleClickTakesADateOrAnAmountWhole",
         {setText(L"7919 | 15/01/2017 | 12,37 pago"), doubleClick(9, 0), doubleClick(22, 0),
          doubleClick(5, 0), doubleClick(6, 0), doubleClick(0, 0), setText(L"valor 1.234,56 pago"),
          doubleClick(9, 0)}},
        {"CtrlArrowsSkipADateOrAnAmountWhole",
         {setText(L"7919 | 15/01/2017 | 12,37 pago"), setSel(0, 0), press(VK_RIGHT, {kCtrl}),
          press(VK_RIGHT, {kCtrl}), press(VK_RIGHT, {kCtrl}), press(VK_RIGHT, {kCtrl}),
          press(VK_RIGHT, {kCtrl, kShift}), press(VK_LEFT, {kCtrl}), press(VK_LEFT, {kCtrl}),
          press(VK_LEFT, {kCtrl, kShift})}},
        {"PageDownAndUp",
         {setText(std::wstring(L"linha\r\n") + std::wstring(L"linha\r\n") +
                  L"a\r\nb\r\nc\r\nd\r\n"
                  L"e\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl\r\nm\r\nn\r\no\r\np\r\nq\r\nr\r\ns"),
          setSel(0, 0), press(VK_NEXT), press(VK_NEXT), press(VK_PRIOR)}},
        // Declared: what the memo keeps on purpose.
        {"UndoTwiceUndoesTwoSteps",
         {setText(L"um"), setSel(2, 2), chars(L"abc"), press('Z', {kCtrl}), press('Z', {kCtrl})},
         kText | kSelection | kLineMessages,
         "multi-level undo with redo: a second undo goes a step further back, where an edit "
         "control's undoes its own undo"},
        {"CtrlBackspaceDeletesAWord",
         {setText(L"valor 15/01/2017 pago"), setSel(16, 16), press(VK_BACK, {kCtrl}),
          press(VK_BACK, {kCtrl})},
         kText | kSelection | kLineMessages,
         "Ctrl+Backspace deletes the word before the caret, as Ctrl+Delete deletes forward, "
         "where the standard control types a DEL character into the text (wine's does nothing)"},
        // wine's edit control goes by Unicode's line breaks, which join a "," or "/" to the
        // spaces before it; the standard control's default breaks at spaces only.
        {"CtrlArrowsStopAtPunctuationBetweenSpaces",
         {setText(L"g , h / i"), setSel(0, 0), press(VK_RIGHT, {kCtrl}), setSel(0, 0),
          press(VK_RIGHT, {kCtrl}), press(VK_RIGHT, {kCtrl}), setSel(9, 9), press(VK_LEFT, {kCtrl}),
          press(VK_LEFT, {kCtrl})},
         kSelection,
         "Ctrl+arrows stop at a \",\" or \"/\" between spaces, a word of its own for the standard "
         "control's default word break, where wine's edit control goes by Unicode's line breaks"},
        // EM_LINELENGTH(-1) gives "the number of unselected characters on lines containing
        // selected characters", whichever way the selection was made; checked on the memo's
        // side, as wine's edit control counts otherwise for a selection made backwards.
        {"LineLengthOfASelectionMadeBackwards",
         {setText(L"um dois\r\ntres\r\n\r\nquatro"), setSel(3, 12), setSel(12, 3), setSel(20, 1),
          setSel(2, 2)},
         0,
         "EM_LINELENGTH(-1) of a selection made backwards is the documented count, where wine's "
         "edit control counts from the selection's anchor"},
        {"UndoRestoresTheSelection",
         {setText(kLines), setSel(7, 3), chars(L"x"), press('Z', {kCtrl}), setSel(0, 0),
          press(VK_DELETE), message(EM_UNDO, 0, 0, "EM_UNDO")},
         kSelection | kLineMessages,
         "undo restores the selection as it was, where an edit control selects what it put "
         "back"},
        {"UndoOfABackspaceBurst",
         {setText(kLines), setSel(7, 7), press(VK_BACK), press(VK_BACK), press(VK_BACK),
          press('Z', {kCtrl})},
         kSelection | kLineMessages,
         "undo restores the selection as it was: the caret where the Backspaces started, where "
         "an edit control selects the characters it put back (both undo the burst whole)"},
        // Both join a Delete and a Backspace around typed text into one step, where they
        // meet, whatever order the characters were typed in.
        {"UndoOfADeletionBesideTypedText",
         {setText(L"ab\r\ncd"), setSel(5, 5), chars(L"x"), press(VK_DELETE), press(VK_BACK),
          press('Z', {kCtrl})},
         kSelection | kLineMessages,
         "undo restores the selection as it was: the caret where the deletions started, where "
         "an edit control selects the characters it put back"},
        {"LineEndsBecomeCrLf",
         {setText(L"um\ndois\rtres"), setText(kLines), setSel(13, 13), chars(L"x")},
         kText | kSelection | kLineMessages,
         "line ends normalised to CR LF, a unit no position falls inside"},
        {"WrapOfALongParagraph",
         {setText(L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018 00000007920 | "
                  L"02/02/2018 | 0000000012,37 | 03/02/2018"),
          click(3, 1), press(VK_END), press(VK_DOWN)}},
        {"ClickAfterATab", {setText(L"a\tb\tc"), click(10, 0), click(17, 0)}},
        // The last row shown wraps: the caret at its end starts the next visual line, which
        // End, Shift+End and a click there scroll into view; a drag there does not scroll.
        {"TheViewShowsTheLineTheCaretsPositionStarts",
         {setText(L"l\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\n"
                  L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018 00000007920 | "
                  L"02/02/2018"),
          setSel(37, 37), press(VK_END, {kShift}), setSel(0, 0), click(44, 11), setSel(0, 0),
          drag(POINT{0, 11}, POINT{44, 11}), message(EM_SCROLLCARET, 0, 0, "EM_SCROLLCARET")}},
        // Page Up lands past the end of the first visual line, which wraps: the caret is drawn
        // there, and its position starts the second, already in view.
        {"PageUpOntoAWrappedLinesEndScrollsOnlyToItsPosition",
         {setText(L"1.234,56 1.234,56 0000000012,37 02/02/2018\r\n1.234,56\r\nquatro\r\ntres\r\n"
                  L"um\r\n" +
                  std::wstring(54, L'w') + L"\r\n00000007919\r\n" + std::wstring(78, L'w') +
                  L"\r\n" + std::wstring(72, L'w')),
          message(WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, -WHEEL_DELTA)), 0,
                  "WM_MOUSEWHEEL"),
          click(35, 8), press(VK_PRIOR)}},
        // Delete at the end of the last line shown takes the line end, and the edit control
        // has scrolled to the next line first.
        {"DeleteOfALineEndOnTheLastRowShown",
         {setText(L"l\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\nl\r\num\r\ndois\r\ntres"),
          setSel(35, 35), press(VK_DELETE), press(VK_DELETE)}},
        // Ctrl+arrows within the visual line: Right stops where a broken word wraps, Left at a
        // wrapped line's start goes nowhere.
        {"CtrlArrowsStayOnTheVisualLine",
         {setText(std::wstring(60, L'w') + L" fim"), setSel(2, 2), press(VK_RIGHT, {kCtrl}),
          press(VK_RIGHT, {kCtrl}), setSel(2, 2), press(VK_RIGHT, {kCtrl, kShift}),
          setText(L"02/02/2018 00000007919 02/02/2018 00000007919"), setSel(45, 45), press(VK_HOME),
          press(VK_LEFT, {kCtrl}), press(VK_LEFT, {kCtrl, kShift}), press(VK_RIGHT, {kCtrl})}},
        {"APageKeyThatReachesNoOtherLineStillPlacesTheCaret",
         {setText(L"0000000012,37 tres pago"), setSel(21, 23), press(VK_NEXT), setSel(23, 2),
          press(VK_PRIOR), setSel(5, 9), press(VK_NEXT, {kShift})}},
        // Each control's own formatting rectangle: a pixel inside the sunken edge, and whole
        // rows only, so that a page is a row shorter where the last would touch the edge. Last,
        // since the rectangles stay.
        {"TheFormattingRectangleLiesInsideTheEdge",
         {ownFormatRect(), setText(kHundredLines), setSel(0, 0), press(VK_NEXT),
          press(VK_END, {kCtrl}), setSel(0, 0), message(EM_SCROLLCARET, 0, 0, "EM_SCROLLCARET"),
          setSel(700, 700), message(EM_SCROLLCARET, 0, 0, "EM_SCROLLCARET"), click(2, 3)}},
    };
}

TEST_F(MemoDifferentialTest, SequencesDoAsTheEditControlDoesSaveTheDeclaredDifferences) {
    for (const Sequence& sequence : sequences()) {
        SCOPED_TRACE(sequence.name);
        std::string unexpected;
        const std::vector<unsigned> parts = run(sequence.steps, sequence.allowed, unexpected);
        const bool differed =
            std::any_of(parts.begin(), parts.end(), [](unsigned part) { return part != 0; });
        if (sequence.pending) {
            // Reported, not failed: the work that closes it moves it to the matching list.
            std::cout << "[ PENDING  ] " << sequence.name << ": " << sequence.why
                      << (differed ? " (differs)" : " (now the same)") << "\n";
            continue;
        }
        EXPECT_EQ(unexpected, "");
    }
}

// Seeds of each kind of random sequence; MEMO_DIFFERENTIAL_SEEDS asks for more, to look for
// differences not yet known.
unsigned randomSeeds() {
    const char* given = std::getenv("MEMO_DIFFERENTIAL_SEEDS");
    const int seeds = given != nullptr ? std::atoi(given) : 0;
    return seeds > 0 ? static_cast<unsigned>(seeds) : 30;
}

// The context menus side by side, from a right click with a word selected after an edit:
// the same items, texts and access keys, and the same ones greyed. The memo's Refazer, for
// its redo, is the edit control's only other item.
TEST_F(MemoDifferentialTest, TheContextMenuReadsAsTheEditControls) {
    setClipboard(L"colado");
    std::vector<std::vector<std::wstring>> menus;
    for (const HWND control : {memo_, edit_}) {
        ::SetWindowTextW(control, L"um dois");
        ::SendMessageW(control, EM_SETSEL, 2, 2);
        ::SendMessageW(control, WM_CHAR, L'x', 1);
        ::SendMessageW(control, EM_SETSEL, 0, 2);
        RECT place{};
        ::GetWindowRect(control, &place);
        menus.push_back(shown_menu::after(
            [&] {
                ::SendMessageW(control, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control),
                               MAKELPARAM(place.left + 20, place.top + 20));
            },
            pump));
    }
    std::vector<std::wstring> memo = menus[0];
    memo.erase(std::remove(memo.begin(), memo.end(), L"&Refazer (off)"), memo.end());
    EXPECT_EQ(memo, menus[1]);
}

// Where EM_POSFROMCHAR places each character, the two of a CR LF included, on wrapped and
// short lines, scrolled or not.
TEST_F(MemoDifferentialTest, CharactersStandWhereTheEditControlPutsThem) {
    const std::wstring texts[] = {
        L"um dois\r\ntres\r\n\r\nquatro",
        L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"
        L"6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\nfim"};
    for (const std::wstring& text : texts) {
        for (const int scrolled : {0, 3}) {
            std::vector<std::vector<LRESULT>> points;
            for (const HWND control : {memo_, edit_}) {
                ::SetWindowTextW(control, text.c_str());
                ::SendMessageW(control, EM_LINESCROLL, 0, scrolled);
                std::vector<LRESULT> each;
                for (WPARAM offset = 0; offset <= text.size(); ++offset) {
                    each.push_back(::SendMessageW(control, EM_POSFROMCHAR, offset, 0));
                }
                points.push_back(each);
            }
            for (std::size_t offset = 0; offset < points[0].size(); ++offset) {
                EXPECT_EQ(points[0][offset], points[1][offset])
                    << "offset " << offset << " of \"" << narrow(text) << "\", scrolled "
                    << scrolled;
            }
        }
    }
}

// A number below n from `random`, for choosing steps.
auto picker(std::mt19937& random) {
    return [&random](int n) {
        return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random));
    };
}

// Shift held one time in three, Ctrl one time in `ctrlOneIn`.
template <typename Pick> std::vector<BYTE> randomModifiers(Pick& pick, int ctrlOneIn) {
    std::vector<BYTE> held;
    if (pick(3) == 0) {
        held.push_back(kShift);
    }
    if (pick(ctrlOneIn) == 0) {
        held.push_back(kCtrl);
    }
    return held;
}

// Random sequences over what both should do alike: short lines that never wrap, typing,
// posted control characters, arrows (extending or not, from any selection), Home, End, Backspace,
// Delete, the clipboard keys, clicks and drags anywhere in the text area, and selections set
// by message.
std::vector<Step> randomSteps(unsigned seed, int count) {
    std::mt19937 random(seed);
    const auto pick = picker(random);
    const wchar_t* const texts[] = {L"um dois tres\r\nquatro\r\n\r\ncinco seis",
                                    L"abc\r\nde f\r\nghij", L"", L"x y z"};
    std::vector<Step> steps{setText(texts[pick(4)])};
    const WPARAM moves[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END};
    for (int k = 0; k < count; ++k) {
        switch (pick(9)) {
        case 0:
            steps.push_back(chars(std::wstring(1, L"abz  19"[pick(7)])));
            break;
        case 1:
            steps.push_back(chars(std::wstring(1, L"\b\r\x03\x16\x18"[pick(5)])));
            break;
        case 2:
        case 3: {
            const std::vector<BYTE> held = randomModifiers(pick, 4);
            steps.push_back(press(moves[pick(6)], held));
            break;
        }
        case 4:
            steps.push_back(press(pick(2) == 0 ? VK_BACK : VK_DELETE));
            break;
        case 5:
            steps.push_back(press(static_cast<WPARAM>("CXV"[pick(3)]), {kCtrl}));
            break;
        case 6:
            steps.push_back(click(pick(16), pick(6), pick(4) == 0));
            break;
        case 7:
            steps.push_back(drag(POINT{pick(16), pick(6)}, POINT{pick(16), pick(6)}));
            break;
        default:
            steps.push_back(selectOutsideCrLf(pick(30) - 1, pick(30)));
            break;
        }
    }
    return steps;
}

TEST_F(MemoDifferentialTest, RandomSequencesDoAsTheEditControlDoes) {
    for (unsigned seed = 1; seed <= randomSeeds(); ++seed) {
        std::string unexpected;
        run(randomSteps(seed, 25), 0, unexpected);
        EXPECT_EQ(unexpected, "") << "seed " << seed;
    }
}

// Random sequences over text that wraps and runs over several pages: lines of words, digits,
// amounts and separators, some longer than the memo is wide and one word wider still; typing,
// Enter, the deleting keys, arrows, Home, End, the page keys, Ctrl+Home and Ctrl+End, the
// wheel, scroll messages, clicks and drags in the view, and selections set by message. The
// scroll position is compared after every step, with everything else.
std::wstring randomWrappedText(std::mt19937& random) {
    const auto pick = picker(random);
    const wchar_t* const words[] = {L"00000007919", L"|",  L"02/02/2018", L"0000000012,37",
                                    L"pago",        L"um", L"dois",       L"1.234,56",
                                    L"tres",        L"-",  L"quatro",     L"x"};
    std::wstring text;
    const int lines = 12 + pick(30);
    for (int line = 0; line < lines; ++line) {
        if (line > 0) {
            text += L"\r\n";
        }
        if (pick(12) == 0) {
            text += std::wstring(static_cast<std::size_t>(50 + pick(60)), L'w');
            continue;
        }
        const int count = pick(4) == 0 ? pick(30) : pick(6);
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                text += pick(8) == 0 ? L"  " : L" ";
            }
            text += words[pick(static_cast<int>(std::size(words)))];
        }
    }
    return text;
}

std::vector<Step> randomWrappedSteps(unsigned seed, int count) {
    std::mt19937 random(seed);
    const auto pick = picker(random);
    std::vector<Step> steps{setText(randomWrappedText(random))};
    const WPARAM moves[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_NEXT, VK_PRIOR};
    for (int k = 0; k < count; ++k) {
        switch (pick(11)) {
        case 0:
            steps.push_back(chars(std::wstring(1, L"ab 1,\b\r"[pick(7)])));
            break;
        case 1:
        case 2:
        case 3: {
            const std::vector<BYTE> held = randomModifiers(pick, 5);
            steps.push_back(press(moves[pick(8)], held));
            break;
        }
        case 4:
            steps.push_back(press(pick(2) == 0 ? VK_BACK : VK_DELETE));
            break;
        case 5: {
            // A notch towards the user or away, the delta a signed word.
            const auto delta = static_cast<WORD>(static_cast<short>(pick(2) == 0 ? -120 : 120));
            steps.push_back(message(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0, "WM_MOUSEWHEEL"));
            break;
        }
        case 6: {
            const WPARAM actions[] = {SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_PAGEUP};
            steps.push_back(message(EM_SCROLL, actions[pick(4)], 0, "EM_SCROLL"));
            break;
        }
        case 7:
            steps.push_back(click(pick(46), pick(11), pick(4) == 0));
            break;
        case 8:
            steps.push_back(drag(POINT{pick(46), pick(11)}, POINT{pick(46), pick(11)}));
            break;
        case 9:
            steps.push_back(message(EM_SCROLLCARET, 0, 0, "EM_SCROLLCARET"));
            break;
        default:
            steps.push_back(selectOutsideCrLf(pick(600) - 1, pick(600)));
            break;
        }
    }
    return steps;
}

TEST_F(MemoDifferentialTest, RandomSequencesOverWrappedPagesDoAsTheEditControlDoes) {
    for (unsigned seed = 1; seed <= randomSeeds(); ++seed) {
        std::string unexpected;
        runRandom(randomWrappedSteps(seed, 30), seed, unexpected);
        EXPECT_EQ(unexpected, "") << "seed " << seed;
    }
}

} // namespace
