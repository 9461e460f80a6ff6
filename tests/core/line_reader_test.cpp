// Splitting the bytes of a return file into lines: line ends, CR, Ctrl-Z, long lines, and
// every rule again with buffers so small that lines straddle them.
#include "memory_source.h"
#include "returnfile/byte_source.h"
#include "returnfile/io_buffer.h"
#include "returnfile/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using returnfile::kColumnsRead;
using returnfile::LineReader;

using testing_support::MemorySource;

// The lines as the listing reads them: the first one unasked, then while data is left.
std::vector<std::string> readAll(const std::string& bytes, std::size_t bufferSize,
                                 std::size_t piece) {
    MemorySource source(bytes, piece);
    LineReader reader(source, bufferSize);
    std::vector<std::string> lines{std::string(reader.readLine())};
    while (reader.hasMoreData()) {
        lines.emplace_back(reader.readLine());
    }
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kLong(kColumnsRead, 'a');

class LineReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LineReaderTest, SplitsLinesWhateverTheBufferSize) {
    const ReadCase& c = GetParam();
    for (const std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                         std::size_t{7}, std::size_t{64}, std::size_t{4096}}) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
            EXPECT_EQ(readAll(c.bytes, bufferSize, piece), c.lines)
                << "buffer " << bufferSize << ", source pieces of " << piece;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, LineReaderTest,
    ::testing::Values(
        ReadCase{"crlf_line_ends", "H\r\nd1\r\nT\r\n", {"H", "d1", "T"}},
        ReadCase{"lf_line_ends", "H\nd1\nT\n", {"H", "d1", "T"}},
        ReadCase{"last_line_without_line_end", "H\nd1\nT", {"H", "d1", "T"}},
        ReadCase{"empty_file_reads_one_empty_line", "", {""}},
        ReadCase{"single_line_end", "\n", {""}},
        ReadCase{"empty_lines_are_lines", "H\n\n\r\n", {"H", "", ""}},
        ReadCase{"cr_alone_neither_ends_nor_stays", "H\nab\rcd\n\r\r\nx\r", {"H", "abcd", "", "x"}},
        ReadCase{"ctrl_z_after_last_line_end_ends_the_data", "H\r\nT\r\n\x1A", {"H", "T"}},
        ReadCase{"ctrl_z_starting_a_line_ends_the_data", "H\n\x1Amore\nlines\n", {"H"}},
        ReadCase{"ctrl_z_inside_a_line_ends_its_text",
                 "H\nab\x1A"
                 "cd\r\nnext\n",
                 {"H", "ab", "next"}},
        ReadCase{"second_ctrl_z_in_a_line_ends_the_data",
                 "H\nab\x1A"
                 "c\x1A"
                 "d\nnext\n",
                 {"H", "ab"}},
        ReadCase{"file_starting_with_ctrl_z_has_an_empty_header", "\x1AH\nd1\n", {"", "d1"}},
        ReadCase{
            "only_the_first_columns_are_kept", "H\n" + kLong + "bcd\r\nT\n", {"H", kLong, "T"}},
        ReadCase{"cr_among_the_first_columns_shifts_them",
                 "H\n" + std::string(10, 'a') + "\r" + kLong + "\nT\n",
                 {"H", std::string(10, 'a') + kLong.substr(10), "T"}},
        ReadCase{"cr_and_ctrl_z_past_the_kept_columns",
                 "H\n" + kLong + "x\ry\x1Az\nT\n",
                 {"H", kLong, "T"}},
        ReadCase{"every_byte_value_but_the_special_ones_stays",
                 std::string("H\n\x00\x01\x7F\x80\xFF\t \n", 10),
                 {"H", std::string("\x00\x01\x7F\x80\xFF\t ", 7)}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace

namespace returnfile {
// Found by the printer of GoogleTest, which looks in the type's namespace.
void PrintTo(const LineReader::LineFacts& f, std::ostream* os) {
    *os << "{length " << f.length << ", Ctrl-Z " << f.ctrlZColumn << ", skipped " << f.skippedText
        << ", NUL " << f.nulColumn << ", ended the data " << f.endedData << "}";
}
} // namespace returnfile

namespace {

// A line without a line end may run past 4 GiB: counted in a 32-bit size_t, its length would
// wrap and could read as the 400 characters of a whole record. Only a 32-bit build can tell.
using Facts = LineReader::LineFacts;
static_assert(std::is_same_v<decltype(Facts::length), std::uint64_t> &&
              std::is_same_v<decltype(Facts::ctrlZColumn), std::uint64_t> &&
              std::is_same_v<decltype(Facts::nulColumn), std::uint64_t>);

// What the reader tells of a line beyond its kept text: the facts a completeness check needs,
// with lines read as the listing reads them.
struct FactsCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines; // kept text, 4 columns at most
    std::vector<LineReader::LineFacts> facts;
    bool textFollowsTheEnd;
};

void PrintTo(const FactsCase& c, std::ostream* os) {
    *os << c.name;
}

class LineReaderFactsTest : public ::testing::TestWithParam<FactsCase> {};

TEST_P(LineReaderFactsTest, TellsLengthCtrlZNulAndWhatFollowsTheEnd) {
    const FactsCase& c = GetParam();
    for (const std::size_t bufferSize : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{1} << 20}) {
            MemorySource source(c.bytes, piece);
            LineReader reader(source, bufferSize, {.keptColumns = 4, .findNul = true});
            std::vector<std::string> lines{std::string(reader.readLine())};
            std::vector<LineReader::LineFacts> facts{reader.facts()};
            while (reader.hasMoreData()) {
                lines.emplace_back(reader.readLine());
                facts.push_back(reader.facts());
            }
            const std::string where =
                "buffer " + std::to_string(bufferSize) + ", pieces of " + std::to_string(piece);
            EXPECT_EQ(lines, c.lines) << where;
            EXPECT_EQ(facts, c.facts) << where;
            EXPECT_EQ(reader.textFollowsTheEnd(), c.textFollowsTheEnd) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, LineReaderFactsTest,
    ::testing::Values(
        FactsCase{"length_counts_past_the_kept_columns_and_no_cr",
                  "H\r\nabcdefgh\r\nx\ry",
                  {"H", "abcd", "xy"},
                  {{1}, {8}, {2}},
                  false},
        FactsCase{"ctrl_z_inside_a_line_with_text_after_it",
                  "H\nab\x1A"
                  "cd\r\nT",
                  {"H", "ab", "T"},
                  {{1}, {2, 3, true}, {1}},
                  false},
        FactsCase{"ctrl_z_just_before_the_line_end_skips_no_text",
                  "H\nab\x1A\r\nT",
                  {"H", "ab", "T"},
                  {{1}, {2, 3}, {1}},
                  false},
        FactsCase{"file_starting_with_ctrl_z", "\x1AH\nd\n", {"", "d"}, {{0, 1, true}, {1}}, false},
        FactsCase{"first_nul_of_the_text",
                  std::string("H\nab\0c\0\nT", 9),
                  {"H", std::string("ab\0c", 4), "T"},
                  {{1}, {5, 0, false, 3}, {1}},
                  false},
        FactsCase{"nul_past_the_kept_columns",
                  std::string("H\nabcdef\0\nT", 11),
                  {"H", "abcd", "T"},
                  {{1}, {7, 0, false, 7}, {1}},
                  false},
        FactsCase{"nul_skipped_after_a_ctrl_z_is_not_text",
                  std::string("H\nab\x1A\0\nT", 8),
                  {"H", "ab", "T"},
                  {{1}, {2, 3, true}, {1}},
                  false},
        FactsCase{"ctrl_z_ending_the_file", "H\nT\r\n\x1A", {"H", "T"}, {{1}, {1}}, false},
        FactsCase{"ctrl_z_and_line_ends_ending_the_file",
                  "H\nT\r\n\x1A\x1A\r\n\x1A",
                  {"H", "T"},
                  {{1}, {1}},
                  false},
        FactsCase{"ctrl_z_starting_a_line_before_text",
                  "H\nT\r\n\x1A"
                  "d\r\n",
                  {"H", "T"},
                  {{1}, {1}},
                  true},
        FactsCase{"second_ctrl_z_of_a_line_before_text",
                  "H\nab\x1A"
                  "c\x1A\r\nd\n",
                  {"H", "ab"},
                  {{1}, {2, 3, true, 0, true}},
                  true},
        FactsCase{"second_ctrl_z_of_a_line_before_line_ends_only",
                  "H\nab\x1A\x1A\r\n",
                  {"H", "ab"},
                  {{1}, {2, 3, false, 0, true}},
                  false}),
    [](const ::testing::TestParamInfo<FactsCase>& info) { return std::string(info.param.name); });

TEST(LineReaderFacts, NulIsLookedForOnlyWhenAsked) {
    MemorySource source(std::string("a\0b\n", 4), 16);
    LineReader reader(source);
    EXPECT_EQ(reader.readLine(), std::string("a\0b", 3));
    EXPECT_EQ(reader.facts(), (LineReader::LineFacts{3}));
}

TEST(LineReaderLongLines, LineFarLongerThanTheBufferKeepsItsFirstColumns) {
    std::string longLine(3'000'000, 'x');
    longLine.replace(0, 5, "start");
    const std::string bytes = "H\r\n" + longLine + "\r\nT\r\n";
    const std::vector<std::string> lines = readAll(bytes, 4096, std::size_t{1} << 20);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine.substr(0, kColumnsRead));
    EXPECT_EQ(lines[2], "T");
}

TEST(LineReaderEnd, ReadingPastTheEndGivesEmptyLines) {
    const std::pair<const char*, std::string> cases[] = {
        {"end_of_the_bytes", "H"},
        {"ctrl_z_starting_a_line_before_more_text", "H\n\x1A"
                                                    "d1\nT"},
        {"second_ctrl_z_before_more_text", "H\nab\x1A"
                                           "c\x1A"
                                           "d\nnext\n"},
    };
    for (const auto& [name, bytes] : cases) {
        for (const std::size_t bufferSize : {std::size_t{1}, std::size_t{16}}) {
            MemorySource source(bytes, 16);
            LineReader reader(source, bufferSize);
            reader.readLine();
            while (reader.hasMoreData()) {
                reader.readLine();
            }
            EXPECT_EQ(reader.readLine(), "") << name << ", buffer " << bufferSize;
            EXPECT_FALSE(reader.hasMoreData()) << name << ", buffer " << bufferSize;
        }
    }
}

// The line end is searched for many bytes at a time: a special byte must be found at every
// place within those blocks, and a byte one off from it must not be taken for it.
TEST(LineReaderSearch, FindsLineEndsAtEveryOffset) {
    const struct {
        const char* name;
        std::string end;  // what follows the line's text
        std::string text; // the line read back, for a text of `offset` bytes of "x"
    } ends[] = {
        {"lf", "\n", ""},
        {"cr_lf", "\r\n", ""},
        {"lone_cr", "\ry\n", "y"},
        {"ctrl_z", "\x1Ay\n", ""},
    };
    for (const auto& e : ends) {
        // From 1: a Ctrl-Z that starts a line ends the data instead.
        for (std::size_t offset = 1; offset < 48; ++offset) {
            // Neighbours of the special bytes' values around the line, which must not count.
            const std::string line(offset, 'x');
            const std::string bytes = "h\n" + line + e.end + "\x0B\x0C\x0E\x19\x1B\x09\n";
            const std::vector<std::string> lines = readAll(bytes, 1 << 16, 1 << 16);
            ASSERT_EQ(lines.size(), 3u) << e.name << " at " << offset;
            EXPECT_EQ(lines[1], line + e.text) << e.name << " at " << offset;
            EXPECT_EQ(lines[2], "\x0B\x0C\x0E\x19\x1B\x09") << e.name << " at " << offset;
        }
    }
}

} // namespace

namespace {

// Hands out the given pieces one read at a time, as a pipe may give fewer bytes than asked.
class PieceListSource : public returnfile::ByteSource {
  public:
    explicit PieceListSource(std::vector<std::string> pieces)
        : pieces_(std::move(pieces)) {}
    std::size_t read(char* buffer, std::size_t size) override {
        if (next_ == pieces_.size()) {
            return 0;
        }
        const std::string& piece = pieces_[next_++];
        const std::size_t n = std::min(size, piece.size());
        std::memcpy(buffer, piece.data(), n);
        return n;
    }

  private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
};

// A CR that is the last byte read into the buffer: what lies after it in the buffer is left
// from an earlier, longer read (here a LF) and must not be taken for its line end.
TEST(LineReaderBuffer, CrAtTheEndOfAShortReadIsNotJoinedToStaleBytes) {
    PieceListSource source({"h\na\nbcd\n", "xy\r", "z\n", "fim\n"});
    LineReader reader(source, 8);
    std::vector<std::string> lines{std::string(reader.readLine())};
    while (reader.hasMoreData()) {
        lines.emplace_back(reader.readLine());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"h", "a", "bcd", "xyz", "fim"}));
}

// The source is always handed the start of the reader's buffer, on a page boundary: a system
// copies into a buffer a few bytes past one several times slower.
TEST(LineReaderBuffer, SourceFillsTheWholeBufferFromAnAlignedStart) {
    class RecordingSource final : public returnfile::ByteSource {
      public:
        std::size_t read(char* buffer, std::size_t size) override {
            calls.push_back({reinterpret_cast<std::uintptr_t>(buffer), size});
            return source.read(buffer, size);
        }
        MemorySource source{"H\r\n" + std::string(5000, 'x') + "\r\nT\r\n"};
        std::vector<std::pair<std::uintptr_t, std::size_t>> calls;
    };
    for (const std::size_t bufferSize :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, LineReader::kDefaultBufferSize}) {
        RecordingSource source;
        LineReader reader(source, bufferSize);
        reader.readLine();
        while (reader.hasMoreData()) {
            reader.readLine();
        }
        ASSERT_FALSE(source.calls.empty());
        for (const auto& [address, size] : source.calls) {
            EXPECT_EQ(address % returnfile::kIoBufferAlignment, 0u) << "buffer " << bufferSize;
            EXPECT_EQ(address, source.calls.front().first) << "buffer " << bufferSize;
            EXPECT_EQ(size, bufferSize);
        }
    }
}

} // namespace
