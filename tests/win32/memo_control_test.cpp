// The memo mmLinhas wired to the window system, on the real Form1: the edit control's
// messages with their CR LF offsets, keys, control characters and mouse sent as messages, the
// clipboard, undo, read-only, the formatting rectangle and margins, scrolling by message, the
// parent's notices, the scroll bar after the size or the font changed, and the accessibility
// object. What each edit does to the text is the shared editor's rule and tested with it.
#include "Unit1.h"
#include "clipboard_text.h"
#include "fake_desktop.h"
#include "memo_accessible.h"
#include "memo_control.h"
#include "memo_listing.h"
#include "shown_form.h"
#include "shown_menu.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <array>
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

// Common fixture for the tests below. The form comes from ShownForm, and `memo` is the child
// control that messages are sent to directly. Keys and typing are given the form's handle instead
// and reach the memo because SetUp put the focus there, so a test that moves the focus also moves
// where its keys land.
class MemoTest : public ShownForm {
  protected:
    // The base class runs first, since `hwnd` must be a live window before GetDlgItem can find the
    // memo in it.
    void SetUp() override {
        ShownForm::SetUp();
        memo = ::GetDlgItem(hwnd, win32::kMmLinhas);
        ::SetFocus(memo);
    }

    std::wstring text() const { return win32::windowText(memo); }
    void setText(const std::wstring& shown) const { ::SetWindowTextW(memo, shown.c_str()); }
    // SendMessage returns only after the memo has handled the message, so a test can check the new
    // state on the very next line without pumping messages.
    LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessageW(memo, message, w, l);
    }
    // Offsets count CR LF as two characters. The cast of `end` through int sign-extends it, so
    // that 0xFFFFFFFF would reach a 64-bit LPARAM as -1, which EM_SETSEL takes as the end of the
    // text, and not as a large positive number.
    void select(DWORD start, DWORD end) const {
        send(EM_SETSEL, start, static_cast<LPARAM>(static_cast<int>(end)));
    }
    // Asks through the two pointers, which receive whole DWORDs. The message's return value packs
    // both offsets into 16 bits each and could not hold an offset above 65535.
    Selection selection() const {
        DWORD start = 0;
        DWORD end = 0;
        send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // A point a pixel inside the character at `offset`, as the memo says it draws it.
    LPARAM pointAt(DWORD offset) const {
        // The answer holds x in the low word and y in the high word, both signed, since a
        // character scrolled out of view can have negative coordinates. `offset` must be that of
        // an existing character: past the end the answer is -1, which these casts would turn into
        // the point (0, 0).
        const LRESULT place = send(EM_POSFROMCHAR, offset);
        return MAKELPARAM(static_cast<SHORT>(LOWORD(place)) + 1,
                          static_cast<SHORT>(HIWORD(place)) + 1);
    }
    std::wstring clipboard() const { return win32_test::clipboardText(memo); }
    // The assertion leaves only this helper when it fails. The calling test is marked as failed
    // but goes on with whatever the clipboard holds.
    void putOnClipboard(const std::wstring& held) const {
        ASSERT_TRUE(win32_test::putOnClipboard(held, memo));
    }
    // A DC from GetDC starts with the system's default font, so the memo's own font has to be
    // selected before measuring, or the height would be that of another font. The old object goes
    // back in before the DC is released.
    int lineHeight() const {
        const HDC dc = ::GetDC(memo);
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(send(WM_GETFONT)));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(memo, dc);
        return metrics.tmHeight;
    }
    std::array<LONG, 4> formatRect() const {
        RECT rect{};
        send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return {rect.left, rect.top, rect.right, rect.bottom};
    }
    // `cbSize` must be set or GetScrollInfo refuses the structure. In the result `nMax` is the
    // last position itself, not one past it, and `nPage` is unsigned, which is why callers cast it
    // before signed arithmetic.
    SCROLLINFO scrollBar() const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(memo, SB_VERT, &info);
        return info;
    }

    // Belongs to the form and is destroyed with it as its child, so the tests never destroy it
    // themselves.
    HWND memo = nullptr;
};

TEST_F(MemoTest, IsTheMemoClassWithTheControlsPlaceInTheTabOrder) {
    wchar_t className[64] = {};
    ::GetClassNameW(memo, className, 64);
    EXPECT_EQ(std::wstring(className), L"TMemo") << "the name tools know an edit control by";
    EXPECT_EQ(::GetWindowLongPtrW(memo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
    // The style is masked down to the bits of interest before the comparison, so further styles on
    // the control do not break the test.
    EXPECT_EQ(::GetWindowLongPtrW(memo, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_TABSTOP),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(send(EM_GETLIMITTEXT), 0x7FFFFFFE) << "no limit, as Form1 asks";
}

// Each table's cases print by name in the test's name and failures, not as raw bytes.
template <class Case>
    requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case structs. The constraint keeps it away from types with no `name` member, such as Press,
// which print in the default way.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// `before` is selected first, so that a case can show what a message does to an existing
// selection. `start` and `end` are signed because -1 has a meaning of its own to EM_SETSEL.
struct SelectCase {
    const char* name;
    Selection before;
    int start, end; // as EM_SETSEL takes them
    Selection selected;
};

// MemoTest already brings in the GoogleTest base through ShownForm, so the parameter is added with
// WithParamInterface. TestWithParam would bring in a second testing::Test base. The other
// table-driven fixtures are built the same way.
class MemoSelectTest : public MemoTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(MemoSelectTest, SetSelThenGetSelCountsCrLfAsTwo) {
    setText(kText);
    select(GetParam().before.first, GetParam().before.second);
    // Sent directly and not through select(), so that `start` can be -1 as well. Both ints are
    // sign-extended on their way to WPARAM and LPARAM.
    send(EM_SETSEL, static_cast<WPARAM>(GetParam().start), GetParam().end);
    EXPECT_EQ(selection(), GetParam().selected);
    const auto [start, end] = GetParam().selected;
    // Without pointers the selection comes back packed into two 16-bit words, which is enough for
    // this 23-character text.
    EXPECT_EQ(send(EM_GETSEL), MAKELRESULT(start, end));
}

// In kText the first CR is at 7, its LF at 8 and "tres" begins at 9. A start of 8 would fall
// between CR and LF, so it moves back to 7, while the end of 10 stays. In the last case 3 to 7 is
// selected and a start of -1 collapses that to its end, 7, whatever the other argument says.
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

// `caret` is the start of the replaced range plus the length of the inserted text once its line
// ends have become CR LF. It is not the length of `inserted` as written.
struct ReplaceCase {
    const char* name;
    Selection selected;
    std::wstring inserted;
    std::wstring result;
    DWORD caret;
};

class MemoReplaceTest : public MemoTest, public testing::WithParamInterface<ReplaceCase> {};

// Setting the text leaves the modified flag clear, so the TRUE expected at the end can only come
// from the replacement. The length is checked apart from the text because WM_GETTEXTLENGTH must
// count each line end as two characters, just as the expected string does.
TEST_P(MemoReplaceTest, ReplaceSelPutsTheTextAndTheCaretAfterIt) {
    setText(kText);
    select(GetParam().selected.first, GetParam().selected.second);
    send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(GetParam().inserted.c_str()));
    EXPECT_EQ(text(), GetParam().result);
    EXPECT_EQ(send(WM_GETTEXTLENGTH), static_cast<LRESULT>(GetParam().result.size()));
    EXPECT_EQ(selection(), Selection(GetParam().caret, GetParam().caret));
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
}

// In AnyLineEndBecomesCrLf the lone LF and the lone CR each grow to two characters, so the seven
// characters given become nine and the caret lands at 7 + 9 = 16. In AtTheEnd the line end is
// already CR LF, so three characters go in and 23 becomes 26.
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
    // The five extra characters are the CR LF and "fim". Wrapping adds none, however many visual
    // lines there are.
    EXPECT_EQ(send(WM_GETTEXTLENGTH), static_cast<LRESULT>(wide.size() + 5));

    std::wstring rejoined;
    // Stops before the last line, which is "fim", so the pieces joined must give back exactly
    // `wide`. Since a wrap puts no character into the text, each visual line has to start at the
    // offset equal to the length of all the lines read so far.
    for (WPARAM line = 0; line + 1 < lines; ++line) {
        const LRESULT index = send(EM_LINEINDEX, line);
        EXPECT_EQ(index, static_cast<LRESULT>(rejoined.size())) << "line " << line;
        EXPECT_EQ(send(EM_LINEFROMCHAR, static_cast<WPARAM>(index)), static_cast<LRESULT>(line));
        std::vector<wchar_t> buffer(300);
        // EM_GETLINE reads the buffer's capacity from its first word, so this must be written
        // before every call. The copied line has no terminating null, which is why the text is
        // appended by the returned count.
        buffer[0] = static_cast<wchar_t>(buffer.size());
        const auto got = static_cast<std::size_t>(
            send(EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer.data())));
        EXPECT_EQ(static_cast<LRESULT>(got), send(EM_LINELENGTH, static_cast<WPARAM>(index)));
        // Only lines inside the view have a point that can be hit. For a point below the client
        // area EM_CHARFROMPOS answers -1, so lines past the first page are left out of this check.
        if (line < scrollBar().nPage) {
            EXPECT_EQ(send(EM_CHARFROMPOS, 0, pointAt(static_cast<DWORD>(index))),
                      MAKELRESULT(index, line))
                << "line " << line;
        }
        rejoined.append(buffer.data(), got);
    }
    EXPECT_EQ(rejoined, wide);
    // `wide` is 40 times 8, or 320 characters, and the CR LF takes 320 and 321, so "fim" starts at
    // 322. The line number just past the last one has no start and answers -1.
    EXPECT_EQ(send(EM_LINEINDEX, lines - 1), static_cast<LRESULT>(wide.size() + 2));
    EXPECT_EQ(send(EM_LINEINDEX, lines), -1);
    // EM_LINELENGTH takes a character offset and not a line number. Offset 323 is the "i" of
    // "fim", and the answer is the length of the whole line around it, 3.
    EXPECT_EQ(send(EM_LINELENGTH, wide.size() + 3), 3);

    // Puts the caret inside "fim", because an argument of -1 in the next two messages means the
    // line the caret is on.
    select(static_cast<DWORD>(wide.size() + 3), static_cast<DWORD>(wide.size() + 3));
    EXPECT_EQ(send(EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), static_cast<LRESULT>(lines - 1));
    EXPECT_EQ(send(EM_LINEINDEX, static_cast<WPARAM>(-1)), static_cast<LRESULT>(wide.size() + 2));
}

// One step of a key test: either a key with the modifiers held down during it, or a run of text. A
// `key` of 0 chooses the text, so keyPress() must be given a real key code. The test passes on at
// most two held keys.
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

// An empty `result` means that the text stays as it was. A case whose edit would remove the whole
// text can therefore not be expressed in this table.
struct KeyCase {
    const char* name;
    Selection before;
    std::vector<Press> presses;
    std::wstring result;
    Selection after;
};

class MemoKeyTest : public MemoTest, public testing::WithParamInterface<KeyCase> {};

// Plays the presses in order on one memo, so that a later press works on what the earlier ones
// left: the clipboard cases cut, move and paste within a single case. Text and selection are
// compared only after the last press.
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
            // The held keys are passed as a braced list, whose length is fixed where it is
            // written, hence one call for a single modifier and another for two.
            key(hwnd, press.key, {press.held[0]});
        } else {
            key(hwnd, press.key, {press.held[0], press.held[1]});
        }
    }
    EXPECT_EQ(text(), GetParam().result.empty() ? initial : GetParam().result);
    EXPECT_EQ(selection(), GetParam().after);
    // Tab, Enter and similar keys can have a meaning for the form's own loop, so this makes sure
    // that none of the presses moved the focus off the memo.
    EXPECT_EQ(::GetFocus(), memo);
}

constexpr BYTE kCtrl = VK_CONTROL;
constexpr BYTE kShift = VK_SHIFT;

// The text is 13 characters long, with "tres" at 9. Down from 1 lands on 9 + 1 = 10, keeping the
// column. In CtrlXThenCtrlVMovesText, cutting "um " leaves 10 characters, and pasting 3 at the end
// puts the caret at 13. In CtrlInsertCopiesALineEnd, offsets 5 to 11 are "is", CR LF and "tr", six
// characters, so the caret goes from 13 to 19. In CtrlZUndoesTheTypingAtOnce the three typed
// letters are a single undo step.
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
        KeyCase{"CtrlDeleteToTheLineEnd",
                {3, 3},
                {keyPress(VK_DELETE, {kCtrl})},
                L"um \r\ntres",
                {3, 3}},
        KeyCase{"CtrlDeleteTheSelection",
                {1, 4},
                {keyPress(VK_DELETE, {kCtrl})},
                L"uois\r\ntres",
                {1, 1}},
        KeyCase{"ShiftDeleteTheCharacterBefore",
                {3, 3},
                {keyPress(VK_DELETE, {kShift})},
                L"umdois\r\ntres",
                {2, 2}},
        KeyCase{
            "CtrlShiftDeleteNothing", {1, 4}, {keyPress(VK_DELETE, {kCtrl, kShift})}, L"", {1, 4}},
        KeyCase{"EnterMakesALine", {2, 2}, {keyPress(VK_RETURN)}, L"um\r\n dois\r\ntres", {4, 4}},
        KeyCase{"CtrlASelectsAll", {3, 3}, {keyPress('A', {kCtrl})}, L"", {0, 13}},
        KeyCase{"TypingReplacesTheSelection", {0, 2}, {typing(L"XY")}, L"XY dois\r\ntres", {2, 2}},
        KeyCase{"ControlCharactersAreNotTyped", {2, 2}, {typing(L"\x01\x1b\x7f")}, L"", {2, 2}},
        KeyCase{"TabIsTheDialogLoopsNotText", {2, 2}, {typing(L"\t")}, L"", {2, 2}},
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

// A control character as a program posts it: through the form's dialog-style loop, or sent
// straight to the memo, with no dialog loop around it.
struct CharCase {
    const char* name;
    Selection before;
    std::wstring characters;
    bool sent;
    std::wstring result; // empty: unchanged
    Selection after;
    std::wstring clipboard; // "colado" before
};

class MemoCharTest : public MemoTest, public testing::WithParamInterface<CharCase> {};

// The two routes matter because a dialog loop may take a character for itself before the memo sees
// it. The characters go one at a time, so "ab" followed by Ctrl+Z's character types two letters
// and then undoes them.
TEST_P(MemoCharTest, ControlCharactersActAsInAnEditControl) {
    const std::wstring initial = L"um dois\r\ntres";
    setText(initial);
    // Known contents on the clipboard serve two ends: a paste has something to insert, and a copy
    // that should not have happened shows up as a change.
    putOnClipboard(L"colado");
    select(GetParam().before.first, GetParam().before.second);
    for (const wchar_t c : GetParam().characters) {
        if (GetParam().sent) {
            // The last argument is the message's key data, in which 1 is a repeat count of one.
            send(WM_CHAR, c, 1);
        } else {
            type(hwnd, std::wstring(1, c));
        }
    }
    EXPECT_EQ(text(), GetParam().result.empty() ? initial : GetParam().result);
    EXPECT_EQ(selection(), GetParam().after);
    EXPECT_EQ(clipboard(), GetParam().clipboard);
}

// Ctrl with a letter gives the letter's place in the alphabet as its character: C is 3, V is 22
// (0x16), X is 24 (0x18) and Z is 26 (0x1a). Tab is the character whose effect depends on the
// route: sent straight to the memo it is inserted at 2 and moves the caret to 3, while in the
// dialog loop it leaves the text alone. Character 1 does not select everything; in MemoKeyTest it
// is the Ctrl+A key press that does.
INSTANTIATE_TEST_SUITE_P(
    Characters, MemoCharTest,
    testing::Values(
        CharCase{"Backspace", {3, 3}, L"\b", false, L"umdois\r\ntres", {2, 2}, L"colado"},
        CharCase{"BackspaceSent", {3, 3}, L"\b", true, L"umdois\r\ntres", {2, 2}, L"colado"},
        CharCase{"BackspaceTheSelection", {0, 3}, L"\b", false, L"dois\r\ntres", {0, 0}, L"colado"},
        CharCase{"BackspaceJoinsLines", {9, 9}, L"\b", false, L"um doistres", {7, 7}, L"colado"},
        CharCase{"Enter", {2, 2}, L"\r", false, L"um\r\n dois\r\ntres", {4, 4}, L"colado"},
        CharCase{
            "CtrlEntersLineFeed", {2, 2}, L"\n", true, L"um\r\n dois\r\ntres", {4, 4}, L"colado"},
        CharCase{"TabSentOutsideADialogLoop",
                 {2, 2},
                 L"\t",
                 true,
                 L"um\t dois\r\ntres",
                 {3, 3},
                 L"colado"},
        CharCase{"TabInTheDialogLoopIsNoText", {2, 2}, L"\t", false, L"", {2, 2}, L"colado"},
        CharCase{"CtrlCCopies", {0, 2}, L"\x03", false, L"", {0, 2}, L"um"},
        CharCase{"CtrlXCuts", {0, 3}, L"\x18", false, L"dois\r\ntres", {0, 0}, L"um "},
        CharCase{"CtrlVPastes", {0, 2}, L"\x16", true, L"colado dois\r\ntres", {6, 6}, L"colado"},
        CharCase{"CtrlZUndoes", {2, 2}, L"ab\x1a", false, L"", {2, 2}, L"colado"},
        CharCase{"CtrlAIsNoText", {2, 2}, L"\x01", true, L"", {2, 2}, L"colado"}),
    [](const testing::TestParamInfo<CharCase>& info) { return info.param.name; });

// What a read-only memo does with each way of editing: as an edit control, it refuses the
// user's, still copies, moves to the next line on Enter, and takes a program's text.
struct ReadOnlyCase {
    // `act` is given both windows because keys and typing go through the form, while window
    // messages are sent to the memo itself. The functions capture nothing, since the table is
    // built outside any test object.
    const char* name;
    Selection before;
    std::function<void(HWND form, HWND memo)> act;
    std::wstring result; // empty: unchanged
    Selection after;
    std::wstring clipboard; // "colado" before
};

class MemoReadOnlyTest : public MemoTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(MemoReadOnlyTest, ReadOnlyRefusesTheUsersEdits) {
    // "um dois\r\ntres" with an edit to undo.
    setText(L"m dois\r\ntres");
    // New text leaves the caret at 0, so this puts the "u" in front and gives the memo one
    // undoable step. Without a history the Ctrl+Z and EM_UNDO cases would pass even if read-only
    // did not stop them.
    send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"u"));
    const std::wstring initial = text();
    putOnClipboard(L"colado");
    select(GetParam().before.first, GetParam().before.second);
    // Everything that prepares the case is done by now, so the style applies only to `act`. The
    // message answers TRUE for success, not for the state the memo had before.
    EXPECT_EQ(send(EM_SETREADONLY, TRUE), TRUE);
    GetParam().act(hwnd, memo);
    EXPECT_EQ(text(), GetParam().result.empty() ? initial : GetParam().result);
    EXPECT_EQ(selection(), GetParam().after);
    EXPECT_EQ(clipboard(), GetParam().clipboard);
    EXPECT_EQ(send(EM_CANUNDO), TRUE) << "the history stays for when it is editable again";
}

// A free function, so that the lambdas in the tables can send messages without a fixture object at
// hand.
void sendTo(HWND memo, UINT message, WPARAM w = 0, LPARAM l = 0) {
    ::SendMessageW(memo, message, w, l);
}

// Cutting by key and cutting by message differ here: Ctrl+X and Shift+Delete leave "colado" on the
// clipboard, while WM_CUT still copies "um " and removes nothing. Enter moves the caret from 5 to
// 9, the start of "tres". EM_REPLACESEL is a program's edit and goes through even though the memo
// is read-only.
INSTANTIATE_TEST_SUITE_P(
    ReadOnly, MemoReadOnlyTest,
    testing::Values(
        ReadOnlyCase{
            "Typing", {2, 2}, [](HWND form, HWND) { type(form, L"x"); }, L"", {2, 2}, L"colado"},
        ReadOnlyCase{"Backspace",
                     {3, 3},
                     [](HWND form, HWND) { key(form, VK_BACK); },
                     L"",
                     {3, 3},
                     L"colado"},
        ReadOnlyCase{"CtrlBackspace",
                     {7, 7},
                     [](HWND form, HWND) { key(form, VK_BACK, {VK_CONTROL}); },
                     L"",
                     {7, 7},
                     L"colado"},
        ReadOnlyCase{"Delete",
                     {0, 3},
                     [](HWND form, HWND) { key(form, VK_DELETE); },
                     L"",
                     {0, 3},
                     L"colado"},
        ReadOnlyCase{"ShiftDelete",
                     {0, 3},
                     [](HWND form, HWND) { key(form, VK_DELETE, {VK_SHIFT}); },
                     L"",
                     {0, 3},
                     L"colado"},
        ReadOnlyCase{"CtrlX",
                     {0, 3},
                     [](HWND form, HWND) { key(form, 'X', {VK_CONTROL}); },
                     L"",
                     {0, 3},
                     L"colado"},
        ReadOnlyCase{"CtrlV",
                     {0, 0},
                     [](HWND form, HWND) { key(form, 'V', {VK_CONTROL}); },
                     L"",
                     {0, 0},
                     L"colado"},
        ReadOnlyCase{"ShiftInsert",
                     {0, 0},
                     [](HWND form, HWND) { key(form, VK_INSERT, {VK_SHIFT}); },
                     L"",
                     {0, 0},
                     L"colado"},
        ReadOnlyCase{"CtrlZ",
                     {1, 1},
                     [](HWND form, HWND) { key(form, 'Z', {VK_CONTROL}); },
                     L"",
                     {1, 1},
                     L"colado"},
        ReadOnlyCase{"TabSent",
                     {2, 2},
                     [](HWND, HWND memo) { sendTo(memo, WM_CHAR, L'\t'); },
                     L"",
                     {2, 2},
                     L"colado"},
        ReadOnlyCase{"PasteMessage",
                     {0, 0},
                     [](HWND, HWND memo) { sendTo(memo, WM_PASTE); },
                     L"",
                     {0, 0},
                     L"colado"},
        ReadOnlyCase{"ClearMessage",
                     {0, 3},
                     [](HWND, HWND memo) { sendTo(memo, WM_CLEAR); },
                     L"",
                     {0, 3},
                     L"colado"},
        ReadOnlyCase{"UndoMessage",
                     {1, 1},
                     [](HWND, HWND memo) { sendTo(memo, EM_UNDO); },
                     L"",
                     {1, 1},
                     L"colado"},
        ReadOnlyCase{"CutMessageCopiesOnly",
                     {0, 3},
                     [](HWND, HWND memo) { sendTo(memo, WM_CUT); },
                     L"",
                     {0, 3},
                     L"um "},
        ReadOnlyCase{"CtrlCCopies",
                     {0, 2},
                     [](HWND form, HWND) { key(form, 'C', {VK_CONTROL}); },
                     L"",
                     {0, 2},
                     L"um"},
        ReadOnlyCase{"EnterGoesToTheNextLine",
                     {5, 5},
                     [](HWND form, HWND) { key(form, VK_RETURN); },
                     L"",
                     {9, 9},
                     L"colado"},
        ReadOnlyCase{"ReplaceSelStillWrites",
                     {0, 0},
                     [](HWND, HWND memo) {
                         sendTo(memo, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"X"));
                     },
                     L"Xum dois\r\ntres",
                     {1, 1},
                     L"colado"}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

TEST_F(MemoTest, ReadOnlyIsTheStyleBitAndUndoAnswersIt) {
    setText(L"um");
    type(hwnd, L"x");
    send(EM_SETREADONLY, TRUE);
    EXPECT_EQ(::GetWindowLongPtrW(memo, GWL_STYLE) & ES_READONLY, ES_READONLY);
    // The answer has to be FALSE even though there is typing to undo, so that a program can tell
    // that nothing happened.
    EXPECT_EQ(send(EM_UNDO), FALSE) << "nothing undone while read-only";
    EXPECT_EQ(text(), L"xum");

    EXPECT_EQ(send(EM_SETREADONLY, FALSE), TRUE);
    EXPECT_EQ(::GetWindowLongPtrW(memo, GWL_STYLE) & ES_READONLY, 0);
    // The caret is still at 1, behind the "x", so the text becomes "xyum". The single undo that
    // follows takes out both letters: turning read-only on and off does not split the typing into
    // two undo steps.
    type(hwnd, L"y");
    EXPECT_EQ(text(), L"xyum");
    EXPECT_EQ(send(EM_UNDO), TRUE);
    EXPECT_EQ(text(), L"um");
}

// Where the view stands after a scroll message, and what the message answers. Places count
// lines and pages from the top, or from the top of the last page.
struct Lines {
    // Page sizes depend on the font and on the memo's height, so the table states places in these
    // units and the test turns them into line numbers. For example, {-2, 0, true} is two lines
    // above the top of the last page.
    int lines = 0;
    int pages = 0;
    bool fromLastPage = false;
};

// One message with its arguments, sent from a known place. `by` and `answered` are read only for
// EM_SCROLL; for EM_LINESCROLL the test expects TRUE whatever they hold. `top` is the first
// visible line afterwards.
struct ScrollCase {
    const char* name;
    Lines start;
    UINT message;
    WPARAM w;
    LPARAM l;
    bool answered; // EM_SCROLL: TRUE in the high word; EM_LINESCROLL: TRUE
    Lines by;      // EM_SCROLL: the lines it answers in the low word
    Lines top;
};

class MemoScrollTest : public MemoTest, public testing::WithParamInterface<ScrollCase> {};

// Each case is checked in three ways after the message: the first visible line, the scroll bar's
// position and the thumb position must all agree, so a view that moves without its bar fails here.
TEST_P(MemoScrollTest, ScrollMessagesMoveTheViewAsAnEditControls) {
    std::wstring lines;
    for (int k = 0; k < 200; ++k) {
        lines += L"linha " + std::to_wstring(k) + L"\r\n";
    }
    setText(lines);
    const auto page = static_cast<int>(scrollBar().nPage);
    const auto last = static_cast<int>(send(EM_GETLINECOUNT)) - page;
    const auto at = [&](Lines where) {
        return (where.fromLastPage ? last : 0) + where.lines + where.pages * page;
    };
    // EM_LINESCROLL moves by a distance, not to a place, so the view has to be at the top before
    // the starting line can be given as that distance.
    send(WM_VSCROLL, SB_TOP);
    send(EM_LINESCROLL, 0, at(GetParam().start));
    ASSERT_EQ(send(EM_GETFIRSTVISIBLELINE), at(GetParam().start));

    const LRESULT answer = send(GetParam().message, GetParam().w, GetParam().l);
    const int top = at(GetParam().top);
    if (GetParam().message == EM_LINESCROLL) {
        EXPECT_EQ(answer, TRUE);
    } else {
        // A scroll upwards is a negative count, kept in the low word as 16 bits: one line up is
        // 0xFFFF there, with TRUE in the high word. A refused request answers plain FALSE, with
        // both words zero.
        EXPECT_EQ(answer, GetParam().answered
                              ? MAKELRESULT(static_cast<WORD>(at(GetParam().by)), TRUE)
                              : FALSE);
    }
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), top);
    EXPECT_EQ(scrollBar().nPos, top);
    EXPECT_EQ(send(EM_GETTHUMB), MAKELRESULT(top, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Scrolling, MemoScrollTest,
    testing::Values(
        ScrollCase{"LineDown", {}, EM_SCROLL, SB_LINEDOWN, 0, true, {1}, {1}},
        ScrollCase{"LineUp", {5}, EM_SCROLL, SB_LINEUP, 0, true, {-1}, {4}},
        ScrollCase{"LineUpAtTheTop", {}, EM_SCROLL, SB_LINEUP, 0, false, {}, {}},
        ScrollCase{"PageDown", {}, EM_SCROLL, SB_PAGEDOWN, 0, true, {0, 1}, {0, 1}},
        ScrollCase{"PageUpAnswersAWholePage", {3}, EM_SCROLL, SB_PAGEUP, 0, true, {0, -1}, {}},
        ScrollCase{"PageDownStopsAtTheLastPage",
                   {-2, 0, true},
                   EM_SCROLL,
                   SB_PAGEDOWN,
                   0,
                   true,
                   {2},
                   {0, 0, true}},
        ScrollCase{
            "LineDownAtTheEnd", {0, 0, true}, EM_SCROLL, SB_LINEDOWN, 0, false, {}, {0, 0, true}},
        ScrollCase{"OtherRequestsAreRefused", {5}, EM_SCROLL, SB_BOTTOM, 0, false, {}, {5}},
        ScrollCase{"LineScrollDown", {}, EM_LINESCROLL, 0, 5, true, {}, {5}},
        ScrollCase{"LineScrollUp", {5}, EM_LINESCROLL, 0, -3, true, {}, {2}},
        ScrollCase{"LineScrollStopsAtTheTop", {5}, EM_LINESCROLL, 0, -10, true, {}, {}},
        ScrollCase{
            "LineScrollStopsAtTheLastPage", {}, EM_LINESCROLL, 0, 100000, true, {}, {0, 0, true}},
        ScrollCase{"LineScrollLeavesColumnsAlone", {5}, EM_LINESCROLL, 3, 0, true, {}, {5}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST_F(MemoTest, CharFromPosGivesTheCharacterAndLineUnderAPoint) {
    const std::wstring shown = L"um dois tres\r\nquatro";
    setText(shown);
    RECT client{};
    ::GetClientRect(memo, &client);
    // The character's corner exactly as the memo gives it, without the extra pixel of pointAt(),
    // for building points outside the text from it. The words are read as signed.
    const auto place = [this](DWORD offset) {
        const LRESULT point = send(EM_POSFROMCHAR, offset);
        return POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
    };
    const auto at = [](LONG x, LONG y) { return MAKELPARAM(x, y); };
    const POINT second = place(14);
    struct PointCase {
        const char* name;
        LPARAM point;
        LRESULT expected;
    };
    // The first line has 12 characters, so its CR is at 12, its LF at 13, "quatro" starts at 14
    // and the text ends at 20. `second.y - 2` is just above the second line and so still on the
    // first. Each answer holds the offset in the low word and the line in the high word. Points
    // outside the client area answer -1, and y equal to `client.bottom` is already outside, since
    // that side is exclusive.
    const PointCase cases[] = {
        {"InsideACharacter", pointAt(4), MAKELRESULT(4, 0)},
        {"CrLfCountsTwo", pointAt(16), MAKELRESULT(16, 1)},
        {"PastALinesEndIsTheLineEnd", at(client.right - 2, second.y - 2), MAKELRESULT(12, 0)},
        {"LeftOfTheText", at(0, second.y + 1), MAKELRESULT(14, 1)},
        {"BelowTheTextIsTheLastLine", at(second.x + 1, client.bottom - 2), MAKELRESULT(14, 1)},
        {"PastTheEndIsTheEnd", at(client.right - 2, client.bottom - 2), MAKELRESULT(20, 1)},
        {"LeftOfTheClientArea", at(-1, 5), -1},
        {"BelowTheClientArea", at(5, client.bottom), -1},
    };
    for (const PointCase& point : cases) {
        EXPECT_EQ(send(EM_CHARFROMPOS, 0, point.point), point.expected) << point.name;
    }
    // Every character's own place leads back to it; the LF of a CR LF stands at its line's
    // left, as in an edit control.
    for (DWORD offset = 0; offset < shown.size(); ++offset) {
        // Offset 13 is the LF. Its place is the left end of the first line, so the point made from
        // it falls on the character at 0 and not on the line end.
        const DWORD expected = offset == 13 ? 0 : offset;
        EXPECT_EQ(LOWORD(send(EM_CHARFROMPOS, 0, pointAt(offset))), expected) << offset;
    }
}

// The text is 8 characters long, CR LF included, so 7 is the final "s" and the last offset that
// has a place. In an empty text not even offset 0 has one.
TEST_F(MemoTest, PosFromCharHasNoPointPastTheLastCharacter) {
    setText(L"um\r\ndois");
    EXPECT_NE(send(EM_POSFROMCHAR, 7), -1);
    EXPECT_EQ(send(EM_POSFROMCHAR, 8), -1) << "the text's length";
    EXPECT_EQ(send(EM_POSFROMCHAR, 9), -1);
    setText(L"");
    EXPECT_EQ(send(EM_POSFROMCHAR, 0), -1);
}

// A rectangle as its four sides, left, top, right and bottom, which compare and print.
using Sides = std::array<LONG, 4>;

Sides sides(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The formatting rectangle an edit control with a sunken edge makes of its client area: a
// pixel inside the edge on each side, the margins inside that, and whole rows of `row` pixels.
Sides ownFormatRect(const RECT& client, LRESULT margins, int row) {
    const LONG top = client.top + 1;
    // Whole rows only, rounded down, but at least one, so that a client area lower than a row
    // still gives a usable rectangle. With a client height of 100 and rows of 16, top is 1, (100 -
    // 1 - 1) / 16 gives 6 rows, and the bottom is 1 + 96 = 97.
    const LONG rows = std::max<LONG>((client.bottom - 1 - top) / row, 1);
    return {client.left + 1 + LOWORD(margins), top, client.right - 1 - HIWORD(margins),
            top + rows * row};
}

// The parameter is the message that sets the rectangle. EM_SETRECT and EM_SETRECTNP differ in
// whether the control redraws itself, so the geometry expected of both is the same.
class MemoFormatRectTest : public MemoTest, public testing::WithParamInterface<UINT> {};

TEST_P(MemoFormatRectTest, FormattingRectangleIsWhereTextIsDrawnAndWrapped) {
    std::wstring words;
    for (int k = 0; k < 12; ++k) {
        words += L"palavra ";
    }
    setText(words);
    RECT client{};
    ::GetClientRect(memo, &client);
    const LRESULT margins = send(EM_GETMARGINS);
    EXPECT_EQ(formatRect(), ownFormatRect(client, margins, lineHeight()))
        << "the client area less the edge and the margins";
    // The text starts at the left margin plus the one pixel inside the edge, and one pixel down:
    // the top left corner of the formatting rectangle.
    EXPECT_EQ(send(EM_POSFROMCHAR, 0), MAKELRESULT(LOWORD(margins) + 1, 1));

    // Room for two words a line, five lines high, away from the corner.
    const int twoWords = LOWORD(send(EM_POSFROMCHAR, 16)) - LOWORD(send(EM_POSFROMCHAR, 0));
    const int height = lineHeight();
    // Two pixels more than two words need, so that two fit on a line and a third does not. The
    // left and top values are far enough from the default rectangle to show that the text really
    // moved.
    const RECT set{30, 20, 30 + twoWords + 2, 20 + 5 * height};
    send(GetParam(), 0, reinterpret_cast<LPARAM>(&set));
    EXPECT_EQ(formatRect(), sides(set));
    EXPECT_EQ(send(EM_POSFROMCHAR, 0), MAKELRESULT(30, 20));
    // Twelve words at two a line make six lines, and each line holds 16 characters, so the second
    // one starts at 16. Only five rows fit into the rectangle, which is why the page is 5 although
    // the window itself is larger.
    EXPECT_EQ(send(EM_GETLINECOUNT), 6);
    EXPECT_EQ(send(EM_LINEINDEX, 1), 16);
    EXPECT_EQ(send(EM_CHARFROMPOS, 0, MAKELPARAM(31, 20 + height + 1)), MAKELRESULT(16, 1));
    EXPECT_EQ(static_cast<int>(scrollBar().nPage), 5);
    ::UpdateWindow(memo); // painted inside it without trouble

    // A new size puts it back on the client area.
    ::SetWindowPos(memo, nullptr, 0, 0, client.right + 10, client.bottom + 4,
                   SWP_NOMOVE | SWP_NOZORDER);
    ::GetClientRect(memo, &client);
    // The expected rectangle is worked out from the client area as read after the resize. The
    // margins were never changed, so the earlier value still holds. More than two words fit on the
    // first line again, so the second starts past 16.
    EXPECT_EQ(formatRect(), ownFormatRect(client, margins, lineHeight()));
    EXPECT_GT(send(EM_LINEINDEX, 1), 16);
}

INSTANTIATE_TEST_SUITE_P(Messages, MemoFormatRectTest, testing::Values(EM_SETRECT, EM_SETRECTNP),
                         [](const testing::TestParamInfo<UINT>& info) {
                             return info.param == EM_SETRECT ? "SetRect" : "SetRectNp";
                         });

// `sides` says which of the two values count. A side that is not named keeps its old margin, and
// the 99 in the one-sided cases is there to show up if it is applied by mistake.
struct MarginCase {
    const char* name;
    WPARAM sides;
    WORD left, right;
    bool asAnEditControlGetsThem; // else `left` and `right`, or as before where not set
};

class MemoMarginTest : public MemoTest, public testing::WithParamInterface<MarginCase> {};

TEST_P(MemoMarginTest, MarginsNarrowTheFormattingRectangle) {
    setText(L"um dois");
    const LRESULT before = send(EM_GETMARGINS);
    send(EM_SETMARGINS, GetParam().sides, MAKELPARAM(GetParam().left, GetParam().right));
    LRESULT expected = 0;
    if (GetParam().asAnEditControlGetsThem) {
        // A standard edit control of the same size and font, given the same message.
        const RECT place = placeInForm(hwnd, memo);
        // Given the same outer size and edge as the memo, so that both have the same room. Its
        // font is set before its margins, because EC_USEFONTINFO takes them from the font in use
        // at that moment. It is never shown; it only supplies the expected number.
        const HWND edit =
            ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | ES_MULTILINE | WS_VSCROLL,
                              place.left, place.top, place.right - place.left,
                              place.bottom - place.top, hwnd, nullptr, nullptr, nullptr);
        ::SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(send(WM_GETFONT)), FALSE);
        ::SendMessageW(edit, EM_SETMARGINS, GetParam().sides,
                       MAKELPARAM(GetParam().left, GetParam().right));
        expected = ::SendMessageW(edit, EM_GETMARGINS, 0, 0);
        ::DestroyWindow(edit);
    } else {
        // Left is in the low word and right in the high word. LeftOnly therefore expects 7 on the
        // left and, on the right, the margin read before the message.
        expected =
            MAKELRESULT((GetParam().sides & EC_LEFTMARGIN) ? GetParam().left : LOWORD(before),
                        (GetParam().sides & EC_RIGHTMARGIN) ? GetParam().right : HIWORD(before));
    }
    EXPECT_EQ(send(EM_GETMARGINS), expected);
    RECT client{};
    ::GetClientRect(memo, &client);
    EXPECT_EQ(formatRect(), ownFormatRect(client, expected, lineHeight()));
    EXPECT_EQ(LOWORD(send(EM_POSFROMCHAR, 0)), LOWORD(expected) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, MemoMarginTest,
    testing::Values(MarginCase{"Both", EC_LEFTMARGIN | EC_RIGHTMARGIN, 10, 20, false},
                    MarginCase{"LeftOnly", EC_LEFTMARGIN, 7, 99, false},
                    MarginCase{"RightOnly", EC_RIGHTMARGIN, 99, 9, false},
                    MarginCase{"Neither", 0, 10, 20, false},
                    MarginCase{"FromTheFont", EC_LEFTMARGIN | EC_RIGHTMARGIN, EC_USEFONTINFO,
                               EC_USEFONTINFO, true}),
    [](const testing::TestParamInfo<MarginCase>& info) { return info.param.name; });

// The edit notices the memo sends its parent, counted by a subclass of the form.
struct Notices {
    int updates = 0;
    int changes = 0;
};

// `data` points to a Notices on the test's stack, so the subclass must be removed before that
// object goes out of scope. The memo's notices arrive as WM_COMMAND with the control's id in the
// low word and the notice code in the high word. Every message is passed on, so the form goes on
// behaving as usual while being counted.
LRESULT CALLBACK countNotices(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                              DWORD_PTR data) {
    if (message == WM_COMMAND && LOWORD(w) == win32::kMmLinhas) {
        auto* notices = reinterpret_cast<Notices*>(data);
        notices->updates += HIWORD(w) == EN_UPDATE ? 1 : 0;
        notices->changes += HIWORD(w) == EN_CHANGE ? 1 : 0;
    }
    return ::DefSubclassProc(window, message, w, l);
}

// `changes` is the number expected of EN_UPDATE as well as of EN_CHANGE, since each edit sends
// both.
struct NoticeCase {
    const char* name;
    Selection before;
    std::function<void(HWND form, HWND memo)> act;
    std::wstring result; // empty: unchanged
    int changes;
    bool canUndo;
    bool modified;
};

class MemoNoticeTest : public MemoTest, public testing::WithParamInterface<NoticeCase> {};

// Setting up leaves an "x" before kText, one step to undo and a cleared modified flag. A flag or a
// history that differs afterwards was therefore changed by `act`.
TEST_P(MemoNoticeTest, EditsAreNoticedAndProgramsTextsAreNot) {
    setText(kText);
    send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
    send(EM_SETMODIFY, FALSE);
    const std::wstring initial = text();
    select(GetParam().before.first, GetParam().before.second);
    Notices notices;
    // Installed only now, so that the notices of the setup edit above are not counted.
    ASSERT_TRUE(::SetWindowSubclass(hwnd, countNotices, 1, reinterpret_cast<DWORD_PTR>(&notices)));
    GetParam().act(hwnd, memo);
    ::RemoveWindowSubclass(hwnd, countNotices, 1);
    EXPECT_EQ(text(), GetParam().result.empty() ? initial : GetParam().result);
    EXPECT_EQ(notices.changes, GetParam().changes);
    EXPECT_EQ(notices.updates, GetParam().changes);
    EXPECT_EQ(send(EM_CANUNDO), GetParam().canUndo);
    EXPECT_EQ(send(EM_GETMODIFY), GetParam().modified);
}

// Undo takes the "x" out again and sends notices like any other edit; it empties the history but
// sets the modified flag. SetText also empties the history, yet sends nothing and leaves the flag
// clear. The empty replacement is sent as one that cannot be undone, but as it changes nothing,
// the earlier undo step survives.
INSTANTIATE_TEST_SUITE_P(
    Notices, MemoNoticeTest,
    testing::Values(
        NoticeCase{"SetText",
                   {0, 0},
                   [](HWND, HWND memo) { ::SetWindowTextW(memo, L"novo"); },
                   L"novo",
                   0,
                   false,
                   false},
        NoticeCase{"EmptyReplaceWithoutASelectionChangesNothing",
                   {3, 3},
                   [](HWND, HWND memo) {
                       sendTo(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
                   },
                   L"",
                   0,
                   true,
                   false},
        NoticeCase{"EmptyReplaceOfASelection",
                   {1, 3},
                   [](HWND, HWND memo) {
                       sendTo(memo, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
                   },
                   L"x dois\r\ntres\r\n\r\nquatro",
                   1,
                   true,
                   true},
        NoticeCase{"ReplaceSel",
                   {0, 0},
                   [](HWND, HWND memo) {
                       sendTo(memo, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"y"));
                   },
                   L"yxum dois\r\ntres\r\n\r\nquatro",
                   1,
                   true,
                   true},
        NoticeCase{"Typing",
                   {0, 0},
                   [](HWND form, HWND) { type(form, L"y"); },
                   L"yxum dois\r\ntres\r\n\r\nquatro",
                   1,
                   true,
                   true},
        NoticeCase{
            "Undo", {0, 0}, [](HWND, HWND memo) { sendTo(memo, EM_UNDO); }, kText, 1, false, true},
        NoticeCase{"Selecting",
                   {0, 0},
                   [](HWND, HWND memo) { sendTo(memo, EM_SETSEL, 2, 4); },
                   L"",
                   0,
                   true,
                   false}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });


// A word longer than the memo is wide, broken across visual lines: End shows the caret at the
// end of the first visual line, at the offset the next one starts at, and a second End stays
// there, as the edit control does.
TEST_F(MemoTest, EndOnAWordBrokenForWantOfRoomStaysOnItsVisualLine) {
    setText(std::wstring(200, L'x') + L"\r\nfim");
    // The second visual line has to start inside the run of 200 letters. If the whole run fitted
    // on one line, the offset would be past it and the test would show nothing about a broken
    // word.
    const auto secondRow = static_cast<DWORD>(send(EM_LINEINDEX, 1));
    ASSERT_GT(secondRow, 0u);
    ASSERT_LT(secondRow, 200u);
    const LRESULT firstRowPlace = send(EM_POSFROMCHAR, 0);
    select(0, 0);
    // The end of the first visual line and the start of the second are the same offset, so the
    // selection cannot tell them apart. Only the caret's drawn position can: its y must be that of
    // the first row, and its x to the right of the row's start.
    for (int press = 1; press <= 2; ++press) {
        key(hwnd, VK_END);
        EXPECT_EQ(selection(), Selection(secondRow, secondRow)) << "End " << press;
        POINT caret{};
        ASSERT_TRUE(::GetCaretPos(&caret));
        EXPECT_EQ(caret.y, static_cast<SHORT>(HIWORD(firstRowPlace))) << "End " << press;
        EXPECT_GT(caret.x, static_cast<SHORT>(LOWORD(firstRowPlace))) << "End " << press;
    }
    // Home must go to the start of the first visual line. Had the memo taken the caret to be on
    // the second one, it would have stayed at `secondRow`.
    key(hwnd, VK_HOME);
    EXPECT_EQ(selection(), Selection(0, 0));
}

// End twice from the start of a line wrapped inside a word and of one wrapped after a space,
// in the memo and in an edit control of the same font and size: each ends where its own
// second visual line starts, shown on the first.
TEST_F(MemoTest, EndAtAWrappedLinesEndAsAnEditControl) {
    RECT box{};
    ::GetClientRect(memo, &box);
    // Made without an edge and as large as the memo's client area, as a child of the same form, so
    // that the keys sent through `hwnd` reach it once it has the focus.
    const HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0,
                                        box.right, box.bottom, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ::SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(send(WM_GETFONT)), FALSE);
    std::wstring words;
    for (int k = 0; k < 40; ++k) {
        words += L"palavra ";
    }
    for (const std::wstring& shown : {std::wstring(200, L'x') + L"\r\nfim", words}) {
        std::vector<LRESULT> ends;
        // The memo is run first, so `ends` holds its two results at 0 and 1 and those of the edit
        // control at 2 and 3.
        for (const HWND control : {memo, edit}) {
            ::SetWindowTextW(control, shown.c_str());
            ::SendMessageW(control, EM_SETSEL, 0, 0);
            ::SetFocus(control);
            const LRESULT secondRow = ::SendMessageW(control, EM_LINEINDEX, 1, 0);
            for (int press = 0; press < 2; ++press) {
                key(hwnd, VK_END);
                DWORD start = 0;
                ::SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
                // Kept as the distance from the control's own second visual line, because the two
                // may wrap at slightly different offsets. A value of 0 means that End stopped
                // exactly where the next visual line starts.
                ends.push_back(static_cast<LRESULT>(start) - secondRow);
            }
        }
        EXPECT_EQ(ends[0], ends[2]) << "first End, memo and edit control";
        EXPECT_EQ(ends[1], ends[3]) << "second End, memo and edit control";
    }
    ::DestroyWindow(edit);
}

// Tab stops beside a standard edit control of the same font and size: by default every 32
// dialog units, every n after EM_SETTABSTOPS with one, at each given one with more.
TEST_F(MemoTest, TabsStopWhereAnEditControlsDo) {
    const std::wstring shown = L"a\tbc\tdefgh\tij\tk";
    RECT box{};
    ::GetClientRect(memo, &box);
    const HWND edit =
        ::CreateWindowExW(0, L"EDIT", shown.c_str(), WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                          box.right, box.bottom, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ::SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(send(WM_GETFONT)), FALSE);
    setText(shown);
    const std::vector<std::vector<INT>> settings = {{}, {16}, {10, 50, 70}};
    // An empty list is sent as a count of zero, which asks for the default stops. Each round
    // replaces the settings of the one before, in both controls.
    for (const std::vector<INT>& stops : settings) {
        std::vector<INT> sent = stops;
        ::SendMessageW(edit, EM_SETTABSTOPS, sent.size(), reinterpret_cast<LPARAM>(sent.data()));
        send(EM_SETTABSTOPS, sent.size(), reinterpret_cast<LPARAM>(sent.data()));
        const auto x = [](HWND control, std::size_t offset) {
            return static_cast<SHORT>(LOWORD(::SendMessageW(control, EM_POSFROMCHAR, offset, 0)));
        };
        for (std::size_t offset = 1; offset < shown.size(); ++offset) {
            // Distances from the first character are compared and not the positions themselves,
            // since the edge and margins may start the text at a different x in each control.
            EXPECT_EQ(x(memo, offset) - x(memo, 0), x(edit, offset) - x(edit, 0))
                << stops.size() << " stops, offset " << offset;
        }
    }
    ::DestroyWindow(edit);
}

TEST_F(MemoTest, ClipboardHoldsCrLfBothWays) {
    setText(kText);
    // Offsets 5 to 17 cover the end of "dois", the whole of "tres" and the empty line, so the copy
    // contains three line ends, each as CR LF.
    select(5, 17);
    send(WM_COPY);
    EXPECT_EQ(clipboard(), L"is\r\ntres\r\n\r\n");
    EXPECT_EQ(text(), kText);

    // A lone LF and a lone CR on the clipboard must both come out of the paste as CR LF.
    putOnClipboard(L"x\ny\rz");
    select(23, 23);
    send(WM_PASTE);
    EXPECT_EQ(text(), kText + L"x\r\ny\r\nz");

    select(0, 3);
    send(WM_CUT);
    EXPECT_EQ(clipboard(), L"um ");
    // The cut has removed "um ", so these four characters are "dois". Clearing them leaves the
    // text starting with its first line end.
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

    // The selection is part of what undo restores: after it, "um" is back and 0 to 2 is selected
    // again, not just the caret placed somewhere near.
    select(0, 2);
    send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"dois"));
    EXPECT_EQ(send(EM_CANUNDO), TRUE);
    EXPECT_EQ(send(EM_GETMODIFY), TRUE);
    EXPECT_EQ(send(EM_UNDO), TRUE);
    EXPECT_EQ(text(), kText);
    EXPECT_EQ(selection(), Selection(0, 2));
    send(WM_UNDO); // nothing left to undo: no change
    EXPECT_EQ(text(), kText);

    // "um" is still selected after the undo, so the first letter typed replaces it and the text
    // starts with "ab".
    type(hwnd, L"ab");
    send(EM_SETMODIFY, FALSE);
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);
    send(EM_EMPTYUNDOBUFFER);
    EXPECT_EQ(send(EM_CANUNDO), FALSE);
    EXPECT_EQ(text(), L"ab dois\r\ntres\r\n\r\nquatro");
    EXPECT_EQ(selection(), Selection(2, 2)) << "emptying the history keeps the caret";
    EXPECT_EQ(send(EM_GETMODIFY), FALSE);

    type(hwnd, L"c");
    // With FALSE the replacement is kept out of the history, and the history is dropped with it:
    // the "c" typed just before can no longer be undone either.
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
    // Sends whichever mouse message it is given at a character's place, moves and double clicks
    // included. `keys` tells which buttons and modifiers are down, and a drag needs MK_LBUTTON in
    // it.
    const auto down = [this](UINT message, DWORD offset, WPARAM keys = MK_LBUTTON) {
        send(message, keys, pointAt(offset));
    };
    down(WM_LBUTTONDOWN, 4);
    // The memo holds the mouse capture while the button is down, so that a drag goes on outside
    // its window, and must give it back on release.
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

    // The previous drag left its anchor at 3, and Shift keeps it there, so clicking at 10 shortens
    // the selection from 15 to 10.
    down(WM_LBUTTONDOWN, 10, MK_LBUTTON | MK_SHIFT);
    send(WM_LBUTTONUP, 0, pointAt(10));
    EXPECT_EQ(selection(), Selection(3, 10)) << "Shift+click moves the end, not the anchor";

    down(WM_LBUTTONDOWN, 5);
    send(WM_LBUTTONUP, 0, pointAt(5));
    // "dois" is 3 to 7 and the space after it ends at 8. Dragging to 9, inside "tres", then takes
    // in that whole word up to 12, where its line ends.
    down(WM_LBUTTONDBLCLK, 5);
    EXPECT_EQ(selection(), Selection(3, 8))
        << "a double click selects the word and the space after it";
    down(WM_MOUSEMOVE, 9);
    send(WM_LBUTTONUP, 0, pointAt(9));
    EXPECT_EQ(selection(), Selection(3, 12)) << "and dragging goes on by words";
    down(WM_LBUTTONDBLCLK, 5);
    send(WM_LBUTTONUP, 0, pointAt(5));
    // A plain press right after the double click, at the same point, counts as the third click.
    // The line runs from 0 to 12, and its CR LF brings the end to 14.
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
    // One move is enough: the view has to scroll in answer to it, as the test neither waits nor
    // pumps timer messages.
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
    // Run again after each change of layout. It leaves the view at the top, so every run starts
    // from the same place, and `when` tells in a failure which layout was wrong.
    const auto expectCovered = [this](const char* when) {
        const SCROLLINFO bar = scrollBar();
        const LRESULT lines = send(EM_GETLINECOUNT);
        EXPECT_EQ(bar.nMin, 0) << when;
        // `nMax` is the number of the last line, counted from 0, so 2001 lines need a maximum of
        // 2000.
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
        // Whole rows inside the sunken edge's pixel above and below.
        EXPECT_EQ(static_cast<LONG>(bar.nPage), (client.bottom - 2) / metrics.tmHeight) << when;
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
    // The smallest count that passes is 4001: two visual lines for each of the 2000 rows and the
    // empty one at the end.
    EXPECT_GT(send(EM_GETLINECOUNT), 4000);
    expectCovered("narrower");

    // A font half as large again, as the window at 144 dpi gives it.
    LOGFONTW design{};
    ::GetObjectW(reinterpret_cast<HFONT>(send(WM_GETFONT)), sizeof design, &design);
    // Multiplied before dividing, since 3 / 2 alone would be 1 in integers. The sign stays, so a
    // height of -16 becomes -24 and is still a character height.
    design.lfHeight = design.lfHeight * 3 / 2;
    const HFONT larger = ::CreateFontIndirectW(&design);
    send(WM_SETFONT, reinterpret_cast<WPARAM>(larger), TRUE);
    expectCovered("with a larger font");

    // Ctrl+End keeps the caret in view.
    key(hwnd, VK_END, {VK_CONTROL});
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE),
              send(EM_GETLINECOUNT) - static_cast<LRESULT>(scrollBar().nPage));
    // The memo uses the font until it is destroyed, and WM_SETFONT does not hand over ownership.
    // The form therefore has to go first, and the test deletes the font itself.
    form.reset();
    ::DeleteObject(larger);
}

TEST_F(MemoTest, ContextMenuOffersWhatFitsFromMouseAndKeyboard) {
    putOnClipboard(L"colado");
    // Opens a menu in the given way and returns its items as text, with "(off)" after a disabled
    // one and "-" for a separator.
    const auto menuAfter = [this](const std::function<void()>& open) {
        return shown_menu::after(open, [this] { pump(hwnd); });
    };
    setText(L"um dois");
    // Paste is enabled because the clipboard was filled at the start. With no selection there is
    // nothing to cut, copy or delete, and fresh text has nothing to undo.
    const std::vector<std::wstring> nothingSelected = {
        L"&Desfazer (off)", L"&Refazer (off)", L"-", L"Recor&tar (off)", L"&Copiar (off)",
        L"C&olar",          L"&Excluir (off)", L"-", L"Selecionar &Tudo"};
    EXPECT_EQ(menuAfter([this] { key(hwnd, VK_APPS); }), nothingSelected) << "the menu key";

    select(0, 2);
    // Typing over the selected "um" gives "x dois" and an undo step; selecting the "x" afterwards
    // turns on cut, copy and delete.
    type(hwnd, L"x");
    select(0, 1);
    const std::vector<std::wstring> selectedAfterAnEdit = {
        L"&Desfazer", L"&Refazer (off)", L"-", L"Recor&tar",       L"&Copiar",
        L"C&olar",    L"&Excluir",       L"-", L"Selecionar &Tudo"};
    EXPECT_EQ(menuAfter([this] { key(hwnd, VK_F10, {VK_SHIFT}); }), selectedAfterAnEdit)
        << "Shift+F10";
    // WM_CONTEXTMENU carries screen coordinates, so the point is taken from the window's rectangle
    // on the screen and not from its client area.
    RECT place{};
    ::GetWindowRect(memo, &place);
    EXPECT_EQ(menuAfter([&] {
                  send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(memo),
                       MAKELPARAM(place.left + 20, place.top + 20));
              }),
              selectedAfterAnEdit)
        << "a right click";
    EXPECT_EQ(text(), L"x dois") << "closing the menu does nothing";

    send(EM_SETREADONLY, TRUE);
    // Undo is off although the history still has a step, and paste is off although the clipboard
    // has text. Only copying and selecting are left.
    const std::vector<std::wstring> readOnly = {
        L"&Desfazer (off)", L"&Refazer (off)", L"-", L"Recor&tar (off)", L"&Copiar",
        L"C&olar (off)",    L"&Excluir (off)", L"-", L"Selecionar &Tudo"};
    EXPECT_EQ(menuAfter([this] { key(hwnd, VK_APPS); }), readOnly) << "read-only";
}

// What an accessibility client learns of a window's client area: how asking went, its role
// and its value.
struct Described {
    HRESULT found;
    long role;
    std::wstring value;

    // Lets a test compare all three parts at once, the result code included, and so the memo with
    // the system's own edit control in one check.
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
    // When no object can be had, the role stays 0 and the value empty, since `described` was
    // zeroed at the start. `found` then says why.
    if (FAILED(described.found) || accessible == nullptr) {
        return described;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    // A role may also be given as a string, so the number is read only if the variant really holds
    // one.
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        described.role = role.lVal;
    }
    BSTR value = nullptr;
    if (accessible->get_accValue(self, &value) == S_OK && value != nullptr) {
        // Copies the text, as the BSTR belongs to the caller and is freed below. SysFreeString
        // accepts null, so the case without a value needs no branch.
        described.value = value;
    }
    ::SysFreeString(value);
    accessible->Release();
    return described;
}

// An accessible object and the reference held on it.
class Accessible {
  public:
    // Does not throw on failure: `object_` stays null and the result is kept for found(), which
    // has to be checked before `->` is used.
    explicit Accessible(HWND window) {
        found_ = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                              IID_IAccessible, reinterpret_cast<void**>(&object_));
    }
    ~Accessible() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would release it twice.
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    HRESULT found() const { return found_; }
    IAccessible* operator->() const { return object_; }
    IAccessible* get() const { return object_; }

  private:
    HRESULT found_ = E_FAIL;
    IAccessible* object_ = nullptr;
};

VARIANT self() {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// Gives -1 when the state cannot be read. That value has every bit set, so a check that also
// expects some bit to be clear will notice the failure.
long stateOf(const Accessible& accessible) {
    VARIANT state{};
    return accessible->get_accState(self(), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
}

// `answer` passes on the call's own result, because an object without a name answers S_FALSE, and
// the empty string alone would not show that. The text is copied before the BSTR is freed.
std::wstring nameOf(const Accessible& accessible, HRESULT& answer) {
    BSTR name = nullptr;
    answer = accessible->get_accName(self(), &name);
    const std::wstring held = name != nullptr ? name : L"";
    ::SysFreeString(name);
    return held;
}

class AccessibleMemoTest : public MemoTest {
  protected:
    void SetUp() override {
        MemoTest::SetUp();
        // S_FALSE, meaning that COM was already started on this thread, counts as success too and
        // must be balanced in the same way. TearDown does so after the test body has ended, when
        // the Accessible objects in it have already released their references.
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override {
        ::CoUninitialize();
        MemoTest::TearDown();
    }
};

TEST_F(AccessibleMemoTest, AccessibilityClientsSeeTheMemoAsAnEditControl) {
    const std::wstring shown = L"um dois\r\ntres";
    setText(shown);
    // A plain window's client area is role 10 with no value.
    const Described seen = describe(memo);
    EXPECT_EQ(seen, (Described{S_OK, ROLE_SYSTEM_TEXT, shown}));
    // Where the system describes its own edit control (not under wine64), alike.
    const HWND edit = ::CreateWindowExW(0, L"EDIT", shown.c_str(), WS_CHILD | ES_MULTILINE, 0, 0,
                                        100, 50, hwnd, nullptr, nullptr, nullptr);
    // Where the system gives no object for its own edit control, this comparison is skipped and
    // the fixed expectation above is the only check.
    if (const Described standard = describe(edit); SUCCEEDED(standard.found)) {
        EXPECT_EQ(seen, standard);
    }
    ::DestroyWindow(edit);
}

TEST_F(AccessibleMemoTest, AccessibleTextIsWrittenAndReadOnlyAsTheMemo) {
    setText(L"um dois");
    const Accessible accessible(memo);
    ASSERT_EQ(accessible.found(), S_OK);
    // SetUp gave the memo the focus, so both focus bits are expected. READONLY is in the mask to
    // show that it is clear before the style is set below.
    EXPECT_EQ(stateOf(accessible) &
                  (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_READONLY),
              STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);

    BSTR written = ::SysAllocString(L"novo\r\ntexto");
    EXPECT_EQ(accessible->put_accValue(self(), written), S_OK);
    EXPECT_EQ(text(), L"novo\r\ntexto");

    send(EM_SETREADONLY, TRUE);
    EXPECT_EQ(stateOf(accessible) & STATE_SYSTEM_READONLY, STATE_SYSTEM_READONLY);
    BSTR refused = ::SysAllocString(L"outro");
    // Writing through accessibility counts as a user's edit and is refused with an error, whereas
    // EM_REPLACESEL still writes to a read-only memo.
    EXPECT_EQ(accessible->put_accValue(self(), refused), E_ACCESSDENIED);
    EXPECT_EQ(text(), L"novo\r\ntexto");
    ::SysFreeString(written);
    ::SysFreeString(refused);

    HWND window = nullptr;
    EXPECT_EQ(::WindowFromAccessibleObject(accessible.get(), &window), S_OK);
    EXPECT_EQ(window, memo);
    HRESULT answer = S_OK;
    EXPECT_EQ(nameOf(accessible, answer), L"") << "Form1's memo has no label before it";
    // S_FALSE is the answer for an object that has no name; it is not an error.
    EXPECT_EQ(answer, S_FALSE);
}

TEST_F(AccessibleMemoTest, AccessibleNameIsTheLabelBeforeTheMemoAndOutlivesIt) {
    // Created before the memo, so that it comes directly before it among the form's children,
    // which is where the name is looked for. The single "&" marks the access key and is dropped
    // from the name, while "&&" stands for one real ampersand.
    const HWND label = ::CreateWindowExW(0, L"STATIC", L"&Linhas && totais:", WS_CHILD | WS_VISIBLE,
                                         0, 0, 100, 20, hwnd, nullptr, nullptr, nullptr);
    const HWND labelled =
        ::CreateWindowExW(0, win32::kMemoClassName, L"texto", WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                          0, 20, 100, 50, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(labelled, nullptr);
    {
        // The block ends the object's life, and with it the last reference held here, before the
        // test goes on to clean up.
        const Accessible accessible(labelled);
        ASSERT_EQ(accessible.found(), S_OK);
        HRESULT answer = E_FAIL;
        EXPECT_EQ(nameOf(accessible, answer), L"Linhas & totais:");
        EXPECT_EQ(answer, S_OK);

        // A client may hold the object after the window is gone.
        ::DestroyWindow(labelled);
        BSTR value = nullptr;
        // The reference keeps the object itself alive, so the call is still valid, but there is no
        // window left to ask. It has to answer with an error and leave `value` null.
        EXPECT_EQ(accessible->get_accValue(self(), &value), RPC_E_DISCONNECTED);
        EXPECT_EQ(value, nullptr);
    }
    ::DestroyWindow(label);
}

} // namespace
