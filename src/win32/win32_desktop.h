// The real desktop behind Form1: the common file dialogs, the message box and the shell.
#pragma once

#include "desktop.h"

namespace win32 {

class Win32Desktop final : public Desktop {
  public:
    // Throws std::runtime_error when the dialog itself fails (not on a cancel).
    bool execute(FileDialog& dialog, HWND owner) override;
    void showError(const std::wstring& caption, const std::wstring& text, HWND owner) override;
    void showInformation(const std::wstring& caption, const std::wstring& text,
                         HWND owner) override;
    void openFile(const std::wstring& fileName, HWND owner) override;
};

} // namespace win32
