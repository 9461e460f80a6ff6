// Reading a return file line by line with the text-file rules the listing relies on.
#pragma once

#include "byte_source.h"
#include "return_row.h"

#include <array>
#include <memory>
#include <string_view>

namespace returnfile {

// Splits the bytes of a ByteSource into lines:
// - LF ends a line and is not part of it; every CR is dropped, wherever it stands;
// - a last line without a line end is still a line;
// - a Ctrl-Z (0x1A) ends the line's text, the rest up to its LF is skipped, and a second
//   Ctrl-Z before that LF ends the data;
// - the data also ends at the end of the source or at a Ctrl-Z that starts a line.
// Only the first kColumnsRead bytes of a line's text are kept, so memory stays fixed
// whatever the length of the lines or of the file.
class LineReader {
  public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;

    explicit LineReader(ByteSource& source, std::size_t bufferSize = kDefaultBufferSize);

    // True while a line is left to read: a byte remains and it is not a Ctrl-Z. Once false,
    // it stays false.
    bool hasMoreData();

    // Reads the next line and gives the first kColumnsRead bytes of its text, valid until the
    // next call. At the end of the data, also where a Ctrl-Z has ended it with bytes still
    // left, it gives an empty line.
    std::string_view readLine();

  private:
    bool fill();
    std::string_view readLineByteByByte();

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool sourceDone_ = false;
    bool dataEnded_ = false;
    std::array<char, kColumnsRead> kept_{};
};

} // namespace returnfile
