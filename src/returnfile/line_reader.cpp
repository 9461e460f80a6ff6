// Line splitting with a fast path for lines that lie whole in the buffer.
#include "line_reader.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#else
#include <cstdint>
#include <cstring>
#endif

namespace returnfile {

namespace {
constexpr char kCtrlZ = '\x1A';

bool isSpecial(char byte) {
    return byte == '\n' || byte == '\r' || byte == kCtrlZ;
}

// The first LF, CR or Ctrl-Z in [begin, end), or `end`. One pass for the three bytes: three
// memchr calls cost three passes, and some C libraries (Windows' msvcrt) scan a byte at a time.
const char* findSpecial(const char* begin, const char* end) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                         _mm_cmpeq_epi8(bytes, ctrlZ));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
            return begin + std::countr_zero(mask);
        }
    }
#else
    // A word at a time: a word holds one of the bytes when XOR with that byte repeated gives
    // a zero byte. The test may also flag a word whose zero byte is only a borrow's doing, so
    // the bytes of a flagged word are looked at one by one.
    using Word = std::uint64_t;
    constexpr Word kOnes = ~Word{0} / 0xFF;
    constexpr Word kHighs = kOnes * 0x80;
    const auto hasZeroByte = [](Word word) { return (word - kOnes) & ~word & kHighs; };
    for (; end - begin >= static_cast<std::ptrdiff_t>(sizeof(Word)); begin += sizeof(Word)) {
        Word word;
        std::memcpy(&word, begin, sizeof word);
        if (hasZeroByte(word ^ (kOnes * '\n')) | hasZeroByte(word ^ (kOnes * '\r')) |
            hasZeroByte(word ^ (kOnes * kCtrlZ))) {
            break;
        }
    }
#endif
    while (begin != end && !isSpecial(*begin)) {
        ++begin;
    }
    return begin;
}
} // namespace

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : source_(source)
    // Only bytes read into the buffer are ever looked at, so it is not zeroed first: zeroing a
    // megabyte costs more than listing a small file.
    , buffer_(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(bufferSize, 1)))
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
    // A Ctrl-Z that starts a line ends the data for good: nothing after it is read.
    dataEnded_ = buffer_[position_] == kCtrlZ;
    return !dataEnded_;
}

std::string_view LineReader::readLine() {
    // A Ctrl-Z ended the data: what follows it is not text of the file.
    if (dataEnded_) {
        return {};
    }
    // Usual case: the whole line is in the buffer and ends in LF or CR LF, with no CR or Ctrl-Z
    // before. Then the line is a view of the buffer.
    if (position_ == end_) {
        fill();
    }
    const char* start = buffer_.get() + position_;
    const char* end = buffer_.get() + end_;
    const char* stop = findSpecial(start, end);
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
            return {start, std::min(length, kColumnsRead)};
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
