// Form1's one way out to the user's desktop: the common file dialogs, the message box and the
// shell. Tests hand the window a stand-in that presets answers and records what was shown.
#pragma once

#include "common/file_dialogs.h"

#include <string>

#include <windows.h>

namespace win32 {

// A file dialog of the window: its fixed settings and the name it keeps. `fileName` is both
// the name the dialog opens with and, after a confirmed choice, the chosen name with its full
// path, so that the next showing starts from it.
struct FileDialog {
    const common::FileDialogSettings* settings;
    std::wstring fileName;
};

inline FileDialog fileDialog(const common::FileDialogSettings& settings) {
    return {&settings, std::wstring(settings.presetName.begin(), settings.presetName.end())};
}

class Desktop {
  public:
    virtual ~Desktop() = default;

    // Shows `dialog` modally over `owner`. Gives true when the user confirmed a name, which
    // is then in dialog.fileName; false, leaving `dialog` as it was, when the user cancelled.
    virtual bool execute(FileDialog& dialog, HWND owner) = 0;

    // Shows `text` in a message box owned by `owner`, with `caption`, the stop icon and one
    // OK button; returns when the user has closed it.
    virtual void showError(const std::wstring& caption, const std::wstring& text, HWND owner) = 0;

    // As showError, with the information icon: a note, not a failure.
    virtual void showInformation(const std::wstring& caption, const std::wstring& text,
                                 HWND owner) = 0;

    // Has the shell open `fileName` with its default verb and returns at once; gives no sign
    // of success or failure.
    virtual void openFile(const std::wstring& fileName, HWND owner) = 0;
};

} // namespace win32
