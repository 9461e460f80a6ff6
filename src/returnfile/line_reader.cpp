// Line splitting with a fast path for lines that lie whole in the buffer.
#include "line_reader.h"

#include <algorithm>

namespace returnfile {

namespace {
constexpr char kCtrlZ = '\x1A';

} // namespace

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : LineReader(source, bufferSize, Options{}) {}

LineReader::LineReader(ByteSource& source, std::size_t bufferSize, Options options)
    : source_(source)
    // Only bytes read into the buffer are ever looked at, so it is not zeroed first: zeroing a
    // megabyte costs more than listing a small file.
    , buffer_(bufferSize)
    , findLineEnd_(bestLineEndSearch())
    , findStop_(options.findNul ? bestLineEndOrNulSearch() : findLineEnd_)
    , findNul_(options.findNul)
    , keptColumns_(options.keptColumns)
    , kept_(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(keptColumns_, 1))) {}

bool LineReader::fill() {
    if (sourceDone_) {
        return false;
    }
    position_ = 0;
    end_ = source_.read(buffer_.data(), buffer_.size());
    sourceDone_ = end_ == 0;
    return !sourceDone_;
}

bool LineReader::hasMoreData() {
    if (dataEnded_ || (position_ == end_ && !fill())) {
        return false;
    }
    // A Ctrl-Z that starts a line ends the data for good: nothing after it is read.
    dataEnded_ = buffer_[position_] == kCtrlZ;
    return !dataEnded_;
}

std::string_view LineReader::readLine() {
    // A Ctrl-Z ended the data: what follows it is not text of the file.
    if (dataEnded_) {
        facts_ = {};
        return {};
    }
    // Usual case: the whole line is in the buffer and ends in LF or CR LF, with no CR or Ctrl-Z
    // before. Then the line is a view of the buffer.
    if (position_ == end_) {
        fill();
    }
    const char* start = buffer_.data() + position_;
    const char* end = buffer_.data() + end_;
    // A NUL stops the first search only when NULs are looked for; the line's end is then
    // sought on from it.
    const char* stop = findStop_(start, end);
    std::size_t nulColumn = 0;
    if (stop != end && *stop == '\0') {
        nulColumn = static_cast<std::size_t>(stop - start) + 1;
        stop = findLineEnd_(stop + 1, end);
    }
    if (stop != end) {
        const auto length = static_cast<std::size_t>(stop - start);
        std::size_t lineEnd = 0;
        if (*stop == '\n') {
            lineEnd = 1;
        } else if (*stop == '\r' && stop + 1 != end && stop[1] == '\n') {
            lineEnd = 2;
        }
        if (lineEnd != 0) {
            position_ += length + lineEnd;
            facts_ = {length, 0, false, nulColumn};
            return {start, std::min(length, keptColumns_)};
        }
    }
    return readLineByteByByte();
}

std::string_view LineReader::readLineByteByByte() {
    facts_ = {};
    std::uint64_t length = 0;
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
                facts_.endedData = true;
                break;
            }
            inText = false;
            facts_.ctrlZColumn = length + 1;
            continue;
        }
        if (!inText) {
            facts_.skippedText = true;
            continue;
        }
        if (length < keptColumns_) {
            kept_[static_cast<std::size_t>(length)] = byte;
        }
        ++length;
        if (byte == '\0' && findNul_ && facts_.nulColumn == 0) {
            facts_.nulColumn = length;
        }
    }
    facts_.length = length;
    return {kept_.get(), static_cast<std::size_t>(std::min<std::uint64_t>(length, keptColumns_))};
}

bool LineReader::textFollowsTheEnd() {
    for (;;) {
        if (position_ == end_ && !fill()) {
            return false;
        }
        const char byte = buffer_[position_++];
        if (byte != kCtrlZ && byte != '\r' && byte != '\n') {
            return true;
        }
    }
}

} // namespace returnfile
