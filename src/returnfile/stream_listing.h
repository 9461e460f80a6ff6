// A listing written out to a stream as it grows.
#pragma once

#include "io_buffer.h"
#include "listing.h"

#include <cstdio>

namespace returnfile {

// Writes every line followed by CR LF to `out`, holding back only the last line (which the
// listing may still remove) and a buffer of about a megabyte, handed to `out` whole: a stream
// left unbuffered (setvbuf _IONBF) passes it to the system as it stands, on its page boundary.
// Memory does not grow with the listing; only a line longer than the buffer enlarges it.
class StreamListing final : public Listing {
  public:
    explicit StreamListing(std::FILE* out);
    StreamListing(const StreamListing&) = delete;
    StreamListing& operator=(const StreamListing&) = delete;

    // Throws EWriteError when `out` takes less than it is given.
    void append(std::string_view line) override;
    std::size_t count() const override { return count_; }
    // Only the line appended last can be removed: a second removal in a row throws
    // std::logic_error, as does removal from an empty listing.
    void removeLast() override;
    // Room in the buffer itself; may write out what is held back, so throws as append().
    char* lineSpace(std::size_t size) override;
    void appendWritten(std::size_t size) override;

    // Writes what is held back and flushes `out`; throws EWriteError on failure. The
    // lines written stay part of the stream.
    void flush();

  private:
    void writePending();

    std::FILE* out_;
    IoBuffer pending_;
    std::size_t used_ = 0;
    std::size_t lastLineStart_;
    std::size_t count_ = 0;
};

} // namespace returnfile
