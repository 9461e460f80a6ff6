// The command line's file names for the window, read from the wide command line so that a
// name outside the ANSI code page arrives whole.
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace win32 {

namespace {

// The name as the system resolves it against the working folder; as given where it cannot.
std::wstring fullPath(const std::wstring& name) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return name;
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

} // namespace

std::vector<std::wstring> commandLineFiles(const wchar_t* commandLine) {
    struct LocalFreeDeleter {
        void operator()(wchar_t** block) const noexcept { ::LocalFree(block); }
    };
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreeDeleter> arguments(
        ::CommandLineToArgvW(commandLine, &count));
    if (!arguments) {
        return {};
    }
    std::vector<std::wstring> files;
    for (int i = 1; i < count; ++i) {
        if (arguments.get()[i][0] != L'\0') {
            files.push_back(fullPath(arguments.get()[i]));
        }
    }
    return files;
}

} // namespace win32
