// The memo mmLinhas wired to the window system, on the real Form1: the edit control's
// messages with their CR LF offsets, keys and mouse sent as messages, the clipboard, undo, the
// scroll bar after the size or the font changed, and the accessibility object. What each edit
// does to the text is the shared editor's rule and tested with it.
#include "Unit1.h"
#include "fake_desktop.h"
#include "memo_control.h"
#include "memo_listing.h"
#include "shown_form.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace window_driver;
using Selection = std::pair<DWORD, DWORD>;

// Two words, a line end, a word, an empty line and a word: 23 characters with CR LF.
const std::wstring kText = L"um dois\r\ntres\r\n\r\nquatro";

class MemoTest : public ShownForm {
  protected:
    void SetUp() override {
        ShownForm::SetUp();
        memo = ::GetDlgItem(hwnd, win32::kMmLinhas);
        ::SetFocus(memo);
    }

    std::wstring text() const { return win32::windowText(memo); }
    void setText(const std::wstring& shown) const { ::SetWindowTextW(memo, shown.c_str()); }
    LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessageW(memo, message, w, l);
    }
    void select(DWORD start, DWORD end) const {
        send(EM_SETSEL, start, static_cast<LPARAM>(static_cast<int>(end)));
    }
    Selection selection() const {
        DWORD start = 0;
        DWORD end = 0;
        send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // A point a pixel inside the character at `offset`, as the memo says it draws it.
    LPARAM pointAt(DWORD offset) const {
        const LRESULT place = send(EM_POSFROMCHAR, offset);
        return MAKELPARAM(static_cast<SHORT>(LOWORD(place)) + 1,
                          static_cast<SHORT>(HIWORD(place)) + 1);
    }
    std::wstring clipboard() const {
        std::wstring held;
        if (::OpenClipboard(memo)) {
            if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
                held = static_cast<const wchar_t*>(::GlobalLock(data));
                ::GlobalUnlock(data);
            }
            ::CloseClipboard();
        }
        return held;
    }
    void putOnClipboard(const std::wstring& held) const {
        ASSERT_TRUE(::OpenClipboard(memo));
        ::EmptyClipboard();
        const std::size_t bytes = (held.size() + 1) * sizeof(wchar_t);
        const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(::GlobalLock(memory), held.c_str(), bytes);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
        ::CloseClipboard();
    }
    SCROLLINFO scrollBar() const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(memo, SB_VERT, &info);
        return info;
    }

    HWND memo = nullptr;
};

TEST_F(MemoTest, IsTheMemoClassWithTheControlsPlaceInTheTabOrder) {
    wchar_t className[64] = {};
    ::GetClassNameW(memo, className, 64);
    EXPECT_EQ(std::wstring(className), win32::kMemoClassName);
    EXPECT_EQ(::GetWindowLongPtrW(memo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(::GetWindowLongPtrW(memo, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_TABSTOP),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(send(EM_GETLIMITTEXT), 0x7FFFFFFE) << "no limit, as Form1 asks";
}

struct SelectCase {
    const char* name;
    Selection before;
    int start, end; // as EM_SETSEL takes them
    Selection selected;
};

class MemoSelectTest : public MemoTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(MemoSelectTest, SetSelThenGetSelCountsCrLfAsTwo) {
    setText(kText);
    select(GetParam().before.first, GetParam().before.second);
    send(EM_SETSEL, static_cast<WPARAM>(GetParam().start), GetParam().end);
    EXPECT_EQ(selection(), GetParam().selected);
    const auto [start, end] = GetParam().selected;
    EXPECT_EQ(send(EM_GETSEL), MAKELRESULT(start, end));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, MemoSelectTest,
    testing::Values(SelectCase{"Range", {0, 0}, 3, 7, {3, 7}},
                    SelectCase{"Reversed", {0, 0}, 7, 3, {3, 7}},
                    SelectCase{"AcrossLineEnds", {0, 0}, 5, 17, {5, 17}},
                    SelectCase{"InsideACrLfIsTheLineEnd", {0, 0}, 8, 10, {7, 10}},
                    SelectCase{"ZeroToMinusOneIsAll", {0, 0}, 0, -1, {0, 23}},
                    SelectCase{"PastTheEndIsTheEnd", {0, 0}, 5, 1000, {5, 23}},
                    SelectCase{"MinusOneDropsTheSelectionAtTheCaret", {3, 7}, -1, 0, {7, 7}}),
    [](const testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

struct ReplaceCase {
    const char* name;
    Selection selected;
    std::wstring inserted;
    std::wstring result;
    DWORD caret;
};

class MemoReplaceTest : public MemoTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(MemoReplaceTest, ReplaceSelPutsTheTextAndTheCaretAfterIt) {
    setText(kText);
    select(GetParam().selected.first, GetParam().selected.second);
    send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(GetParam().inserted.c_str()));
    EXPECT_EQ(text(), GetParam().result);
    EXPECT_EQ(send(WM_GETTEXTLENGTH), static_cast<LRESULT>(GetParam().result.size()));
    EXPECT_EQ(selection(), Selection(GetParam().caret, GetParam().caret));
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, MemoReplaceTest,
    testing::Values(
        ReplaceCase{"AtTheCaret", {2, 2}, L"X", L"umX dois\r\ntres\r\n\r\nquatro", 3},
        ReplaceCase{"TheSelection", {3, 7}, L"tres", L"um tres\r\ntres\r\n\r\nquatro", 7},
        ReplaceCase{"AcrossLineEnds", {5, 17}, L"", L"um doquatro", 5},
        ReplaceCase{"AnyLineEndBecomesCrLf",
                    {7, 7},
                    L"a\nb\rc\r\n",
                    L"um doisa\r\nb\r\nc\r\n\r\ntres\r\n\r\nquatro",
                    16},
        ReplaceCase{"AtTheEnd", {23, 23}, L"!\r\n", L"um dois\r\ntres\r\n\r\nquatro!\r\n", 26}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST_F(MemoTest, LineMessagesCountVisualLinesAndCrLfOffsets) {
    // A line far wider than the memo wraps into visual lines, which the line messages count
    // as a word-wrapping edit control does.
    std::wstring wide;
    for (int k = 0; k < 40; ++k) {
        wide += L"palavra ";
    }
    setText(wide + L"\r\nfim");
    const auto lines = static_cast<WPARAM>(send(EM_GETLINECOUNT));
    ASSERT_GT(lines, 2u);
    EXPECT_EQ(send(WM_GETTEXTLENGTH), static_cast<LRESULT>(wide.size() + 5));

    std::wstring rejoined;
    for (WPARAM line = 0; line + 1 < lines; ++line) {
        const LRESULT index = send(EM_LINEINDEX, line);
        EXPECT_EQ(index, static_cast<LRESULT>(rejoined.size())) << "line " << line;
        EXPECT_EQ(send(EM_LINEFROMCHAR, static_cast<WPARAM>(index)), static_cast<LRESULT>(line));
        std::vector<wchar_t> buffer(300);
        buffer[0] = static_cast<wchar_t>(buffer.size());
        const auto got = static_cast<std::size_t>(
            send(EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer.data())));
        EXPECT_EQ(static_cast<LRESULT>(got), send(EM_LINELENGTH, static_cast<WPARAM>(index)));
        rejoined.append(buffer.data(), got);
    }
    EXPECT_EQ(rejoined, wide);
    EXPECT_EQ(send(EM_LINEINDEX, lines - 1), static_cast<LRESULT>(wide.size() + 2));
    EXPECT_EQ(send(EM_LINEINDEX, lines), -1);
    EXPECT_EQ(send(EM_LINELENGTH, wide.size() + 3), 3);

    select(static_cast<DWORD>(wide.size() + 3), static_cast<DWORD>(wide.size() + 3));
    EXPECT_EQ(send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), static_cast<LRESULT>(lines - 1));
    EXPECT_EQ(send(EM_LINEINDEX, static_cast<WPARAM>(-1)), static_cast<LRESULT>(wide.size() + 2));
}

struct Press {
    WPARAM key; // 0: type `typed` instead
    std::vector<BYTE> held;
    std::wstring typed;
};

Press keyPress(WPARAM key, std::vector<BYTE> held = {}) {
    return {key, std::move(held), {}};
}

Press typing(std::wstring typed) {
    return {0, {}, std::move(typed)};
}

struct KeyCase {
    const char* name;
    Selection before;
    std::vector<Press> presses;
    std::wstring result;
    Selection after;
};

class MemoKeyTest : public MemoTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MemoKeyTest, KeysAsAnEditControlTakesThem) {
    const std::wstring initial = L"um dois\r\ntres";
    setText(initial);
    select(GetParam().before.first, GetParam().before.second);
    for (const Press& press : GetParam().presses) {
        if (press.key == 0) {
            type(hwnd, press.typed);
        } else if (press.held.empty()) {
            key(hwnd, press.key);
        } else if (press.held.size() == 1) {
            key(hwnd, press.key, {press.held[0]});
        } else {
            key(hwnd, press.key, {press.held[0], press.held[1]});
        }
    }
    EXPECT_EQ(text(), GetParam().result.empty() ? initial : GetParam().result);
    EXPECT_EQ(selection(), GetParam().after);
    EXPECT_EQ(::GetFocus(), memo);
}

constexpr BYTE kCtrl = VK_CONTROL;
constexpr BYTE kShift = VK_SHIFT;

INSTANTIATE_TEST_SUITE_P(
    Keys, MemoKeyTest,
    testing::Values(
        KeyCase{"Left", {3, 3}, {keyPress(VK_LEFT)}, L"", {2, 2}},
        KeyCase{"RightOverALineEnd", {7, 7}, {keyPress(VK_RIGHT)}, L"", {9, 9}},
        KeyCase{"ShiftRightExtends",
                {3, 3},
                {keyPress(VK_RIGHT, {kShift}), keyPress(VK_RIGHT, {kShift})},
                L"",
                {3, 5}},
        KeyCase{"CtrlRightToTheNextWord", {0, 0}, {keyPress(VK_RIGHT, {kCtrl})}, L"", {3, 3}},
        KeyCase{"CtrlLeftToTheWordStart", {7, 7}, {keyPress(VK_LEFT, {kCtrl})}, L"", {3, 3}},
        KeyCase{"Down", {1, 1}, {keyPress(VK_DOWN)}, L"", {10, 10}},
        KeyCase{"Up", {11, 11}, {keyPress(VK_UP)}, L"", {2, 2}},
        KeyCase{"Home", {5, 5}, {keyPress(VK_HOME)}, L"", {0, 0}},
        KeyCase{"End", {5, 5}, {keyPress(VK_END)}, L"", {7, 7}},
        KeyCase{"ShiftEnd", {5, 5}, {keyPress(VK_END, {kShift})}, L"", {5, 7}},
        KeyCase{"CtrlEnd", {0, 0}, {keyPress(VK_END, {kCtrl})}, L"", {13, 13}},
        KeyCase{"CtrlShiftHome", {10, 10}, {keyPress(VK_HOME, {kCtrl, kShift})}, L"", {0, 10}},
        KeyCase{"PageDownToTheLastLine", {1, 1}, {keyPress(VK_NEXT)}, L"", {10, 10}},
        KeyCase{"Backspace", {3, 3}, {keyPress(VK_BACK)}, L"umdois\r\ntres", {2, 2}},
        KeyCase{"BackspaceJoinsLines", {9, 9}, {keyPress(VK_BACK)}, L"um doistres", {7, 7}},
        KeyCase{"CtrlBackspaceAWord", {7, 7}, {keyPress(VK_BACK, {kCtrl})}, L"um \r\ntres", {3, 3}},
        KeyCase{"Delete", {0, 0}, {keyPress(VK_DELETE)}, L"m dois\r\ntres", {0, 0}},
        KeyCase{"DeleteTheSelection", {1, 10}, {keyPress(VK_DELETE)}, L"ures", {1, 1}},
        KeyCase{"CtrlDeleteAWord", {0, 0}, {keyPress(VK_DELETE, {kCtrl})}, L"dois\r\ntres", {0, 0}},
        KeyCase{"EnterMakesALine", {2, 2}, {keyPress(VK_RETURN)}, L"um\r\n dois\r\ntres", {4, 4}},
        KeyCase{"CtrlASelectsAll", {3, 3}, {keyPress('A', {kCtrl})}, L"", {0, 13}},
        KeyCase{"TypingReplacesTheSelection", {0, 2}, {typing(L"XY")}, L"XY dois\r\ntres", {2, 2}},
        KeyCase{"ControlCharactersAreNotTyped", {2, 2}, {typing(L"\x01\x1b\x7f\t\r")}, L"", {2, 2}},
        KeyCase{"CtrlZUndoesTheTypingAtOnce",
                {2, 2},
                {typing(L"abc"), keyPress('Z', {kCtrl})},
                L"",
                {2, 2}},
        KeyCase{"CtrlYRedoes",
                {2, 2},
                {typing(L"abc"), keyPress('Z', {kCtrl}), keyPress('Y', {kCtrl})},
                L"umabc dois\r\ntres",
                {5, 5}},
        KeyCase{"CtrlXThenCtrlVMovesText",
                {0, 3},
                {keyPress('X', {kCtrl}), keyPress(VK_END, {kCtrl}), keyPress('V', {kCtrl})},
                L"dois\r\ntresum ",
                {13, 13}},
        KeyCase{"ShiftDeleteThenShiftInsert",
                {0, 3},
                {keyPress(VK_DELETE, {kShift}), keyPress(VK_END), keyPress(VK_INSERT, {kShift})},
                L"doisum \r\ntres",
                {7, 7}},
        KeyCase{"CtrlInsertCopiesALineEnd",
                {5, 11},
                {keyPress(VK_INSERT, {kCtrl}), keyPress(VK_END, {kCtrl}), keyPress('V', {kCtrl})},
                L"um dois\r\ntresis\r\ntr",
                {19, 19}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(MemoTest, ClipboardHoldsCrLfBothWays) {
    setText(kText);
    select(5, 17);
    send(WM_COPY);
    EXPECT_EQ(clipboard(), L"is\r\ntres\r\n\r\n");
    EXPECT_EQ(text(), kText);

    putOnClipboard(L"x\ny\rz");
    select(23, 23);
    send(WM_PASTE);
    EXPECT_EQ(text(), kText + L"x\r\ny\r\nz");

    select(0, 3);
    send(WM_CUT);
    EXPECT_EQ(clipboard(), L"um ");
    select(0, 4);
    send(WM_CLEAR);
    EXPECT_EQ(clipboard(), L"um ") << "Delete leaves the clipboard alone";
    EXPECT_EQ(text(), L"\r\ntres\r\n\r\nquatrox\r\ny\r\nz");
    // Copying nothing keeps what the clipboard held.
    select(2, 2);
    send(WM_COPY);
    EXPECT_EQ(clipboard(), L"um ");
}

TEST_F(MemoTest, UndoAndTheModifiedFlagFollowEditsNotNewTexts) {
    setText(kText);
    EXPECT_EQ(send(EM_CANUNDO), FALSE);
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);

    select(0, 2);
    send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"dois"));
    EXPECT_EQ(send(EM_CANUNDO), TRUE);
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
    EXPECT_EQ(send(EM_UNDO), TRUE);
    EXPECT_EQ(text(), kText);
    EXPECT_EQ(selection(), Selection(0, 2));
    send(WM_UNDO); // nothing left to undo: no change
    EXPECT_EQ(text(), kText);

    type(hwnd, L"ab");
    send(EM_SETMODIFY, FALSE);
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    send(EM_EMPTYUNDOBUFFER);
    EXPECT_EQ(send(EM_CANUNDO), FALSE);
    EXPECT_EQ(text(), L"ab dois\r\ntres\r\n\r\nquatro");
    EXPECT_EQ(selection(), Selection(2, 2)) << "emptying the history keeps the caret";
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);

    type(hwnd, L"c");
    send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"d"));
    EXPECT_EQ(send(EM_CANUNDO), FALSE) << "a replacement that cannot be undone";
    EXPECT_EQ(text(), L"abcd dois\r\ntres\r\n\r\nquatro");
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);

    setText(L"novo");
    EXPECT_EQ(send(EM_CANUNDO), FALSE);
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    EXPECT_EQ(selection(), Selection(0, 0));
}

TEST_F(MemoTest, MouseSelectsCharactersWordsAndLines) {
    const std::wstring text = L"um dois tres\r\nquatro";
    setText(text);
    const auto down = [this](UINT message, DWORD offset, WPARAM keys = MK_LBUTTON) {
        send(message, keys, pointAt(offset));
    };
    down(WM_LBUTTONDOWN, 4);
    EXPECT_EQ(::GetCapture(), memo);
    send(WM_LBUTTONUP, 0, pointAt(4));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(selection(), Selection(4, 4));

    down(WM_LBUTTONDOWN, 3);
    down(WM_MOUSEMOVE, 9);
    EXPECT_EQ(selection(), Selection(3, 9));
    down(WM_MOUSEMOVE, 15);
    send(WM_LBUTTONUP, 0, pointAt(15));
    EXPECT_EQ(selection(), Selection(3, 15)) << "dragged onto the next line";

    down(WM_LBUTTONDOWN, 10, MK_LBUTTON | MK_SHIFT);
    send(WM_LBUTTONUP, 0, pointAt(10));
    EXPECT_EQ(selection(), Selection(3, 10)) << "Shift+click moves the end, not the anchor";

    down(WM_LBUTTONDOWN, 5);
    send(WM_LBUTTONUP, 0, pointAt(5));
    down(WM_LBUTTONDBLCLK, 5);
    EXPECT_EQ(selection(), Selection(3, 7)) << "a double click selects the word";
    down(WM_MOUSEMOVE, 9);
    send(WM_LBUTTONUP, 0, pointAt(9));
    EXPECT_EQ(selection(), Selection(3, 12)) << "and dragging goes on by words";
    down(WM_LBUTTONDBLCLK, 5);
    send(WM_LBUTTONUP, 0, pointAt(5));
    down(WM_LBUTTONDOWN, 5);
    send(WM_LBUTTONUP, 0, pointAt(5));
    EXPECT_EQ(selection(), Selection(0, 14)) << "a third click selects the line and its end";
    EXPECT_EQ(::GetFocus(), memo);
}

TEST_F(MemoTest, DraggingBelowTheMemoScrollsToTheMouse) {
    std::wstring text;
    for (int k = 0; k < 200; ++k) {
        text += L"linha " + std::to_wstring(k) + L"\r\n";
    }
    setText(text);
    RECT client{};
    ::GetClientRect(memo, &client);
    send(WM_LBUTTONDOWN, MK_LBUTTON, pointAt(0));
    const LRESULT start = send(EM_GETFIRSTVISIBLELINE);
    send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, client.bottom + 5));
    send(WM_LBUTTONUP, 0, MAKELPARAM(5, client.bottom + 5));
    EXPECT_EQ(start, 0);
    EXPECT_GT(send(EM_GETFIRSTVISIBLELINE), 0);
    const Selection selected = selection();
    EXPECT_EQ(selected.first, 0u);
    EXPECT_EQ(send(EM_LINEFROMCHAR, selected.second),
              send(EM_GETFIRSTVISIBLELINE) + static_cast<LRESULT>(scrollBar().nPage) - 1)
        << "the caret on the last line in view";
}

TEST_F(MemoTest, ScrollRangeCoversEveryLineAfterSizeAndFontChanges) {
    std::wstring text;
    for (int k = 0; k < 2000; ++k) {
        text += L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018 " + std::to_wstring(k) +
                L"\r\n";
    }
    setText(text);
    const auto expectCovered = [this](const char* when) {
        const SCROLLINFO bar = scrollBar();
        const LRESULT lines = send(EM_GETLINECOUNT);
        EXPECT_EQ(bar.nMin, 0) << when;
        EXPECT_EQ(bar.nMax + 1, lines) << when;
        RECT client{};
        ::GetClientRect(memo, &client);
        const auto font = reinterpret_cast<HFONT>(send(WM_GETFONT));
        const HDC dc = ::GetDC(memo);
        const HGDIOBJ old = ::SelectObject(dc, font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(memo, dc);
        EXPECT_EQ(static_cast<LONG>(bar.nPage), client.bottom / metrics.tmHeight) << when;
        // The end of the text can be brought into view, and the bar follows.
        send(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), lines - static_cast<LRESULT>(bar.nPage)) << when;
        EXPECT_EQ(scrollBar().nPos, lines - static_cast<LRESULT>(bar.nPage)) << when;
        send(WM_VSCROLL, SB_TOP);
        EXPECT_EQ(scrollBar().nPos, 0) << when;
        // The wheel turns the view and stops at the top.
        send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
        EXPECT_GT(send(EM_GETFIRSTVISIBLELINE), 0) << when;
        send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(10 * WHEEL_DELTA)));
        EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 0) << when;
    };
    expectCovered("as listed");
    EXPECT_EQ(send(EM_GETLINECOUNT), 2001);

    // Narrower: every row wraps.
    const RECT place = placeInForm(hwnd, memo);
    ::SetWindowPos(memo, nullptr, 0, 0, (place.right - place.left) / 3, place.bottom - place.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(send(EM_GETLINECOUNT), 4000);
    expectCovered("narrower");

    // A font half as large again, as the window at 144 dpi gives it.
    LOGFONTW design{};
    ::GetObjectW(reinterpret_cast<HFONT>(send(WM_GETFONT)), sizeof design, &design);
    design.lfHeight = design.lfHeight * 3 / 2;
    const HFONT larger = ::CreateFontIndirectW(&design);
    send(WM_SETFONT, reinterpret_cast<WPARAM>(larger), TRUE);
    expectCovered("with a larger font");

    // Ctrl+End keeps the caret in view.
    key(hwnd, VK_END, {VK_CONTROL});
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE),
              send(EM_GETLINECOUNT) - static_cast<LRESULT>(scrollBar().nPage));
    form.reset();
    ::DeleteObject(larger);
}

// The context menu as it was shown: each item's text, "-" for a separator, and "(off)" after
// a greyed one. Read from the open menu by a timer the menu's own loop runs, which closes it.
std::vector<std::wstring> shownMenu;

void CALLBACK readOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND popup = ::FindWindowW(L"#32768", nullptr);
    if (popup == nullptr) {
        return;
    }
    ::KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int k = 0; k < ::GetMenuItemCount(menu); ++k) {
        wchar_t label[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(k), label, 64, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION);
        shownMenu.push_back((state & MF_SEPARATOR)
                                ? L"-"
                                : std::wstring(label) + ((state & MF_GRAYED) ? L" (off)" : L""));
    }
    ::EndMenu();
}

TEST_F(MemoTest, ContextMenuOffersWhatFitsFromMouseAndKeyboard) {
    putOnClipboard(L"colado");
    const auto menuAfter = [this](const std::function<void()>& open) {
        shownMenu.clear();
        ::SetTimer(nullptr, 0, 50, readOpenMenu);
        open();
        pump(hwnd);
        return shownMenu;
    };
    setText(L"um dois");
    const std::vector<std::wstring> nothingSelected = {
        L"&Desfazer (off)", L"&Refazer (off)", L"-", L"Recor&tar (off)", L"&Copiar (off)",
        L"C&olar",          L"&Excluir (off)", L"-", L"Selecionar &tudo"};
    EXPECT_EQ(menuAfter([this] { key(hwnd, VK_APPS); }), nothingSelected) << "the menu key";

    select(0, 2);
    type(hwnd, L"x");
    select(0, 1);
    const std::vector<std::wstring> selectedAfterAnEdit = {
        L"&Desfazer", L"&Refazer (off)", L"-", L"Recor&tar",       L"&Copiar",
        L"C&olar",    L"&Excluir",       L"-", L"Selecionar &tudo"};
    EXPECT_EQ(menuAfter([this] { key(hwnd, VK_F10, {VK_SHIFT}); }), selectedAfterAnEdit)
        << "Shift+F10";
    RECT place{};
    ::GetWindowRect(memo, &place);
    EXPECT_EQ(menuAfter([&] {
                  send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(memo),
                       MAKELPARAM(place.left + 20, place.top + 20));
              }),
              selectedAfterAnEdit)
        << "a right click";
    EXPECT_EQ(text(), L"x dois") << "closing the menu does nothing";
}

// What an accessibility client learns of a window's client area: how asking went, its role
// and its value.
struct Described {
    HRESULT found;
    long role;
    std::wstring value;

    bool operator==(const Described&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Described& described) {
    return out << std::hex << described.found << std::dec << " role " << described.role
               << " value \"" << testing::PrintToString(described.value) << "\"";
}

Described describe(HWND window) {
    Described described{};
    IAccessible* accessible = nullptr;
    described.found =
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                     reinterpret_cast<void**>(&accessible));
    if (FAILED(described.found) || accessible == nullptr) {
        return described;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        described.role = role.lVal;
    }
    BSTR value = nullptr;
    if (accessible->get_accValue(self, &value) == S_OK && value != nullptr) {
        described.value = value;
    }
    ::SysFreeString(value);
    accessible->Release();
    return described;
}

TEST_F(MemoTest, AccessibilityClientsSeeTheMemoAsAnEditControl) {
    const std::wstring shown = L"um dois\r\ntres";
    setText(shown);
    const HWND edit = ::CreateWindowExW(0, L"EDIT", shown.c_str(), WS_CHILD | ES_MULTILINE, 0, 0,
                                        100, 50, hwnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const Described expected = describe(edit);
    EXPECT_EQ(describe(memo), expected);
    if (win32::standardEditProxyAvailable()) {
        EXPECT_EQ(expected, (Described{S_OK, ROLE_SYSTEM_TEXT, shown}));
    }
    ::CoUninitialize();
    ::DestroyWindow(edit);
}

} // namespace
