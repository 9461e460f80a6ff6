// In-memory listing text in blocks.
#include "text_listing.h"

#include <algorithm>
#include <stdexcept>

namespace returnfile {

namespace {
// Stores lines back to back in string blocks and opens a new block when the next line with its CR
// LF would outgrow the last one. Removing a line relies on no block ever being left empty.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::string_view kLineEnd = "\r\n";
} // namespace

void TextListing::append(std::string_view line) {
    const std::size_t needed = line.size() + kLineEnd.size();
    if (blocks_.empty() || blocks_.back().size() + needed > blocks_.back().capacity()) {
        blocks_.emplace_back().reserve(std::max(kBlockSize, needed));
    }
    blocks_.back().append(line).append(kLineEnd);
    ++count_;
}

void TextListing::removeLast() {
    if (count_ == 0) {
        throw std::logic_error("removeLast on an empty listing");
    }
    // Lines never hold an LF, so the previous LF of the block ends the line before.
    std::string& block = blocks_.back();
    // The last line's own CR LF is cut off first, or rfind would stop at it: in "a\r\nb\r\n" it
    // finds index 2, and three bytes stay.
    const std::string_view body = std::string_view(block).substr(0, block.size() - kLineEnd.size());
    const std::size_t previousEnd = body.rfind('\n');
    block.resize(previousEnd == std::string_view::npos ? 0 : previousEnd + 1);
    // An empty block kept here would make the next call's size() - 2 wrap around.
    if (block.empty()) {
        blocks_.pop_back();
    }
    --count_;
}

std::size_t TextListing::size() const {
    std::size_t total = 0;
    for (const std::string& block : blocks_) {
        total += block.size();
    }
    return total;
}

std::string TextListing::text() const {
    std::string joined;
    joined.reserve(size());
    for (const std::string& block : blocks_) {
        joined += block;
    }
    return joined;
}

} // namespace returnfile
