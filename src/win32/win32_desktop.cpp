// GetOpenFileNameW/GetSaveFileNameW, MessageBoxW and ShellExecuteW, set up as the window's
// dialogs are described.
#include "win32_desktop.h"

#include "wide_windows1252.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace win32 {

namespace {

// Room for the longest name the system takes, in characters.
constexpr std::size_t kNameCapacity = 32768;

bool isFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::runtime_error dialogFailure(DWORD code) {
    char text[64];
    std::snprintf(text, sizeof text, "The file dialog failed (error 0x%04lX)",
                  static_cast<unsigned long>(code));
    return std::runtime_error(text);
}

} // namespace

bool Win32Desktop::execute(FileDialog& dialog, HWND owner) {
    const common::FileDialogSettings& settings = *dialog.settings;
    // One entry, "description\0pattern\0", and the list's closing "\0" from c_str().
    std::wstring filter(wide(settings.filterName));
    filter += L'\0';
    filter += wide(settings.filterPattern);
    filter += L'\0';
    const std::wstring defaultExt(wide(settings.defaultExt));

    // The dialog opens in the kept name's folder when that folder exists, with the file-name
    // part in its name box; elsewhere it opens in its own default folder.
    const std::size_t separator = dialog.fileName.find_last_of(L"\\/");
    std::wstring folder;
    std::wstring name = dialog.fileName;
    if (separator != std::wstring::npos) {
        folder = dialog.fileName.substr(0, separator + 1);
        name = dialog.fileName.substr(separator + 1);
        if (!isFolder(folder)) {
            folder.clear();
        }
    }
    std::vector<wchar_t> buffer(kNameCapacity, L'\0');
    name.copy(buffer.data(), std::min(name.size(), buffer.size() - 1));

    OPENFILENAMEW box{};
    box.lStructSize = sizeof box;
    box.hwndOwner = owner;
    box.lpstrFilter = filter.c_str();
    box.nFilterIndex = 1;
    box.lpstrFile = buffer.data();
    box.nMaxFile = static_cast<DWORD>(buffer.size());
    box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    box.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    // Neither asks for the file to exist nor before replacing one.
    box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;

    const bool saving = settings.kind == common::FileDialogSettings::Kind::Save;
    if (!(saving ? ::GetSaveFileNameW(&box) : ::GetOpenFileNameW(&box))) {
        if (const DWORD failure = ::CommDlgExtendedError(); failure != 0) {
            throw dialogFailure(failure);
        }
        return false;
    }
    dialog.fileName = buffer.data();
    return true;
}

void Win32Desktop::showError(const std::wstring& caption, const std::wstring& text, HWND owner) {
    ::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

void Win32Desktop::showInformation(const std::wstring& caption, const std::wstring& text,
                                   HWND owner) {
    ::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION | MB_APPLMODAL);
}

void Win32Desktop::openFile(const std::wstring& fileName, HWND owner) {
    // The default verb of the file's type; what the shell makes of the name is its own affair.
    ::ShellExecuteW(owner, nullptr, fileName.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace win32
