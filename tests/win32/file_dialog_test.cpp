// The real common dialogs as the window sets them up: the name they open with, the file type
// they show, the default extension, no question before replacing a file, a cancel. Each dialog
// is answered from a timer that runs inside its own modal loop.
#include "win32_desktop.h"

#include "return_lines.h"

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Answer {
    std::wstring typed;   // typed into the name box before confirming; empty keeps it
    bool cancel = false;  // cancel instead of confirming
    std::wstring nameBox; // what the name box showed
    std::wstring folder;  // the folder the dialog showed
    std::wstring fileType;
    HWND dialog = nullptr;
    int questions = 0; // boxes shown on top of the file dialog
};

Answer* answer = nullptr;

// A named callback: on 32-bit Windows a lambda does not convert to the stdcall WNDENUMPROC.
BOOL CALLBACK addVisibleDialog(HWND window, LPARAM result) {
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && ::IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(result)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> dialogsOfThisThread() {
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), addVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring dialogText(HWND dialog, UINT message) {
    wchar_t text[MAX_PATH] = {};
    ::SendMessageW(dialog, message, MAX_PATH, reinterpret_cast<LPARAM>(text));
    return text;
}

void CALLBACK answerDialog(HWND, UINT, UINT_PTR, DWORD) {
    for (const HWND dialog : dialogsOfThisThread()) {
        if (answer->dialog != nullptr && dialog != answer->dialog) {
            // A question on top of the file dialog: turn both down.
            ++answer->questions;
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            ::PostMessageW(answer->dialog, WM_COMMAND, IDCANCEL, 0);
            continue;
        }
        if (answer->dialog != nullptr) {
            continue; // answered, still closing
        }
        answer->dialog = dialog;
        answer->nameBox = dialogText(dialog, CDM_GETSPEC);
        answer->folder = dialogText(dialog, CDM_GETFOLDERPATH);
        wchar_t fileType[128] = {};
        ::GetDlgItemTextW(dialog, cmb1, fileType, 128);
        answer->fileType = fileType;
        if (answer->cancel) {
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            continue;
        }
        if (!answer->typed.empty()) {
            ::SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13,
                           reinterpret_cast<LPARAM>(answer->typed.c_str()));
        }
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
}

// Shows `dialog` for real and answers it as `given` says.
bool show(win32::FileDialog& dialog, Answer& given) {
    answer = &given;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, answerDialog);
    const bool confirmed = win32::Win32Desktop().execute(dialog, nullptr);
    ::KillTimer(nullptr, timer);
    answer = nullptr;
    return confirmed;
}

class FileDialogTest : public testing::Test {
  protected:
    std::wstring inFolder(const wchar_t* name) const {
        return (folder.path() / name).make_preferred().wstring();
    }
    void create(const wchar_t* name) const { std::ofstream(folder.path() / name).put('x'); }
    std::wstring folderPath() const { return folder.path().wstring(); }

    testing_support::TempFolder folder;
};

TEST_F(FileDialogTest, ReturnFileDialogOpensOnThePresetNameAndShowsReturnFiles) {
    win32::FileDialog dialog = win32::fileDialog(common::kArFile);
    Answer given;
    given.cancel = true;
    EXPECT_FALSE(show(dialog, given));
    // The preset's folder does not exist here: its file name alone is offered.
    EXPECT_EQ(given.nameBox, L"02-CB030100.RET");
    EXPECT_EQ(given.fileType, L"Arquivo de Retorno");
    EXPECT_EQ(dialog.fileName, L"D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET");
}

TEST_F(FileDialogTest, ReturnFileDialogAddsItsExtensionAndOpensOnTheLastName) {
    create(L"existente.ret");
    win32::FileDialog dialog = win32::fileDialog(common::kArFile);
    dialog.fileName = inFolder(L"anterior.ret");
    Answer given;
    given.typed = L"existente";
    ASSERT_TRUE(show(dialog, given));
    EXPECT_EQ(given.nameBox, L"anterior.ret");
    EXPECT_EQ(given.folder.back() == L'\\' ? given.folder : given.folder + L'\\', inFolder(L""));
    EXPECT_EQ(dialog.fileName, inFolder(L"existente.ret"));
    EXPECT_EQ(given.questions, 0);
}

TEST_F(FileDialogTest, SaveDialogAddsTxtAndReplacesWithoutAQuestion) {
    create(L"existente.txt");
    for (const auto& [typed, chosen] :
         {std::pair{L"relatorio", L"relatorio.txt"}, std::pair{L"existente", L"existente.txt"},
          std::pair{L"relatorio.csv", L"relatorio.csv"}}) {
        win32::FileDialog dialog = win32::fileDialog(common::kSdFile);
        dialog.fileName = inFolder(L"x.txt");
        Answer given;
        given.typed = typed;
        ASSERT_TRUE(show(dialog, given)) << typed;
        EXPECT_EQ(given.fileType, L"Arquivo Text") << typed;
        EXPECT_EQ(dialog.fileName, inFolder(chosen)) << typed;
        EXPECT_EQ(given.questions, 0) << typed << ": asked before replacing";
    }
}

TEST_F(FileDialogTest, CancelKeepsTheLastName) {
    win32::FileDialog dialog = win32::fileDialog(common::kSdFile);
    dialog.fileName = inFolder(L"anterior.txt");
    Answer given;
    given.cancel = true;
    EXPECT_FALSE(show(dialog, given));
    EXPECT_EQ(given.nameBox, L"anterior.txt");
    EXPECT_EQ(dialog.fileName, inFolder(L"anterior.txt"));
}

} // namespace
