// A named pipe for the tests (POSIX only), with or without a program writing into it.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace testing_support {

class NamedPipe {
  public:
    // Makes the pipe `path`, which must not exist yet.
    explicit NamedPipe(std::filesystem::path path);
    // Waits for the writer started by feed(), if any.
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Opens the pipe for writing at once, then writes `bytes` into it from a thread of its own
    // and closes it. Give more bytes than a pipe holds (64 KiB) so that the writer is still
    // there when a reader opens the pipe after this call.
    void feed(std::string bytes);

    // The result of `read` (which reads the pipe), run on a thread of its own. Should it
    // still be waiting after `patience`, a writer that opens the pipe and goes again lets
    // it end, and `waited` is set.
    template <class Read> auto readWithin(std::chrono::seconds patience, Read read, bool& waited) {
        auto result = std::async(std::launch::async, read);
        waited = result.wait_for(patience) == std::future_status::timeout;
        if (waited) {
            releaseWaitingReader();
        }
        return result.get();
    }

  private:
    void releaseWaitingReader() const;

    std::filesystem::path path_;
    std::thread writer_;
};

} // namespace testing_support
