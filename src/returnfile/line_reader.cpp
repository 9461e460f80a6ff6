// Line splitting with a fast path for lines that lie whole in the buffer.
#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace returnfile {

namespace {
constexpr char kCtrlZ = '\x1A';

const char* find(const char* begin, std::size_t size, char byte) {
    return static_cast<const char*>(std::memchr(begin, byte, size));
}
} // namespace

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : source_(source)
    , buffer_(std::make_unique<char[]>(std::max<std::size_t>(bufferSize, 1)))
    , capacity_(std::max<std::size_t>(bufferSize, 1)) {}

bool LineReader::fill() {
    if (sourceDone_) {
        return false;
    }
    position_ = 0;
    end_ = source_.read(buffer_.get(), capacity_);
    sourceDone_ = end_ == 0;
    return !sourceDone_;
}

bool LineReader::hasMoreData() {
    if (dataEnded_ || (position_ == end_ && !fill())) {
        return false;
    }
    return buffer_[position_] != kCtrlZ;
}

std::string_view LineReader::readLine() {
    // Usual case: the whole line is in the buffer, holds no Ctrl-Z, and no CR stands among
    // the bytes kept other than the one before its LF. Then the line is a view of the buffer.
    if (position_ == end_) {
        fill();
    }
    const char* start = buffer_.get() + position_;
    const std::size_t available = end_ - position_;
    if (const char* lf = find(start, available, '\n')) {
        const auto length = static_cast<std::size_t>(lf - start);
        if (!find(start, length, kCtrlZ)) {
            const std::size_t textLength =
                length > 0 && start[length - 1] == '\r' ? length - 1 : length;
            const std::size_t keptLength = std::min(textLength, kColumnsRead);
            if (!find(start, keptLength, '\r')) {
                position_ += length + 1;
                return {start, keptLength};
            }
        }
    }
    return readLineByteByByte();
}

std::string_view LineReader::readLineByteByByte() {
    std::size_t keptLength = 0;
    bool inText = true;
    for (;;) {
        if (position_ == end_ && !fill()) {
            break;
        }
        const char byte = buffer_[position_++];
        if (byte == '\n') {
            break;
        }
        if (byte == '\r') {
            continue;
        }
        if (byte == kCtrlZ) {
            if (!inText) {
                dataEnded_ = true;
                break;
            }
            inText = false;
            continue;
        }
        if (inText && keptLength < kept_.size()) {
            kept_[keptLength++] = byte;
        }
    }
    return {kept_.data(), keptLength};
}

} // namespace returnfile
