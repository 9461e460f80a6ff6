// POSIX version of the input file: open, read and close, and what their errno values mean
// to the user. Windows has its own version of this file.
#include "input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace returnfile {

namespace {

bool isFolder(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder a name lives in, "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& name) {
    const std::string& text = name.native();
    const std::size_t slash = text.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : text.substr(0, slash);
}

} // namespace

EInOutError inOutError(int systemError, const std::filesystem::path& name) {
    switch (systemError) {
    case ENOENT:
        // One errno for both: the user is told whether the file or its folder is missing.
        return EInOutError(isFolder(folderOf(name)) ? 2 : 3);
    case ENOTDIR:
    case ENAMETOOLONG:
        return EInOutError(3);
    case EMFILE:
    case ENFILE:
        return EInOutError(4);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return EInOutError(5);
    default:
        return EInOutError::unlisted(systemError);
    }
}

InputFile::InputFile(const std::filesystem::path& name)
    : handle_(-1) {
    // An empty name would mean standard input to some platforms; here it names no file.
    if (name.empty()) {
        throw EInOutError(2);
    }
    // Opening a named pipe waits for a writer, forever if none comes; opened without
    // waiting, a pipe nobody writes reads as an empty file. Reads wait again once it is open,
    // so a pipe that has a writer is read to its end.
    int handle = -1;
    do {
        handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        throw inOutError(errno, name);
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(handle);
        throw inOutError(error, name);
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(handle);
        throw inOutError(error, name);
    }
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(handle, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    handle_ = handle;
}

InputFile::~InputFile() {
    ::close(handle_);
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(handle_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw inOutError(errno, std::filesystem::path());
        }
    }
}

} // namespace returnfile
