// Listing lines streamed to a std::FILE.
#include "stream_listing.h"

#include "errors.h"

#include <stdexcept>

namespace returnfile {

namespace {
constexpr std::size_t kFlushSize = std::size_t{1} << 20;
constexpr std::size_t kNoLine = std::string::npos;
} // namespace

StreamListing::StreamListing(std::FILE* out)
    : out_(out)
    , lastLineStart_(kNoLine) {
    pending_.reserve(kFlushSize + 256);
}

void StreamListing::append(std::string_view line) {
    // The line that was last until now can no longer be removed, so all pending text may go.
    if (pending_.size() >= kFlushSize) {
        writePending();
    }
    lastLineStart_ = pending_.size();
    pending_.append(line).append("\r\n");
    ++count_;
}

void StreamListing::removeLast() {
    if (lastLineStart_ == kNoLine) {
        throw std::logic_error("removeLast without a line held back");
    }
    pending_.resize(lastLineStart_);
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
    if (!pending_.empty() &&
        std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size()) {
        throw EWriteError();
    }
    pending_.clear();
    lastLineStart_ = kNoLine;
}

} // namespace returnfile
