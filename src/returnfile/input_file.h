// A file opened for reading: the only place where the core calls the operating system.
#pragma once

#include "byte_source.h"
#include "errors.h"

#include <filesystem>

namespace returnfile {

// Opens the named file for reading on construction and closes it on destruction. While it is
// open, other programs may read the file but not write it (where the system can enforce
// that). Names are paths: UTF-16 on Windows, the file system's own bytes elsewhere, so that
// no name is turned into another on the way to the system.
// Failures throw EInOutError with the code of the message table: 2 no such file, 3 no such
// folder or a bad name, 4 too many open files, 5 access refused (also for a name that is a
// folder), otherwise "I/O error" with the system's own error number. An empty name names no
// file (2).
class InputFile final : public ByteSource {
  public:
#ifdef _WIN32
    using Handle = void*; // a HANDLE, without pulling <windows.h> into every user
#else
    using Handle = int;
#endif

    explicit InputFile(const std::filesystem::path& name);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;

  private:
    Handle handle_;
};

// The failure to report for a system error number met on `name` (errno on POSIX,
// GetLastError() on Windows). Exposed for tests.
EInOutError inOutError(int systemError, const std::filesystem::path& name);

} // namespace returnfile
