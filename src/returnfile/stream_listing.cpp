// Listing lines streamed to a std::FILE.
#include "stream_listing.h"

#include "errors.h"

#include <cstring>
#include <stdexcept>

namespace returnfile {

namespace {
constexpr std::size_t kFlushSize = std::size_t{1} << 20;
// Room past kFlushSize for the line that crosses it, with its CR LF.
constexpr std::size_t kSlack = 4096;
constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
constexpr std::string_view kLineEnd = "\r\n";
} // namespace

StreamListing::StreamListing(std::FILE* out)
    : out_(out)
    , pending_(kFlushSize + kSlack)
    , lastLineStart_(kNoLine) {}

char* StreamListing::lineSpace(std::size_t size) {
    // The line that was last until now can no longer be removed, so all pending text may go.
    if (used_ >= kFlushSize || pending_.size() - used_ < size + kLineEnd.size()) {
        writePending();
        if (pending_.size() < size + kLineEnd.size()) {
            pending_ = IoBuffer(size + kLineEnd.size());
        }
    }
    return pending_.data() + used_;
}

void StreamListing::appendWritten(std::size_t size) {
    lastLineStart_ = used_;
    used_ += size;
    std::memcpy(pending_.data() + used_, kLineEnd.data(), kLineEnd.size());
    used_ += kLineEnd.size();
    ++count_;
}

void StreamListing::append(std::string_view line) {
    char* room = lineSpace(line.size());
    if (!line.empty()) { // an empty view may have no data pointer, which memcpy must not get
        std::memcpy(room, line.data(), line.size());
    }
    appendWritten(line.size());
}

void StreamListing::removeLast() {
    if (lastLineStart_ == kNoLine) {
        throw std::logic_error("removeLast without a line held back");
    }
    used_ = lastLineStart_;
    lastLineStart_ = kNoLine;
    --count_;
}

void StreamListing::flush() {
    writePending();
    if (std::fflush(out_) != 0) {
        throw EWriteError();
    }
}

void StreamListing::writePending() {
    if (used_ != 0 && std::fwrite(pending_.data(), 1, used_, out_) != used_) {
        throw EWriteError();
    }
    used_ = 0;
    lastLineStart_ = kNoLine;
}

} // namespace returnfile
