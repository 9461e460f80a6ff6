// The frame of a complete return file, checked in one pass over its lines.
#include "completeness_check.h"

#include "input_file.h"
#include "line_reader.h"

namespace returnfile {

namespace {

constexpr std::string_view kHeaderStart = "02RETORNO";
constexpr char kTrailerType = '9';

bool isRecordType(char c) {
    return c >= '1' && c <= '9';
}

// The record's number less `lineNumber` modulo the six digits, between -499999 and 500000;
// false when the columns are not all digits.
bool sequenceDifference(std::string_view digits, std::uint64_t lineNumber,
                        std::int64_t& difference) {
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    constexpr auto modulus = static_cast<std::int64_t>(kSequenceModulus);
    difference = number - static_cast<std::int64_t>(lineNumber % kSequenceModulus);
    if (difference > modulus / 2) {
        difference -= modulus;
    } else if (difference <= -modulus / 2) {
        difference += modulus;
    }
    return true;
}

// The findings that the line alone shows, reported before a look for the next line may end
// in a reading error.
void reportLine(FindingSink& sink, std::uint64_t number, std::string_view text,
                const LineReader::LineFacts& facts) {
    using Kind = Finding::Kind;
    if (number == 1 && !text.starts_with(kHeaderStart)) {
        sink.found({Kind::NotHeader, number});
    }
    if (facts.length != kRecordLength) {
        sink.found({Kind::Length, number, static_cast<std::int64_t>(facts.length)});
    }
    if (facts.length >= kRecordLength) {
        const std::string_view sequence = text.substr(kSequenceColumn - 1, kSequenceDigits);
        std::int64_t difference = 0;
        if (!sequenceDifference(sequence, number, difference)) {
            sink.found({Kind::NoSequence, number, 0, sequence});
        } else if (difference != 0) {
            sink.found({Kind::Sequence, number, difference, sequence});
        }
    }
    if (facts.nulColumn != 0) {
        sink.found({Kind::Nul, number, static_cast<std::int64_t>(facts.nulColumn)});
    }
}

} // namespace

std::uint64_t CheckReturnFile(ByteSource& source, FindingSink& sink) {
    LineReader reader(source, LineReader::kDefaultBufferSize,
                      {.keptColumns = kRecordLength, .findNul = true});
    // The first line is read unasked, as the listing reads its header.
    std::string_view text = reader.readLine();
    for (std::uint64_t number = 1;; ++number) {
        // A reference: the reader changes its facts only in readLine(), at the loop's end, and
        // a copy made as a whole right after they were stored field by field waits for the
        // stores to land.
        const LineReader::LineFacts& facts = reader.facts();
        // An empty first line may be all of an empty file, which is reported alone: its
        // findings wait until that is known.
        const bool empty = number == 1 && facts.length == 0;
        if (!empty) {
            reportLine(sink, number, text, facts);
        }
        // The text goes with the reader's buffer when the next line is looked for.
        const char type = text.empty() ? '\0' : text.front();
        const bool last = !reader.hasMoreData();
        // Bytes past the data's end are text the listing never reads, unless they are only
        // more Ctrl-Z and line ends.
        const bool textAfterEnd = last && reader.textFollowsTheEnd();
        if (empty && last && !facts.skippedText && !textAfterEnd) {
            sink.found({Finding::Kind::Empty, 0});
            return 0;
        }
        if (empty) {
            reportLine(sink, number, text, facts);
        }
        if (number > 1 && !last && facts.length != 0 && !isRecordType(type)) {
            sink.found({Finding::Kind::RecordType, number, static_cast<unsigned char>(type)});
        }
        // A file of one line is its header alone, whatever its first byte.
        if (last && (number == 1 || type != kTrailerType)) {
            sink.found({Finding::Kind::NotTrailer, number});
        }
        if (facts.ctrlZColumn != 0 && (!last || facts.skippedText || textAfterEnd)) {
            sink.found(
                {Finding::Kind::CtrlZ, number, static_cast<std::int64_t>(facts.ctrlZColumn)});
        }
        if (last) {
            // Unless a second Ctrl-Z in the last line ended the data, a Ctrl-Z that starts the
            // next line did: that one is early when text follows it.
            if (!facts.endedData && textAfterEnd) {
                sink.found({Finding::Kind::CtrlZ, number + 1, 1});
            }
            return number;
        }
        text = reader.readLine();
    }
}

std::uint64_t CheckReturnFile(const std::filesystem::path& fileName, FindingSink& sink) {
    InputFile file(fileName);
    return CheckReturnFile(file, sink);
}

} // namespace returnfile
