// Listing whole return files: the rows, the removed last line, the total, and the failures
// with the lines they leave behind.
#include "expect_throw.h"
#include "return_lines.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <typeinfo>

namespace {

using namespace std::string_literals;
using returnfile::ListReturnFile;
using returnfile::RegionalSettings;
using returnfile::TextListing;
using testing_support::detailLine;
using testing_support::headerLine;
using testing_support::TempFolder;
using testing_support::trailerLine;

// The decimal separator comes first, then the thousands separator: 10100.51 is written 10.100,51
// with this one and 10,100.51 with the next.
const RegionalSettings kBrazil{",", "."};
const RegionalSettings kEnglish{".", ","};
// The column titles are a line of the listing like any other, so removing the last line takes them
// away when no row follows.
const std::string kHeader = "  n numero  |    dt pg   |     valor     |  credito\r\n";
// The macro has to come from the build as a string literal naming the folder of the sample files.
const std::string kTestData = RETORNO_TEST_DATA;

// The arguments are the number, the payment date as ddmmyy, the amount as 12 characters without a
// separator, and the credit date. The row puts a comma before the amount's last two characters, so
// 000000010050 shows as 0000000100,50, and it writes 20 before the year, so 020117 shows as
// 02/01/2017.
const std::string kDetail1 = detailLine("00000000001", "020117", "000000010050", "030117");
const std::string kDetail2 = detailLine("00000000002", "100217", "000001000000", "110217");
// One hundredth is the smallest amount a line can hold. The three details add up to 100.50 +
// 10000.00 + 0.01 = 10100.51, so a lost cent would show in the total.
const std::string kDetail3 = detailLine("00000000003", "311217", "000000000001", "020118");
const std::string kRow1 = "00000000001 | 02/01/2017 | 0000000100,50 | 03/01/2017\r\n";
const std::string kRow2 = "00000000002 | 10/02/2017 | 0000010000,00 | 11/02/2017\r\n";
const std::string kRow3 = "00000000003 | 31/12/2017 | 0000000000,01 | 02/01/2018\r\n";
// The row of a trailer with blanks in the columns read: only the fixed slashes, the 20 and the
// comma remain. It is expected only where another line follows the trailer.
const std::string kTrailerRow = "            |   /  /20   |           ,   |   /  /20  \r\n";

// Every line gets a line end, the last one too, so an empty string at the end of the list adds an
// empty line to the file.
std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The text is returned only when the listing succeeds; tests of failures keep their own
// TextListing, so that they can read it after the exception.
std::string listingOf(const std::string& file, const RegionalSettings& settings = kBrazil) {
    TextListing listing;
    ListReturnFile(file, listing, settings);
    return listing.text();
}

TEST(ListReturnFile, ListsTheTypicalFileByteForByte) {
    EXPECT_EQ(listingOf(kTestData + "/road.ret"),
              testing_support::readFile(kTestData + "/road.txt"));
}

struct FileCase {
    const char* name;
    std::string bytes;
    RegionalSettings settings;
    std::string expected;
};

// GoogleTest would otherwise dump the members of the case; the name is enough to find it.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingOfFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(ListingOfFiles, GivesTheExpectedText) {
    const FileCase& c = GetParam();
    TempFolder folder;
    EXPECT_EQ(listingOf(folder.write("file.ret", c.bytes), c.settings), c.expected);
}

// The last row is removed whatever it holds, but its amount stays in the total: a last line of
// 000000100000 adds 1000.00 to 100.50 and gives 1.100,50. With an extra empty line, the row of
// that line is the one removed, so the trailer's row stays and its blank amount adds nothing. A
// file with only a header has no row to lose and loses the titles. The English case expects the
// same rows as the Brazilian one: the settings change the total, while the comma in the rows is
// fixed. The negative case gives 100.50 - 200.00 = -99.50.
INSTANTIATE_TEST_SUITE_P(
    Files, ListingOfFiles,
    ::testing::Values(
        FileCase{"three_details", crlf({headerLine(), kDetail1, kDetail2, kDetail3, trailerLine()}),
                 kBrazil, kHeader + kRow1 + kRow2 + kRow3 + "Total: 10.100,51\r\n"},
        FileCase{"lf_line_ends_give_the_same",
                 headerLine() + "\n" + kDetail1 + "\n" + kDetail2 + "\n" + kDetail3 + "\n" +
                     trailerLine() + "\n",
                 kBrazil, kHeader + kRow1 + kRow2 + kRow3 + "Total: 10.100,51\r\n"},
        FileCase{"total_under_english_separators",
                 crlf({headerLine(), kDetail1, kDetail2, kDetail3, trailerLine()}), kEnglish,
                 kHeader + kRow1 + kRow2 + kRow3 + "Total: 10,100.51\r\n"},
        FileCase{"empty_file", "", kBrazil, "Total: 0,00\r\n"},
        FileCase{"header_only", crlf({headerLine()}), kBrazil, "Total: 0,00\r\n"},
        FileCase{"header_and_trailer", crlf({headerLine(), trailerLine()}), kBrazil,
                 kHeader + "Total: 0,00\r\n"},
        FileCase{"trailer_amount_counts_without_its_row",
                 crlf({headerLine(), kDetail1,
                       detailLine("99999999999", "000000", "000000100000", "000000")}),
                 kBrazil, kHeader + kRow1 + "Total: 1.100,50\r\n"},
        FileCase{"extra_empty_line_keeps_the_trailer_row",
                 crlf({headerLine(), kDetail1, trailerLine(), ""}), kBrazil,
                 kHeader + kRow1 + kTrailerRow + "Total: 100,50\r\n"},
        FileCase{"ctrl_z_after_the_last_line_adds_no_row",
                 crlf({headerLine(), kDetail1, trailerLine()}) + "\x1A", kBrazil,
                 kHeader + kRow1 + "Total: 100,50\r\n"},
        FileCase{"last_line_without_line_end", crlf({headerLine(), kDetail1}) + trailerLine(),
                 kBrazil, kHeader + kRow1 + "Total: 100,50\r\n"},
        FileCase{
            "negative_amounts_count",
            crlf({headerLine(), kDetail1,
                  detailLine("00000000004", "010117", "-00000020000", "010117"), trailerLine()}),
            kBrazil,
            kHeader + kRow1 + "00000000004 | 01/01/2017 | -000000200,00 | 01/01/2017\r\n" +
                "Total: -99,50\r\n"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A failure leaves what was listed so far: every row up to and including the failing line.
struct FailureCase {
    const char* name;
    // It gets the test's own folder, so a case can write a file there, name one that does not
    // exist, or ignore the folder and use a sample file.
    std::function<std::string(const TempFolder&)> makeFile;
    // A std::type_info cannot be copied, so the case holds a reference; what typeid refers to
    // lives until the program ends.
    const std::type_info& errorType;
    std::string message;
    std::string listingLeft;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingFailures : public ::testing::TestWithParam<FailureCase> {};

// The listing is declared outside the call that throws, so its lines can be checked afterwards.
// The failure is caught as the base class Error, and its exact type and message are compared with
// those of the case.
TEST_P(ListingFailures, StopAtOnceKeepingTheLinesListed) {
    const FailureCase& c = GetParam();
    TempFolder folder;
    const std::string file = c.makeFile(folder);
    TextListing listing;
    EXPECT_TRUE(testing_support::throwsExactly<returnfile::Error>(
        [&] { ListReturnFile(file, listing, kBrazil); }, c.errorType, c.message));
    EXPECT_EQ(listing.text(), c.listingLeft);
}

std::string writing(const TempFolder& folder, const std::string& bytes) {
    return folder.write("file.ret", bytes);
}

// A row is listed before its amount is converted and added, so the failing row is the last one
// left, with no total after it and no last line removed. A file that cannot be opened leaves
// nothing, not even the titles, because opening comes before the first line.
INSTANTIATE_TEST_SUITE_P(
    Files, ListingFailures,
    ::testing::Values(
        FailureCase{"letter_in_the_amount",
                    [](const TempFolder&) { return kTestData + "/road_bad_amount.ret"; },
                    typeid(returnfile::EConvertError),
                    "'00000X1234,56' is not a valid floating point value",
                    kHeader + "00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017\r\n" +
                        "00000000002 | 02/01/2017 | 00000X1234,56 | 03/01/2017\r\n"},
        FailureCase{
            "nul_in_the_amount_is_quoted_whole",
            [](const TempFolder&) { return kTestData + "/nul_in_amount.ret"; },
            typeid(returnfile::EConvertError),
            "'00\0\0\0\0\0\0\0\0,\0\0' is not a valid floating point value"s,
            kHeader + "00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018\r\n" +
                "00000015838 | 03/03/2019 | 00\0\0\0\0\0\0\0\0,\0\0 | \0\0/\0\0/20\0\0\r\n"s},
        FailureCase{"point_in_the_amount_is_no_separator",
                    [](const TempFolder& f) {
                        // The amount has 12 characters, so the comma goes before the last two and
                        // the text to convert is 1.00000000,00. The point makes it invalid, even
                        // though it is the thousands separator of these settings.
                        return writing(f,
                                       crlf({headerLine(), detailLine("1", "", "1.0000000000", ""),
                                             trailerLine()}));
                    },
                    typeid(returnfile::EConvertError),
                    "'1.00000000,00' is not a valid floating point value",
                    kHeader + "10000000000 | 00/00/2000 | 1.00000000,00 | 00/00/2000\r\n"},
        FailureCase{
            "amount_beyond_range",
            [](const TempFolder& f) {
                // The comma splits the exponent from the digits and gives 9999999999,E9. That
                // still reads as a number, about 1e19, so the failure is one of range and not of
                // conversion.
                return writing(f, crlf({headerLine(), detailLine("1", "", "9999999999E9", "")}));
            },
            typeid(returnfile::EInvalidOp), "Invalid floating point operation",
            kHeader + "10000000000 | 00/00/2000 | 9999999999,E9 | 00/00/2000\r\n"},
        FailureCase{"total_beyond_range",
                    [](const TempFolder& f) {
                        // Each amount is accepted alone; only the sum fails. After 92 lines it is
                        // 919,908e9, still within the range, and the 93rd would make it 929,907e9.
                        // The lines after that one must never be listed.
                        std::string bytes = headerLine() + "\r\n";
                        for (int k = 0; k < 100; ++k) { // 9999e9 each: the 93rd passes the range
                            bytes += detailLine("1", "", "0000009999E9", "") + "\r\n";
                        }
                        return writing(f, bytes);
                    },
                    typeid(returnfile::EInvalidOp), "Invalid floating point operation",
                    [] {
                        std::string text = kHeader;
                        // The 93rd row is included: it was listed before its amount was added to
                        // the total.
                        for (int k = 0; k < 93; ++k) {
                            text += "10000000000 | 00/00/2000 | 0000009999,E9 | 00/00/2000\r\n";
                        }
                        return text;
                    }()},
        FailureCase{"missing_file",
                    [](const TempFolder& f) { return (f.path() / "missing.ret").string(); },
                    typeid(returnfile::EInOutError), "File not found", ""},
        FailureCase{"empty_name", [](const TempFolder&) { return std::string(); },
                    typeid(returnfile::EInOutError), "File not found", ""},
        FailureCase{"missing_folder",
                    [](const TempFolder& f) { return (f.path() / "nope" / "file.ret").string(); },
                    typeid(returnfile::EInOutError), "Invalid filename", ""},
        FailureCase{"name_is_a_folder", [](const TempFolder& f) { return f.path().string(); },
                    typeid(returnfile::EInOutError), "File access denied", ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A listing whose memory runs out once it holds `room` lines.
class ListingOutOfMemory final : public returnfile::Listing {
  public:
    explicit ListingOutOfMemory(std::size_t room)
        : room_(room) {}
    void append(std::string_view line) override {
        // The check comes before the append, so the line that finds no room is not stored and the
        // earlier ones stay as they were.
        if (lines_.count() == room_) {
            throw std::bad_alloc();
        }
        lines_.append(line);
    }
    // The count and the removal go to the inner listing, so the code under test sees the lines
    // really held.
    std::size_t count() const override { return lines_.count(); }
    void removeLast() override { lines_.removeLast(); }
    std::string text() const { return lines_.text(); }

  private:
    TextListing lines_;
    std::size_t room_;
};

// Room for three lines holds the titles and two rows, and the append of the third row throws.
// Unlike the failures above, the failing line is missing, since storing it is what failed. The
// std::bad_alloc must reach the caller as it is, not turned into an Error.
TEST(ListReturnFileMemory, RunningOutOfMemoryStopsAtOnceKeepingTheLinesListed) {
    TempFolder folder;
    const std::string file = folder.write(
        "file.ret", crlf({headerLine(), kDetail1, kDetail2, kDetail3, trailerLine()}));
    ListingOutOfMemory listing(3);
    EXPECT_THROW(ListReturnFile(file, listing, kBrazil), std::bad_alloc);
    EXPECT_EQ(listing.text(), kHeader + kRow1 + kRow2);
}

} // namespace
