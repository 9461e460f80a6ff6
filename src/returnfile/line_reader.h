// Reading a return file line by line with the text-file rules the listing relies on.
#pragma once

#include "byte_source.h"
#include "io_buffer.h"
#include "line_end_search.h"
#include "return_row.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace returnfile {

// Splits the bytes of a ByteSource into lines:
// - LF ends a line and is not part of it; every CR is dropped, wherever it stands;
// - a last line without a line end is still a line;
// - a Ctrl-Z (0x1A) ends the line's text, the rest up to its LF is skipped, and a second
//   Ctrl-Z before that LF ends the data;
// - the data also ends at the end of the source or at a Ctrl-Z that starts a line.
// Only the first bytes of a line's text are kept (kColumnsRead unless asked for more), so
// memory stays fixed whatever the length of the lines or of the file. The source is always
// asked to fill the start of one IoBuffer.
class LineReader {
  public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;

    struct Options {
        std::size_t keptColumns = kColumnsRead;
        // Whether LineFacts::nulColumn is looked for; the listing has no use for it.
        bool findNul = false;
    };

    // What the reader saw of the line it gave last, beyond the text it kept. Lengths and
    // columns are 64-bit wherever size_t is narrower: a line without a line end may run past
    // 4 GiB, and a count that wrapped could pass for a whole record.
    struct LineFacts {
        // Bytes of the line's text, all of them, however many were kept; CRs do not count.
        std::uint64_t length = 0;
        // 1-based column of the Ctrl-Z that ended the text, 0 when none did.
        std::uint64_t ctrlZColumn = 0;
        // Whether bytes other than CR and Ctrl-Z stood between that Ctrl-Z and the line's end:
        // text of the file that the listing skips.
        bool skippedText = false;
        // 1-based column of the first NUL in the text, 0 when there is none or it was not
        // looked for.
        std::uint64_t nulColumn = 0;
        // Whether a second Ctrl-Z before the line's end ended the data: no line follows, and
        // what comes after that Ctrl-Z is past the end.
        bool endedData = false;

        bool operator==(const LineFacts&) const = default;
    };

    explicit LineReader(ByteSource& source, std::size_t bufferSize = kDefaultBufferSize);
    LineReader(ByteSource& source, std::size_t bufferSize, Options options);

    // True while a line is left to read: a byte remains and it is not a Ctrl-Z. Once false,
    // it stays false.
    bool hasMoreData();

    // Reads the next line and gives the first kColumnsRead bytes of its text, valid until the
    // next call. At the end of the data, also where a Ctrl-Z has ended it with bytes still
    // left, it gives an empty line.
    std::string_view readLine();

    const LineFacts& facts() const { return facts_; }

    // Once hasMoreData() has given false: whether the source holds, past the end of the data, a
    // byte other than Ctrl-Z, CR and LF, that is, text the listing does not read. Reads on
    // until it meets one or the source ends. Throws EInOutError as reading does.
    bool textFollowsTheEnd();

  private:
    bool fill();
    std::string_view readLineByteByByte();

    ByteSource& source_;
    IoBuffer buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool sourceDone_ = false;
    bool dataEnded_ = false;
    LineEndSearch findLineEnd_;
    // The first search over a line: for its end, or also for a NUL when NULs are looked for.
    LineEndSearch findStop_;
    bool findNul_;
    std::size_t keptColumns_;
    std::unique_ptr<char[]> kept_;
    LineFacts facts_;
};

} // namespace returnfile
