// Saving through a temporary file beside the target, then MoveFileExW over it.
#include "save_file.h"

#include "file_create_failure.h"
#include "handles.h"
#include "system_message.h"
#include "wide_windows1252.h"

#include "returnfile/errors.h"

#include <algorithm>
#include <vector>

namespace win32 {

namespace {

constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

FileCreateFailure createError(const std::wstring& path, DWORD code) {
    const std::wstring reason = systemMessage(code);
    return FileCreateFailure(toWindows1252(path), toWindows1252(reason), path, reason);
}

std::wstring fullPath(const std::filesystem::path& target) {
    const std::wstring& name = target.native();
    const DWORD size = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return name;
    }
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetFullPathNameW(name.c_str(), size, buffer.data(), nullptr);
    return (length == 0 || length >= size) ? name : std::wstring(buffer.data(), length);
}

// Writes every byte or throws EWriteError.
void writeAll(HANDLE file, std::string_view bytes) {
    writeEvery(bytes, [file](std::string_view piece) -> std::size_t {
        DWORD written = 0;
        if (!::WriteFile(file, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr)) {
            return 0;
        }
        return written;
    });
}

void writeAll(HANDLE file, const ByteSource& bytes) {
    bytes([file](std::string_view piece) { writeAll(file, piece); });
}

void writeInPlace(const std::wstring& path, const ByteSource& bytes) {
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        throw createError(path, ::GetLastError());
    }
    writeAll(file.get(), bytes);
    if (!file.close()) {
        throw returnfile::EWriteError();
    }
}

// Removes the temporary file unless it has taken the target's place.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::wstring path)
        : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) {
            ::DeleteFileW(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& path() const { return path_; }
    void keep() { path_.clear(); }

  private:
    std::wstring path_;
};

} // namespace

void writeEvery(std::string_view bytes, const std::function<std::size_t(std::string_view)>& write) {
    while (!bytes.empty()) {
        const std::size_t written = write(bytes.substr(0, std::min(bytes.size(), kWriteChunk)));
        if (written == 0) {
            throw returnfile::EWriteError();
        }
        bytes.remove_prefix(written);
    }
}

void saveFile(const std::filesystem::path& target, const ByteSource& bytes) {
    const std::wstring path = fullPath(target);
    // What keeps the target from being replaced (a folder, a read-only file, a file another
    // program holds) is reported before anything is written, as creating it would.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // What Windows answers for writing a read-only file, also where the system would let
        // an administrator's process (wine run as root) write it all the same.
        throw createError(path, ERROR_ACCESS_DENIED);
    }
    if (exists) {
        UniqueFile probe(::CreateFileW(path.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe.valid()) {
            throw createError(path, ::GetLastError());
        }
    }

    const std::wstring folder = std::filesystem::path(path).parent_path().native();
    wchar_t temporaryName[MAX_PATH + 1] = {};
    if (folder.size() >= MAX_PATH - 14 ||
        ::GetTempFileNameW(folder.c_str(), L"ret", 0, temporaryName) == 0) {
        writeInPlace(path, bytes);
        return;
    }
    TemporaryFile temporary(temporaryName);
    {
        UniqueFile file(::CreateFileW(temporary.path().c_str(), GENERIC_WRITE, 0, nullptr,
                                      TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            throw createError(path, ::GetLastError());
        }
        writeAll(file.get(), bytes);
        if (!::FlushFileBuffers(file.get()) || !file.close()) {
            throw returnfile::EWriteError();
        }
    }
    // MoveFileExW rather than ReplaceFileW: wine's ReplaceFileW leaves a backup file of its
    // own behind when it fails, and the saved listing needs none of the target's attributes.
    const BOOL replaced = ::MoveFileExW(temporary.path().c_str(), path.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        throw createError(path, ::GetLastError());
    }
    temporary.keep();
}

} // namespace win32
