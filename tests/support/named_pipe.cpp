// Named pipes for the tests: made with mkfifo, fed by a thread.
#include "named_pipe.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

NamedPipe::NamedPipe(std::filesystem::path path)
    : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo " + path_.string());
    }
}

NamedPipe::~NamedPipe() {
    if (writer_.joinable()) {
        writer_.join();
    }
}

void NamedPipe::feed(std::string bytes) {
    // Read and write, so that opening does not wait for a reader.
    const int writeEnd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (writeEnd < 0) {
        throw std::runtime_error("open " + path_.string());
    }
    writer_ = std::thread([writeEnd, bytes = std::move(bytes)] {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t put = ::write(writeEnd, bytes.data() + done, bytes.size() - done);
            if (put <= 0) {
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        ::close(writeEnd);
    });
}

void NamedPipe::releaseWaitingReader() const {
    const int writeEnd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writeEnd >= 0) {
        ::close(writeEnd);
    }
}

} // namespace testing_support
