// The real Win32 Form1 driven as the user drives it: clicks in Edit1 answered by preset
// dialog choices, keys handed through the program's own loop, the memo read back with
// GetWindowTextW, the buttons pressed, and the saved files read back byte for byte.
#include "Unit1.h"
#include "drag_finish_calls.h"
#include "drop_block.h"
#include "empty_drop_count.h"
#include "failing_allocation.h"
#include "fake_desktop.h"
#include "memo_listing.h"
#include "shown_form.h"
#include "system_message.h"
#include "window_driver.h"

#include "common/drop_note.h"
#include "common/separators.h"
#include "common/windows1252.h"
#include "return_lines.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

namespace {

using namespace window_driver;
using testing_support::readFile;

// Edit1 shows this until a file is chosen, dropped or typed over, so finding it unchanged is the
// tests' proof that an action left the box alone.
const std::wstring kPrompt = L"selecione o arquivo";
// First line of a listing that could be started. It is there even when a later record fails, and
// absent when the file cannot be opened, where the memo ends up empty.
const std::wstring kHeader = L"  n numero  |    dt pg   |     valor     |  credito";
// Edit1's text is silver while it holds the prompt and turns black with the first file confirmed
// or dropped. It does not turn back.
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Paths are compared as text with what the box and the dialogs hold, so slashes coming from
// RETORNO_TEST_DATA must become backslashes here.
std::wstring fixture(const char* name) {
    return (std::filesystem::path(RETORNO_TEST_DATA) / name).make_preferred().wstring();
}

// The core's own listing of a file, also when it fails part way: the bytes a save of the
// unedited memo must give back.
std::string coreListing(const std::wstring& path) {
    returnfile::TextListing listing;
    try {
        // The separators are read from the system at the time of the call, so the expected text
        // follows whatever regional settings the machine running the tests has.
        returnfile::ListReturnFile(path, listing, common::systemRegionalSettings());
    } catch (const returnfile::Error&) {
    }
    // Reached after a failure too: rows added before the exception stay in `listing`, which was
    // declared outside the try block for that reason.
    return listing.text();
}

// The core's listing as the memo shows it: its Windows-1252 bytes as characters, a NUL as its
// control picture.
std::wstring shownListing(const returnfile::TextListing& listing) {
    std::wstring text;
    text.reserve(listing.size());
    // Each byte becomes exactly one character, so the result has listing.size() characters. The
    // cast to unsigned char matters for bytes from 0x80 up, which are negative where char is
    // signed and would be looked up wrongly.
    for (const std::string& block : listing.blocks()) {
        for (const char byte : block) {
            text += byte == '\0' ? L'\u2400'
                                 : static_cast<wchar_t>(
                                       common::windows1252Char(static_cast<unsigned char>(byte)));
        }
    }
    return text;
}

// The memo's text for these lines: CR LF after each, as a listing leaves it.
std::wstring shownLines(const std::vector<std::wstring>& lines) {
    std::wstring text;
    // No lines give an empty string, which is what the cases of a file that cannot be opened
    // expect of the memo.
    for (const std::wstring& line : lines) {
        text += line + L"\r\n";
    }
    return text;
}

std::vector<std::wstring> filesIn(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().wstring());
    }
    // A directory is walked in no guaranteed order. Sorted, the names can be compared with a
    // literal list, and a stray temporary file shows up as an extra entry.
    std::sort(names.begin(), names.end());
    return names;
}

// The caller does not free the handle: once it is posted with WM_DROPFILES, the window that
// receives it has to release it with DragFinish.
HDROP shellDrop(const std::vector<std::wstring>& names) {
    const HGLOBAL block = dropBlock(names);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<HDROP>(block);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // Binary mode keeps CR LF as written; in text mode each LF would gain a second CR. A file
    // already there is cut to nothing first.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Common ground of the tests below: `hwnd` is the form under test and `desktop` the fake that
// answers its dialogs. A test queues an answer, acts on the form, then reads back the controls and
// what the fake recorded.
class Form1Test : public ShownForm {
  protected:
    HWND control(win32::ControlId id) const { return ::GetDlgItem(hwnd, id); }
    HWND edit1() const { return control(win32::kEdit1); }
    HWND memo() const { return control(win32::kMmLinhas); }
    std::wstring text(HWND window) const { return win32::windowText(window); }
    std::wstring inFolder(const char* name) const {
        return (folder.path() / name).make_preferred().wstring();
    }
    std::wstring inFolder(const wchar_t* name) const {
        return (folder.path() / name).make_preferred().wstring();
    }

    // The default point is near the left end of the box and inside its 19 pixels of height at 96
    // dpi. The click takes whatever answer is at the front of the fake's queue.
    void clickEdit1(int x = 5, int y = 9) { click(hwnd, edit1(), x, y); }
    void press(win32::ControlId button) {
        ::SendMessageW(control(button), BM_CLICK, 0, 0);
        // BM_CLICK is sent, so the button has handled it by now; pumping then delivers whatever
        // was posted meanwhile, before the test looks at the result.
        pump(hwnd);
    }
    void list(const std::wstring& path) {
        // The answer has to be queued before the click, because the dialog is answered while the
        // click is being handled. With an empty queue the fake cancels.
        desktop.willChoose(path);
        clickEdit1();
    }
    // Saves through the window as a user would, then returns the bytes found on disk, so a test
    // can compare them directly. It does not check for error messages; tests that care look at
    // desktop.messages.
    std::string save(const std::wstring& path) {
        desktop.willChoose(path);
        press(win32::kButton2);
        return readFile(path);
    }
    // Puts text in the memo without listing a file, so saving can be tested apart from listing.
    void setMemo(const std::wstring& shown) { ::SetWindowTextW(memo(), shown.c_str()); }
    std::vector<std::wstring> messageTexts() const {
        std::vector<std::wstring> texts;
        for (const ShownMessage& message : desktop.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    // GoogleTest builds a new fixture object for each test, so a test that lists this folder finds
    // just what it and the window put there.
    testing_support::TempFolder folder;
};

TEST_F(Form1Test, StartsAsDesigned) {
    wchar_t className[64] = {};
    ::GetClassNameW(hwnd, className, 64);
    EXPECT_EQ(std::wstring(className), L"TForm1");
    EXPECT_EQ(text(hwnd), L"Form1");
    EXPECT_EQ(text(edit1()), kPrompt);
    EXPECT_EQ(textColour(hwnd, edit1()), kSilver);
    EXPECT_EQ(text(memo()), L"");
    EXPECT_EQ(text(control(win32::kButton2)), L"Salvar");
    EXPECT_EQ(text(control(win32::kButton1)), L"Abrir Arquivo Original");
    // A class brush may be a system colour instead of a handle, and is then stored as the colour's
    // index plus one.
    EXPECT_EQ(::GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_EQ(style & WS_THICKFRAME, WS_THICKFRAME) << "a sizable border";
    const LONG_PTR memoStyle = ::GetWindowLongPtrW(memo(), GWL_STYLE);
    // Multi-line, word wrap (no horizontal scrolling), the vertical scroll bar only,
    // editable, Enter making a new line.
    EXPECT_EQ(memoStyle & (ES_MULTILINE | WS_VSCROLL | ES_WANTRETURN),
              ES_MULTILINE | WS_VSCROLL | ES_WANTRETURN);
    // In a multi-line edit control, word wrap is what happens when neither horizontal style is
    // set, so their absence is the thing to check.
    EXPECT_EQ(memoStyle & (WS_HSCROLL | ES_AUTOHSCROLL | ES_READONLY), 0);
}

TEST_F(Form1Test, WindowAndFontAreScaledFromTheDesignedLayout) {
    const UINT dpi = ::GetDpiForWindow(hwnd);
    if (const char* expected = std::getenv("RETORNO_TEST_DPI")) {
        // Run under a scaled display: make sure the scaling is really what is tested.
        ASSERT_EQ(dpi, static_cast<UINT>(std::atoi(expected)));
    }
    // MulDiv rounds to the nearest whole number, halves away from zero. At 144 dpi, 666 gives 999
    // and 11 gives 16.5, hence 17.
    const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); };
    RECT outer{};
    ::GetWindowRect(hwnd, &outer);
    EXPECT_EQ(outer.right - outer.left, scaled(666));
    EXPECT_EQ(outer.bottom - outer.top, scaled(444));
    // At its designed place where it fits the screen's work area (1280x1024 at 96 dpi);
    // otherwise (scaled to 144 dpi, it is 999 pixels wide) moved just enough to fit.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    // The furthest left the window can start and still end inside the work area. With 1280 pixels,
    // a width of 666 allows 614, so the designed 451 stands; a width of 999 allows 281, so the
    // window must be there. The designed position itself is not scaled, unlike the size.
    const LONG fitsLeft = work.right - (outer.right - outer.left);
    const LONG fitsTop = work.bottom - (outer.bottom - outer.top);
    EXPECT_EQ(outer.left, std::min<LONG>(451, fitsLeft)) << "work area right " << work.right;
    EXPECT_EQ(outer.top, std::min<LONG>(274, fitsTop)) << "work area bottom " << work.bottom;

    for (const HWND shown : {edit1(), memo(), control(win32::kButton2)}) {
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(shown, WM_GETFONT, 0, 0));
        // WM_GETFONT gives null when a control was never given a font and draws with the system's,
        // which would also make the calls below meaningless.
        ASSERT_NE(font, nullptr);
        LOGFONTW wanted{};
        ::GetObjectW(font, sizeof wanted, &wanted);
        // A negative lfHeight asks for a character height and a positive one for a cell height,
        // which includes the internal leading. The last check of this loop measures the same
        // height on the font actually picked.
        EXPECT_EQ(wanted.lfHeight, -scaled(11)) << "a character height of 11 pixels at 96 dpi";
        EXPECT_EQ(std::wstring(wanted.lfFaceName), L"Lucida Console");
        // Rows line up under the column header line only in a fixed-pitch face; where the
        // designed one is missing the system's mapper must still pick one.
        const HDC dc = ::GetDC(shown);
        // The previous font is kept so that it can be selected back before the device context is
        // released.
        const HGDIOBJ old = ::SelectObject(dc, font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        SIZE narrow{}, wide{};
        ::GetTextExtentPoint32W(dc, L"i", 1, &narrow);
        ::GetTextExtentPoint32W(dc, L"W", 1, &wide);
        ::SelectObject(dc, old);
        ::ReleaseDC(shown, dc);
        // The narrowest and widest of the usual letters taking the same width shows that the face
        // is fixed-pitch, whatever its name turns out to be.
        EXPECT_EQ(narrow.cx, wide.cx);
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, scaled(11));
    }
}

// Where one control belongs, measured from the form as placeInForm reports it. The test runs once
// for each of these.
struct DesignedPlace {
    const char* name;
    win32::ControlId id;
    int left, top, width, height; // at 96 dpi, each scaled on its own
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failure
// would show the struct's raw bytes. The other case types below have one for the same reason.
void PrintTo(const DesignedPlace& c, std::ostream* os) {
    *os << c.name;
}

class Form1PlaceTest : public Form1Test, public testing::WithParamInterface<DesignedPlace> {};

TEST_P(Form1PlaceTest, ControlsKeepTheirPlacesOnResize) {
    const UINT dpi = ::GetDpiForWindow(hwnd);
    const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, static_cast<int>(dpi), 96); };
    const DesignedPlace& designed = GetParam();
    const auto expectPlace = [&](const char* when) {
        const RECT place = placeInForm(hwnd, control(designed.id));
        EXPECT_EQ(place.left, scaled(designed.left)) << when;
        EXPECT_EQ(place.top, scaled(designed.top)) << when;
        EXPECT_EQ(place.right - place.left, scaled(designed.width)) << when;
        // Position and size are rounded separately. At 144 dpi Button2's top 373 becomes 560 and
        // its height 25 becomes 38, so it ends at 598, whereas its bottom edge 398 scaled in one
        // go would be 597.
        EXPECT_EQ(place.bottom - place.top, scaled(designed.height)) << when;
    };
    expectPlace("as created");
    // These are raw pixels, not scaled. At 96 dpi the first is larger than the designed 666 by 444
    // and the second too small to show the controls whole, so a control that stretched, moved or
    // shrank with the form would be caught.
    for (const SIZE size : {SIZE{900, 700}, SIZE{300, 200}}) {
        ::SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        pump(hwnd);
        expectPlace("after a resize");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Form1PlaceTest,
    testing::Values(DesignedPlace{"Edit1", win32::kEdit1, 8, 8, 633, 19},
                    DesignedPlace{"mmLinhas", win32::kMmLinhas, 8, 40, 633, 329},
                    DesignedPlace{"Button2", win32::kButton2, 9, 373, 56, 25},
                    DesignedPlace{"Button1", win32::kButton1, 73, 373, 176, 25}),
    [](const testing::TestParamInfo<DesignedPlace>& info) { return info.param.name; });

TEST_F(Form1Test, TabVisitsTheControlsInDesignedOrder) {
    ::SetFocus(edit1());
    // The starting control is recorded first, so four Tabs give five entries; the last must be
    // Edit1 again, which shows that the order wraps round.
    std::vector<int> visited{::GetDlgCtrlID(::GetFocus())};
    for (int k = 0; k < 4; ++k) {
        key(hwnd, VK_TAB);
        visited.push_back(::GetDlgCtrlID(::GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{win32::kEdit1, win32::kMmLinhas, win32::kButton2,
                                         win32::kButton1, win32::kEdit1}));
    // Tab leaves the memo rather than going into it, and reaching Edit1 opens nothing.
    EXPECT_EQ(text(memo()), L"");
    EXPECT_TRUE(desktop.dialogsShown.empty());
}

TEST_F(Form1Test, EscapeKeepsTheWindowAndItsListing) {
    // A listing is made first so that an Esc that cleared the memo, and not only one that closed
    // the window, would be noticed.
    list(fixture("three.ret"));
    const std::wstring listed = text(memo());
    for (const HWND focus : {memo(), edit1(), control(win32::kButton2)}) {
        ::SetFocus(focus);
        key(hwnd, VK_ESCAPE);
        // Fatal on purpose: the remaining rounds and the last check need a live window.
        ASSERT_TRUE(::IsWindow(hwnd)) << "after Esc in control " << ::GetDlgCtrlID(focus);
    }
    EXPECT_EQ(text(memo()), listed);
}

TEST_F(Form1Test, RegionalSettingsChangedWhileOpenAreFollowed) {
    // As the Control Panel changes them, then tells every window.
    const auto read = [](LCTYPE item) {
        wchar_t value[16] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, item, value, 16);
        return std::wstring(value);
    };
    // This changes the real settings of the user running the tests. Setting them tells no window,
    // so the message that normally goes to all of them is sent here to the form alone, with "intl"
    // naming the regional section.
    const auto change = [this](const wchar_t* decimal, const wchar_t* thousand) {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand);
        ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    };
    // Both separators are saved before the first change, since nothing else remembers them.
    const std::wstring decimal = read(LOCALE_SDECIMAL);
    const std::wstring thousand = read(LOCALE_STHOUSAND);
    change(L".", L",");
    list(fixture("three.ret"));
    const std::wstring english = text(memo());
    // Does two jobs: it gives the user's settings back, and it is the second change the open
    // window has to follow. It comes before the checks, so they run with the settings restored.
    change(decimal.c_str(), thousand.c_str());
    list(fixture("three.ret"));

    // The three amounts 12.37, 24.74 and 37.11 add up to 74.22, and the point comes from the
    // separator set for the first listing.
    EXPECT_NE(english.find(L"Total: 74.22"), std::wstring::npos) << english;
    // Expects the comma, so the settings the test started with must have a decimal comma.
    EXPECT_NE(text(memo()).find(L"Total: 74,22"), std::wstring::npos) << text(memo());
}

TEST_F(Form1Test, EnterMakesANewLineInTheMemoAndNothingElsewhere) {
    ::SetFocus(memo());
    type(hwnd, L"a");
    key(hwnd, VK_RETURN);
    type(hwnd, L"b");
    // One Enter makes one CR LF pair in the text, and typing goes on after it.
    EXPECT_EQ(text(memo()), L"a\r\nb");
    EXPECT_EQ(::GetFocus(), memo());

    ::SetFocus(edit1());
    key(hwnd, VK_RETURN);
    EXPECT_EQ(text(edit1()), kPrompt);
    // No dialog means that Enter neither acted as a click in the box nor pressed the save button.
    EXPECT_TRUE(desktop.dialogsShown.empty());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(::IsWindow(hwnd));
}

// A file chosen in the dialog with what must follow. No `lines` means an empty memo, and an empty
// `message` means that no error may be shown.
struct ListingCase {
    const char* name;
    std::wstring chosen;
    std::vector<std::wstring> lines;
    std::wstring message;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1ListingTest : public Form1Test, public testing::WithParamInterface<ListingCase> {};

TEST_P(Form1ListingTest, ClickInEdit1ListsTheChosenFile) {
    const ListingCase& expected = GetParam();
    // Old text is put in first so that it has to disappear: the cases that cannot open their file
    // expect an empty memo, not the earlier contents.
    setMemo(L"texto anterior");
    const HCURSOR cursorBefore = ::GetCursor();

    list(expected.chosen);

    // The box takes the chosen name even when listing the file fails, as several of the cases do.
    EXPECT_EQ(text(edit1()), expected.chosen);
    EXPECT_EQ(textColour(hwnd, edit1()), kBlack);
    EXPECT_EQ(text(memo()), shownLines(expected.lines));
    // Whole lists are compared, so a second message fails the test just as a missing one does.
    EXPECT_EQ(messageTexts(), expected.message.empty()
                                  ? std::vector<std::wstring>()
                                  : std::vector<std::wstring>{expected.message});
    for (const ShownMessage& message : desktop.messages) {
        EXPECT_EQ(message.caption, win32::applicationTitle());
        EXPECT_EQ(message.owner, hwnd);
    }
    EXPECT_EQ(::GetCursor(), cursorBefore) << "the busy cursor is gone";
}

// In the failing cases the record with the bad amount is itself listed and the total line is
// missing: of bad_amount.ret, the row with 00000X0024,74 is the last thing the memo shows, and the
// message quotes the same text.
INSTANTIATE_TEST_SUITE_P(
    Files, Form1ListingTest,
    testing::Values(
        ListingCase{"ThreeRecords",
                    fixture("three.ret"),
                    {kHeader, L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
                     L"00000015838 | 03/03/2019 | 0000000024,74 | 04/03/2019",
                     L"00000023757 | 04/04/2020 | 0000000037,11 | 05/04/2020", L"Total: 74,22"},
                    L""},
        ListingCase{"AmountNotANumberKeepsTheRowsSoFar",
                    fixture("bad_amount.ret"),
                    {kHeader, L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
                     L"00000015838 | 03/03/2019 | 00000X0024,74 | 04/03/2019"},
                    L"'00000X0024,74' is not a valid floating point value."},
        // A file damaged by a crash: the memo cannot hold a NUL and shows its control
        // picture, as the message does.
        ListingCase{"NulsInTheAmountAreShown",
                    fixture("nul_in_amount.ret"),
                    {kHeader, L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
                     L"00000015838 | 03/03/2019 | 00\u2400\u2400\u2400\u2400\u2400\u2400\u2400"
                     L"\u2400,\u2400\u2400 | \u2400\u2400/\u2400\u2400/20\u2400\u2400"},
                    L"'00\u2400\u2400\u2400\u2400\u2400\u2400\u2400\u2400,\u2400\u2400' is not a "
                    L"valid floating point value."},
        ListingCase{"FileThatDoesNotExist", fixture("nothing-here.ret"), {}, L"File not found."},
        ListingCase{"FolderThatDoesNotExist",
                    L"Z:\\retorno-ui-test-no-folder\\02-CB030100.RET",
                    {},
                    L"Invalid filename."}),
    [](const testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

TEST_F(Form1Test, DialogStartsFromThePresetThenFromTheLastName) {
    list(fixture("three.ret"));
    desktop.willCancel();
    clickEdit1();

    // Fatal because the entries are indexed next. The fake stores a copy of each dialog as it was
    // when shown, so the names below are those it opened with, not those it returned.
    ASSERT_EQ(desktop.dialogsShown.size(), 2u);
    const win32::FileDialog& first = desktop.dialogsShown[0];
    // Compares addresses: the dialog must refer to this very settings object, not to an equal one.
    EXPECT_EQ(first.settings, &common::kArFile);
    EXPECT_EQ(first.fileName, L"D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET");
    EXPECT_EQ(desktop.dialogsShown[1].fileName, fixture("three.ret"));
    EXPECT_EQ(desktop.owners, (std::vector<HWND>{hwnd, hwnd}));
}

TEST_F(Form1Test, CancellingTheDialogChangesNothing) {
    desktop.willCancel();
    clickEdit1();
    EXPECT_EQ(text(edit1()), kPrompt);
    EXPECT_EQ(textColour(hwnd, edit1()), kSilver);

    list(fixture("three.ret"));
    const std::wstring listed = text(memo());
    ::SetWindowTextW(edit1(), L"digitado");
    desktop.willCancel();
    // Far to the right in a box 633 pixels wide at 96 dpi, well past the text, so a click on the
    // empty part has to open the dialog too.
    clickEdit1(600, 9);

    // One dialog from the first cancel, one from the listing, one from the second cancel.
    EXPECT_EQ(desktop.dialogsShown.size(), 3u);
    EXPECT_EQ(text(edit1()), L"digitado");
    EXPECT_EQ(textColour(hwnd, edit1()), kBlack) << "black for good, whatever the text becomes";
    EXPECT_EQ(text(memo()), listed);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Form1Test, OnlyMouseClicksInEdit1OpenTheDialog) {
    ::SetFocus(control(win32::kButton1));
    // Button1 is last in the tab order, so Tab wraps to Edit1 and gives it the focus without the
    // mouse.
    key(hwnd, VK_TAB);
    ASSERT_EQ(::GetFocus(), edit1());
    ::SendMessageW(edit1(), EM_SETSEL, 0, -1);
    // The selection made just above covers the whole prompt, so the typed characters replace it
    // instead of being added to it.
    type(hwnd, L"C:\\a.ret");
    key(hwnd, VK_RETURN);
    EXPECT_TRUE(desktop.dialogsShown.empty());
    EXPECT_EQ(text(edit1()), L"C:\\a.ret");

    // A press in the box released outside it is no click.
    releaseAt(hwnd, edit1(), 5, 60);
    // The release at y 60 is below the box, which is 19 pixels high at 96 dpi.
    EXPECT_TRUE(desktop.dialogsShown.empty());

    // A click meant only to move the caret in the box that has the focus.
    desktop.willCancel();
    clickEdit1(20, 9);
    EXPECT_EQ(desktop.dialogsShown.size(), 1u);
    EXPECT_EQ(text(edit1()), L"C:\\a.ret");
    EXPECT_EQ(text(memo()), L"");
}

// The shell hands a drop to the window under the pointer or the nearest one above it that
// takes files: the form, whichever control the files are dropped on.
TEST_F(Form1Test, FilesDroppedOnAnyControlReachTheForm) {
    for (const HWND under :
         {edit1(), memo(), control(win32::kButton2), control(win32::kButton1), hwnd}) {
        // No drop is made here. The loop walks up the parents as the shell would, to the first
        // window with WS_EX_ACCEPTFILES, and ends in null if there is none. Form1DropTest posts
        // its drops straight to the form and relies on this.
        HWND target = under;
        while (target != nullptr &&
               !(::GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
            target = ::GetAncestor(target, GA_PARENT);
        }
        EXPECT_EQ(target, hwnd) << "dropped on control " << ::GetDlgCtrlID(under);
    }
}

// Files dropped together, in order; the first is the one to be listed. The expected text is worked
// out from the core in the test instead of being written here.
struct DropCase {
    const char* name;
    std::vector<std::wstring> dropped; // names in the folder, or full paths
    std::wstring message;              // the error shown, if any
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1DropTest : public Form1Test, public testing::WithParamInterface<DropCase> {
  protected:
    void SetUp() override {
        // The override hides the base's version, so it has to be called here for the window to be
        // set up as in the other tests.
        Form1Test::SetUp();
        // A name the ANSI code page cannot spell, which only the wide names carry.
        std::filesystem::copy_file(fixture("three.ret"), folder.path() / L"\u03A9mega.ret");
    }
    std::wstring pathOf(const std::wstring& name) const {
        // A backslash marks a full path, used as it is: "nada.ret" becomes a path in the temporary
        // folder, while a fixture's path is returned unchanged.
        return name.find(L'\\') == std::wstring::npos ? inFolder(name.c_str()) : name;
    }
    std::wstring shownCoreListing(const std::wstring& path) const {
        returnfile::TextListing listing;
        // For a file that cannot be opened this leaves the listing empty, so the memo is expected
        // to be empty as well.
        try {
            returnfile::ListReturnFile(path, listing, common::systemRegionalSettings());
        } catch (const returnfile::Error&) {
        }
        return shownListing(listing);
    }
};

TEST_P(Form1DropTest, DroppedFilesListTheFirstAsAConfirmedChoiceDoes) {
    const DropCase& expected = GetParam();
    std::vector<std::wstring> paths;
    for (const std::wstring& name : expected.dropped) {
        paths.push_back(pathOf(name));
    }
    setMemo(L"texto anterior");

    // In place before the message is delivered, so that the form's DragFinish call is recorded.
    const DragFinishCalls finished;
    const HDROP drop = shellDrop(paths);
    ::PostMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // PostMessage only queues the drop; the form handles it here.
    pump(hwnd);

    // The handle is compared as a value and not used, since its memory is gone by now. Comparing
    // the whole list catches a missing release and a double one alike.
    EXPECT_EQ(finished.calls(), std::vector<HDROP>{drop})
        << "the receiver of a drop lets its memory go, once";
    EXPECT_EQ(text(edit1()), paths.front());
    EXPECT_EQ(textColour(hwnd, edit1()), kBlack);
    EXPECT_EQ(text(memo()), shownCoreListing(paths.front()));
    EXPECT_EQ(messageTexts(), expected.message.empty()
                                  ? std::vector<std::wstring>()
                                  : std::vector<std::wstring>{expected.message});
    // The note depends on how many files were dropped, not on success: when several are dropped
    // and the first fails, both an error and a note are expected.
    if (paths.size() == 1) {
        EXPECT_TRUE(desktop.notes.empty());
    } else {
        ASSERT_EQ(desktop.notes.size(), 1u);
        // The constant is copied character by character with no decoding, which suits plain ASCII
        // text.
        EXPECT_EQ(desktop.notes[0].text,
                  std::wstring(common::kOneFileAtATime.begin(), common::kOneFileAtATime.end()));
        EXPECT_EQ(desktop.notes[0].caption, win32::applicationTitle());
        EXPECT_EQ(desktop.notes[0].owner, hwnd);
    }
    EXPECT_TRUE(desktop.dialogsShown.empty());
}

// When the first of several files fails, the second is not tried in its place: the box must still
// name nada.ret and the memo must be empty.
INSTANTIATE_TEST_SUITE_P(
    Drops, Form1DropTest,
    testing::Values(DropCase{"OneFile", {fixture("three.ret")}, L""},
                    DropCase{"NameOutsideTheCodePage", {L"\u03A9mega.ret"}, L""},
                    DropCase{"AmountNotANumberKeepsTheRowsSoFar",
                             {fixture("bad_amount.ret")},
                             L"'00000X0024,74' is not a valid floating point value."},
                    DropCase{"FileThatDoesNotExist", {L"nada.ret"}, L"File not found."},
                    DropCase{"SeveralFiles", {L"\u03A9mega.ret", fixture("road.ret")}, L""},
                    DropCase{"SeveralFilesTheFirstFailing",
                             {L"nada.ret", fixture("three.ret")},
                             L"File not found."}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// A drop whose block names no file: nothing to list, nothing shown, and its memory let go.
TEST_F(Form1Test, EmptyDropChangesNothingAndLetsItsMemoryGo) {
    setMemo(L"texto anterior");
    const DragFinishCalls finished;
    // Must live until the pump below is done, as that is when the form asks how many files there
    // are. Its destructor puts the real function back for the tests that follow.
    const EmptyDropCount countedAsOnWindows;
    const HDROP drop = shellDrop({});
    ::PostMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    pump(hwnd);

    EXPECT_EQ(finished.calls(), std::vector<HDROP>{drop})
        << "the receiver of a drop lets its memory go, once";
    // Everything a drop can alter is still at its starting value, including the silver colour,
    // which would have turned black had any name been accepted.
    EXPECT_EQ(text(edit1()), kPrompt);
    EXPECT_EQ(textColour(hwnd, edit1()), kSilver);
    EXPECT_EQ(text(memo()), L"texto anterior");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(desktop.notes.empty());
    EXPECT_TRUE(desktop.dialogsShown.empty());
}

// A drop is no choice in the dialog: it opens on its own last name.
TEST_F(Form1Test, DropLeavesTheDialogsNameAlone) {
    ::PostMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(shellDrop({fixture("three.ret")})),
                   0);
    pump(hwnd);
    desktop.willCancel();
    clickEdit1();

    // The dialog keeps its own name, separate from the box: it still opens on the preset although
    // the box already shows the dropped file.
    ASSERT_EQ(desktop.dialogsShown.size(), 1u);
    EXPECT_EQ(desktop.dialogsShown[0].fileName,
              L"D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET");
    EXPECT_EQ(text(edit1()), fixture("three.ret"));
}

// Memo text as set, with the exact bytes the saved file must hold.
struct SaveCase {
    const char* name;
    std::wstring shown;
    std::string bytes;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1SaveTest : public Form1Test, public testing::WithParamInterface<SaveCase> {};

TEST_P(Form1SaveTest, SaveWritesTheMemoAsShown) {
    setMemo(GetParam().shown);
    EXPECT_EQ(save(inFolder("saida.txt")), GetParam().bytes);
    EXPECT_TRUE(desktop.messages.empty());
}

// A last line without an end gains one CR LF, and a text that already has it gains nothing; an
// empty memo gives an empty file. In the code page case the euro sign is saved as 80, the c with
// cedilla as e7 and the no-break space as a0, while the snowman has no code there and becomes a
// question mark.
INSTANTIATE_TEST_SUITE_P(
    Texts, Form1SaveTest,
    testing::Values(SaveCase{"EmptyMemo", L"", ""}, SaveCase{"LineWithoutAnEnd", L"abc", "abc\r\n"},
                    SaveCase{"LinesWithAFinalEnd", L"a\r\nb\r\n", "a\r\nb\r\n"},
                    SaveCase{"EmptyLinesKept", L"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb\r\n"},
                    SaveCase{"OnlyALineEnd", L"\r\n", "\r\n"},
                    SaveCase{"CharactersBeyondTheCodePage", L"\u20ac \u00e7 \u2603 \u00a0",
                             "\x80 \xe7 ? \xa0\r\n"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

class Form1SavedListingTest : public Form1Test, public testing::WithParamInterface<const char*> {};

TEST_P(Form1SavedListingTest, SavedListingIsTheCoreListingByteForByte) {
    // The bytes make the whole trip: read from the file, turned into characters for the memo, and
    // turned back into bytes on saving. With all_bytes.ret, a character that did not survive both
    // conversions would show.
    list(fixture(GetParam()));
    std::string expected = coreListing(fixture(GetParam()));
    // No window text can hold a NUL: the memo shows "␀", which the code page saves as "?".
    std::replace(expected.begin(), expected.end(), '\0', '?');
    // Two empty texts would be equal too, so this makes sure there is something to compare.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(save(inFolder("listagem.txt")), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, Form1SavedListingTest,
                         testing::Values("three.ret", "bad_amount.ret", "all_bytes.ret",
                                         "nul_in_amount.ret"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // A test name may not contain a dot, so the extension is dropped:
                             // "three.ret" gives "three".
                             return name.substr(0, name.find('.'));
                         });

TEST_F(Form1Test, SavedListingEndsWithTheTotalLine) {
    list(fixture("three.ret"));
    const std::string saved = save(inFolder("listagem.txt"));
    // Starts with the CR LF of the row before, which shows that the last record stands on a line
    // of its own.
    const std::string end = "\r\n00000023757 | 04/04/2020 | 0000000037,11 | 05/04/2020\r\n"
                            "Total: 74,22\r\n";
    // Fatal, because with a shorter text the subtraction below would wrap round to a huge position
    // and substr would throw.
    ASSERT_GE(saved.size(), end.size());
    EXPECT_EQ(saved.substr(saved.size() - end.size()), end);
}

TEST_F(Form1Test, TextTypedIntoTheMemoIsSaved) {
    list(fixture("three.ret"));
    ::SetFocus(memo());
    ::SendMessageW(memo(), EM_SETSEL, static_cast<WPARAM>(-1), -1);
    // The length counts CR and LF as two characters, as EM_SETSEL positions do, so it is the
    // position after the last character. The listing ends in CR LF, so typing starts on a fresh
    // line.
    const int end = ::GetWindowTextLengthW(memo());
    ::SendMessageW(memo(), EM_SETSEL, static_cast<WPARAM>(end), end);
    type(hwnd, L"nota");
    key(hwnd, VK_RETURN);
    type(hwnd, L"fim");
    // "fim" was typed without Enter, so its line end is the one saving adds.
    EXPECT_EQ(save(inFolder("editado.txt")), coreListing(fixture("three.ret")) + "nota\r\nfim\r\n");
}

TEST_F(Form1Test, SaveReplacesAnExistingFileWithoutAQuestion) {
    const std::wstring target = inFolder("saida.txt");
    // Much longer than the new text, so old bytes left behind the new ones would show.
    writeFile(target, std::string(5000, 'x'));
    setMemo(L"novo");
    EXPECT_EQ(save(target), "novo\r\n");
    // The second save replaces a file the window itself has just written, which fails if the first
    // one left it open.
    EXPECT_EQ(save(target), "novo\r\n");

    // The target alone: no temporary file and no copy of the old one remains.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::wstring>{L"saida.txt"});
    ASSERT_EQ(desktop.dialogsShown.size(), 2u);
    EXPECT_EQ(desktop.dialogsShown[0].settings, &common::kSdFile);
    // The save dialog starts with no name, unlike the one for opening, and then offers the name
    // last confirmed.
    EXPECT_EQ(desktop.dialogsShown[0].fileName, L"");
    EXPECT_EQ(desktop.dialogsShown[1].fileName, target);
}

TEST_F(Form1Test, CancellingTheSaveDialogWritesNothing) {
    setMemo(L"texto");
    desktop.willCancel();
    press(win32::kButton2);
    EXPECT_EQ(desktop.dialogsShown.size(), 1u);
    EXPECT_TRUE(filesIn(folder.path()).empty());
    EXPECT_TRUE(desktop.messages.empty());
}

// A target in the temporary folder that cannot be created or replaced, for the reason
// `systemError` names.
struct CreateFailure {
    const char* name;
    const wchar_t* target;
    DWORD systemError; // whose description the message quotes
};

void PrintTo(const CreateFailure& c, std::ostream* os) {
    *os << c.name;
}

class Form1CreateFailureTest : public Form1Test,
                               public testing::WithParamInterface<CreateFailure> {};

TEST_P(Form1CreateFailureTest, SaveThatCannotCreateTheFileShowsWhy) {
    // Every case gets the same surroundings, a folder named pasta and a read-only file, and
    // differs only in which name it tries to save to.
    std::filesystem::create_directory(folder.path() / "pasta");
    const std::string old = "listagem anterior\r\n";
    writeFile(folder.path() / "somente-leitura.txt", old);
    // The attribute set next is taken off again after the checks, because Windows refuses to
    // delete a read-only file and the temporary folder has to go.
    const std::wstring readOnly = inFolder("somente-leitura.txt");
    ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::wstring target = inFolder(GetParam().target);
    setMemo(L"linha");

    desktop.willChoose(target);
    press(win32::kButton2);

    ASSERT_EQ(messageTexts().size(), 1u);
    const std::wstring reason = win32::systemMessage(GetParam().systemError);
    // The message adds its own full stop, so `reason` has to come without one.
    EXPECT_EQ(messageTexts()[0], L"Cannot create file \"" + target + L"\". " + reason + L".");
    // Windows ends its error descriptions with a line break; one left in would split the message
    // before its full stop.
    EXPECT_EQ(reason.find_first_of(L"\r\n"), std::wstring::npos);
    EXPECT_EQ(text(memo()), L"linha");
    // The read-only file must be intact in all cases, including the one that tried to replace it.
    EXPECT_EQ(readFile(readOnly), old);
    ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(filesIn(folder.path()),
              (std::vector<std::wstring>{L"pasta", L"somente-leitura.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Form1CreateFailureTest,
    testing::Values(CreateFailure{"FolderMissing", L"falta\\saida.txt", ERROR_PATH_NOT_FOUND},
                    CreateFailure{"NameOfAFolder", L"pasta", ERROR_ACCESS_DENIED},
                    CreateFailure{"ReadOnlyFile", L"somente-leitura.txt", ERROR_ACCESS_DENIED},
                    // The Unicode message box shows the name as it is, not "?mega".
                    CreateFailure{"NameOutsideTheCodePage", L"\u03A9mega\\saida.txt",
                                  ERROR_PATH_NOT_FOUND}),
    [](const testing::TestParamInfo<CreateFailure>& info) { return info.param.name; });

TEST_F(Form1Test, ReplaceRefusedLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::wstring target = inFolder("saida.txt");
    const std::string old = "listagem anterior\r\nTotal: 1,00\r\n";
    writeFile(target, old);
    // Another program reads and writes the file but does not let it be replaced.
    const HANDLE held =
        ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle shares reading and writing but not deletion, so until it is closed Windows
    // refuses to delete, rename or replace the file. If it could not be opened, the save would
    // simply succeed and test nothing.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    setMemo(L"novo");
    desktop.willChoose(target);
    press(win32::kButton2);
    ::CloseHandle(held);

    ASSERT_EQ(messageTexts().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix. The system's reason after it is left open.
    EXPECT_EQ(messageTexts()[0].rfind(L"Cannot create file \"" + target + L"\". ", 0), 0u)
        << messageTexts()[0];
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::wstring>{L"saida.txt"});
}

// Run for real by the CTest entry that limits the size of files the process may write (as a
// full disk would); skipped elsewhere.
TEST_F(Form1Test, FailedWriteLeavesTheOldFileWhole) {
    const char* limit = std::getenv("RETORNO_FILE_SIZE_LIMITED");
    if (limit == nullptr) {
        // The skip appears in the test report, so a run without the limit does not pass for a
        // tested one.
        GTEST_SKIP() << "runs for real as the CTest entry win32_failed_write, which limits the "
                        "size of the files it may write";
    }
    const std::wstring target = inFolder("saida.txt");
    const std::string old = "listagem anterior\r\nTotal: 1,00\r\n";
    writeFile(target, old);
    std::wstring big;
    // Each row is 55 characters with its CR LF, so the text comes to 1,100,000 bytes. The limit
    // set by the CTest entry has to be below that, and above the size of the short old file.
    for (int k = 0; k < 20000; ++k) {
        big += L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018\r\n";
    }
    setMemo(big);
    desktop.willChoose(target);
    press(win32::kButton2);

    // A different text from that of a file that could not be created: here the failure comes while
    // writing.
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Stream write error."});
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::wstring>{L"saida.txt"});
}

// What happens in the window before Button1 is pressed, and so where the text in the box comes
// from.
enum class Before { Nothing, Listing, FailedListing, TypedName };

struct ShellCase {
    const char* name;
    Before before;
    // Text the shell must receive. FailedListing also uses it as the file to choose, and TypedName
    // as the text to type.
    std::wstring handed;
};

void PrintTo(const ShellCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1ShellTest : public Form1Test, public testing::WithParamInterface<ShellCase> {};

TEST_P(Form1ShellTest, Button1HandsTheBoxTextToTheShell) {
    const ShellCase& shell = GetParam();
    if (shell.before == Before::Listing || shell.before == Before::TypedName) {
        list(fixture("three.ret"));
    } else if (shell.before == Before::FailedListing) {
        // Listing this path fails, but the box keeps the name, and that is what the button has to
        // hand on.
        list(shell.handed);
    }
    if (shell.before == Before::TypedName) {
        ::SetFocus(edit1());
        ::SendMessageW(edit1(), EM_SETSEL, 0, -1);
        type(hwnd, shell.handed);
    }
    // Counted after the preparation, because the failed listing has already shown one error that
    // is not the button's doing.
    const std::size_t messagesBefore = desktop.messages.size();

    press(win32::kButton1);

    EXPECT_EQ(desktop.filesOpened, std::vector<std::wstring>{shell.handed});
    // The fake keeps the owners of dialogs and opened files in one list, so the last entry is the
    // one for this press.
    EXPECT_EQ(desktop.owners.back(), hwnd);
    EXPECT_EQ(desktop.messages.size(), messagesBefore);
}

// The button passes on the text as it stands, without looking for a file: even the prompt goes to
// the shell.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Form1ShellTest,
    testing::Values(ShellCase{"PromptStillThere", Before::Nothing, kPrompt},
                    ShellCase{"FileJustListed", Before::Listing, fixture("three.ret")},
                    ShellCase{"FileWhoseListingFailed", Before::FailedListing,
                              L"Z:\\retorno-ui-test-no-folder\\x.ret"},
                    ShellCase{"PathTypedAfterAListing", Before::TypedName,
                              L"C:\\outro arquivo.ret"}),
    [](const testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

// Memory running out while a file is listed is a failure as any other. Each large allocation
// made while listing fails in turn: each time the error display shows it, the window goes on
// and the memo keeps the rows listed so far.
TEST_F(Form1Test, RunningOutOfMemoryWhileListingIsShownAndKeepsTheRowsSoFar) {
    std::string file = testing_support::headerLine() + "\r\n";
    const std::string row =
        testing_support::detailLine("00000007919", "020218", "000000001237", "030218") + "\r\n";
    // At 55 characters a row the listing passes a million characters, so that building and showing
    // it needs allocations above the size made to fail.
    for (int k = 0; k < 20'000; ++k) {
        file += row;
    }
    file += testing_support::trailerLine() + "\r\n";
    const std::wstring path = inFolder("grande.ret");
    writeFile(path, file);
    returnfile::TextListing listing;
    returnfile::ListReturnFile(path, listing, common::systemRegionalSettings());
    // The complete text is worked out before any failure is armed, as the yardstick for every
    // round.
    const std::wstring whole = shownListing(listing);

    bool rowsKept = false;
    int nth = 1;
    // Round n makes the nth allocation of at least 256 KiB fail, so the failure moves one step
    // further on each time. The first round in which nothing failed has passed them all, and it
    // ends the loop with a complete listing in the memo.
    for (;; ++nth) {
        ASSERT_LE(nth, 100) << "the listing did not end";
        // The error of the round before would otherwise be counted again in this one.
        desktop.messages.clear();
        // Armed from onChosen, once the dialog's answer is set and just before the window acts on
        // it, so that the test's own preparations do not use up the count. `nth` is captured by
        // value for this round.
        desktop.onChosen = [nth] { testing_support::failLargeAllocation(256 << 10, nth); };
        list(path);
        // Must come before the checks, since reading the memo and building the expected text
        // allocate large blocks as well.
        testing_support::disarmFailingAllocation();
        if (!testing_support::allocationFailed()) {
            break;
        }
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Out of memory."}) << nth;
        const std::wstring shown = text(memo());
        // Taking as many characters of the full text as the memo shows makes this a test for a
        // prefix: rows may be missing at the end, but none may be altered or left out in between.
        EXPECT_EQ(shown, whole.substr(0, shown.size())) << nth;
        EXPECT_EQ(shown.find(L"Total:"), std::wstring::npos) << nth;
        // The header takes the first line end, so more than one means that at least one row was
        // kept. Early failures may leave fewer, so a single round that kept rows is enough.
        rowsKept = rowsKept || std::count(shown.begin(), shown.end(), L'\n') > 1;
    }
    // Leaving the loop in the first round would mean that none of the checks above had run.
    EXPECT_GT(nth, 1) << "no large allocation was made while listing";
    EXPECT_TRUE(rowsKept) << "no failure came after the first rows";
    EXPECT_TRUE(desktop.messages.empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, over a million
    // characters each, on a failure.
    EXPECT_TRUE(text(memo()) == whole) << "the memo differs from the listing";
}

TEST_F(Form1Test, HundredThousandRecordListingIsShownWhole) {
    std::string file = testing_support::headerLine() + "\r\n";
    const std::string row =
        testing_support::detailLine("00000007919", "020218", "000000001237", "030218") + "\r\n";
    for (int k = 0; k < 100000; ++k) {
        file += row;
    }
    file += testing_support::trailerLine() + "\r\n";
    const std::wstring path = inFolder("grande.ret");
    writeFile(path, file);
    file.clear();

    list(path);

    EXPECT_TRUE(desktop.messages.empty());
    const std::wstring shown = text(memo());
    // 100002 is the header, 100000 rows and the total line; the empty line after the last CR LF
    // may add one more.
    EXPECT_EQ(::SendMessageW(memo(), EM_GETLINECOUNT, 0, 0) >= 100002, true);
    returnfile::TextListing listing;
    returnfile::ListReturnFile(path, listing, common::systemRegionalSettings());
    // Sizes can be compared directly because each byte of the listing is shown as one character.
    // Being fatal, this reports a cut-off memo by its two sizes.
    ASSERT_EQ(shown.size(), listing.size());
    EXPECT_TRUE(shown == shownListing(listing)) << "the memo differs from the listing";

    // The memo stays editable past the edit control's default limit of about 30,000
    // characters.
    ::SetFocus(memo());
    // The caret goes behind the last character, more than five million into the text, where the
    // edit control's limit has to leave room for typing.
    const auto end = static_cast<WPARAM>(shown.size());
    ::SendMessageW(memo(), EM_SETSEL, end, static_cast<LPARAM>(end));
    type(hwnd, L"fim");
    // An edit control that has reached its limit drops typed characters, so the three of "fim"
    // must show up in the length.
    EXPECT_EQ(static_cast<std::size_t>(::GetWindowTextLengthW(memo())), shown.size() + 3);
}

} // namespace
