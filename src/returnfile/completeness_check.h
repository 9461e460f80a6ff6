// Whether a return file is whole: its frame of header, numbered records and trailer, checked
// line by line as the listing reads the lines, so that a transfer cut short or a file edited
// by hand shows before its total is trusted.
#pragma once

#include "byte_source.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace returnfile {

// The length of every record of the bank layout, and where the record's number stands in it.
inline constexpr std::size_t kRecordLength = 400;
inline constexpr std::size_t kSequenceColumn = 395;
inline constexpr std::size_t kSequenceDigits = 6;
// Six digits: the record after 999999 is numbered 000000.
inline constexpr std::uint64_t kSequenceModulus = 1'000'000;

// One way a line departs from the frame of a complete file.
struct Finding {
    enum class Kind {
        Empty,      // the file holds no text at all; it is reported alone
        NotHeader,  // the first line lacks "0", "2", "RETORNO" in columns 1 to 9
        Length,     // `value`: the line's length, which is not kRecordLength
        Sequence,   // `value`: the difference of the record's number from the line's number
        NoSequence, // columns 395-400 of a full-length line are not six digits
        Nul,        // `value`: the column of the first NUL of the line
        // Those that follow need to know whether the line is the last one.
        RecordType, // `value`: the byte in column 1 of a line between header and trailer
        NotTrailer, // the last line lacks "9" in column 1
        CtrlZ,      // `value`: the column of a Ctrl-Z that is not the end of the file
    };

    Kind kind;
    std::uint64_t line; // 1-based
    // The finding's number as said for each kind above. A Sequence difference is the number
    // less the one expected, taken into -499999..500000 so that a wrap of the six digits does
    // not count.
    std::int64_t value = 0;
    // For Sequence and NoSequence, columns 395-400 as they stand.
    std::string_view sequence = {};
};

// Receives the findings of a check, in the order of their lines (those of one line in the
// order of Finding::Kind), as they are found.
class FindingSink {
  public:
    virtual ~FindingSink() = default;
    virtual void found(const Finding& finding) = 0;
};

// Checks the lines of `source`, read as the listing reads them (line ends, CR, Ctrl-Z alike),
// and hands every finding to `sink`; gives the number of lines read. A line's record number
// is checked only where the line is at least kRecordLength long. A Ctrl-Z is a finding unless
// it ends the data, in the last line or at the start of the line after it, with nothing but
// Ctrl-Z, CR and LF after it: a file may close with one. A Ctrl-Z in a line that another line
// follows, even an empty one, is a finding. A source that holds no text (no byte, or a lone
// line end or Ctrl-Z) gives the one finding Empty and 0 lines.
// Throws EInOutError when the source cannot be read; the findings of the lines before the
// failure have been handed over, and those of the line before it that need no next line.
std::uint64_t CheckReturnFile(ByteSource& source, FindingSink& sink);

// The same for the file `fileName`, opened as the listing opens it: EInOutError with the
// listing's texts when it cannot be opened or read. The file is closed on every path.
std::uint64_t CheckReturnFile(const std::filesystem::path& fileName, FindingSink& sink);

} // namespace returnfile
