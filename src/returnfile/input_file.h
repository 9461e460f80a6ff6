// A file opened for reading: the only place where the core calls the operating system.
#pragma once

#include "byte_source.h"
#include "errors.h"

#include <string>

namespace returnfile {

// Opens the named file for reading on construction and closes it on destruction.
// The name is passed to the system as it stands (bytes of the system's code page).
// Failures throw EInOutError with the code of the message table: 2 no such file,
// 3 no such folder or a bad name, 4 too many open files, 5 access refused (also for a name
// that is a folder), otherwise "I/O error" with the system's own error number.
class InputFile final : public ByteSource {
  public:
    explicit InputFile(const std::string& name);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;

  private:
    int handle_;
};

// The failure to report for a system error number met on `name`. Exposed for tests.
EInOutError inOutError(int systemError, const std::string& name);

} // namespace returnfile
