// The main window Form1 on Windows: choosing a return file, its listing, saving it, opening
// the file, built from the Win32 API alone.
#pragma once

#include "desktop.h"
#include "handles.h"

#include "common/form1_flow.h"
#include "common/form1_view.h"

#include <shellapi.h>

#include <exception>
#include <string>
#include <vector>

namespace win32 {

// The controls' IDs, in tab order. They start at 100: a dialog-style message loop turns Enter
// into a WM_COMMAND with ID 1 (IDOK), which must reach no control.
enum ControlId : int {
    kEdit1 = 100,
    kMmLinhas = 101,
    kButton2 = 102,
    kButton1 = 103,
};

// Everything the window does happens in its three handlers, which run the shared flow
// (common/form1_flow.h) over this window as its view; the settings of the window and its
// controls are fixed in Unit1.cpp and the dialogs' in common/file_dialogs.h. Besides its
// controls the window keeps only Edit1's colour and the name each dialog opens on next, and
// its flow the regional separators: the chosen name lives in Edit1, the listing in mmLinhas.
class TForm1 : private common::Form1View {
  public:
    // Creates the window, hidden, at its designed place and size, scaled to the DPI of the
    // monitor it lands on. `desktop` must outlive the window.
    explicit TForm1(Desktop& desktop);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Lists the files named on the command line as a drop of them is listed. Called once the
    // window shows; none leaves it as it starts.
    void listAtStart(const std::vector<std::wstring>& fileNames);

    // The window's handle; null once the user has closed it.
    HWND handle() const { return hwnd_; }

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l);
    void onCreate();
    void onCommand(int id);
    LRESULT onEdit1Colour(HDC dc);
    void layout(UINT dpi);
    void placeOnScreen();

    void Edit1Click();
    void Form1DropFiles(HDROP drop);
    void Button2Click();
    void Button1Click();

    // The view the flow works through.
    std::optional<std::u16string> chooseFile(common::Form1Dialog dialog) override;
    void showError(std::u16string_view text) override;
    void showNote(std::u16string_view text) override;
    std::u16string fileName() const override;
    void showFileName(std::u16string_view name) override;
    std::filesystem::path systemPath(std::u16string_view name) const override;
    void clearListing() override;
    void fillListing(const std::function<void(returnfile::Listing&)>& list) override;
    void saveListing(std::u16string_view target) override;
    void whileBusy(const std::function<void()>& work) override;
    void openFile(std::u16string_view name) override;

    Desktop& desktop_;
    HWND hwnd_ = nullptr;
    HWND Edit1 = nullptr;
    HWND mmLinhas = nullptr;
    HWND Button2 = nullptr;
    HWND Button1 = nullptr;
    UniqueFont font_;
    bool edit1Black_ = false;
    std::exception_ptr creationFailure_;
    FileDialog arFile = fileDialog(common::kArFile);
    FileDialog sdFile = fileDialog(common::kSdFile);
    common::Form1Flow flow_;
};

// The application's title, which captions the error display: the executable's name without
// its folder and extension.
std::wstring applicationTitle();

} // namespace win32
