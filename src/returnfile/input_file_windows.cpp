// Windows version of the input file: CreateFileW, ReadFile and CloseHandle. The message
// table's codes are the system's own error codes, so GetLastError() maps as it stands.
#include "input_file.h"

#include <windows.h>

#include <algorithm>

namespace returnfile {

EInOutError inOutError(int systemError, const std::filesystem::path&) {
    // 2 file not found, 3 path not found, 4 too many open files, 5 access denied (also what
    // opening a folder gives); every other code, 32 for a file held without sharing among
    // them, reads "I/O error N".
    return EInOutError(systemError);
}

namespace {

int lastError() {
    return static_cast<int>(::GetLastError());
}

} // namespace

InputFile::InputFile(const std::filesystem::path& name)
    : handle_(INVALID_HANDLE_VALUE) {
    if (name.empty()) {
        throw EInOutError(2);
    }
    // Readers may share the file while it is listed; writers may not.
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw inOutError(lastError(), name);
    }
    handle_ = handle;
}

InputFile::~InputFile() {
    ::CloseHandle(static_cast<HANDLE>(handle_));
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(static_cast<HANDLE>(handle_), buffer, wanted, &got, nullptr)) {
        const int error = lastError();
        // A pipe whose writer has gone has simply come to its end.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0;
        }
        throw inOutError(error, std::filesystem::path());
    }
    return got;
}

} // namespace returnfile
