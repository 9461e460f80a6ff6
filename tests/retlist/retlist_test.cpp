// retlist run as a program: its output bytes, error texts and exit statuses.
#include "return_lines.h"
#include "run_retlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

namespace {

using namespace std::string_literals;
using retlist_test::Region;
using retlist_test::runRetlist;
using Arguments = std::vector<std::filesystem::path>;

// Starts the retlist program once per case and compares its exit status, standard output and
// standard error with exact expected bytes. Most cases are rows of one parameterized table, whose
// expected outputs are put together from the constants here; file names outside ASCII and the help
// text have tests of their own. The statuses told apart are 0 for success, 1 for a file that
// cannot be read or listed, 2 for wrong usage and 3 for a check with findings. The constants are
// initialized from top to bottom, so one built from another has to stay below it.
const std::filesystem::path kData = RETORNO_TEST_DATA;
const std::filesystem::path kRoadFile = kData / "road.ret";
const std::filesystem::path kBadAmount = kData / "road_bad_amount.ret";
const std::filesystem::path kMissing = kData / "missing.ret";

// The whole expected listing, read from a file beside the input. Cases under other regional
// settings build theirs from kHeader and kRoadRow, as only the total changes.
const std::string kRoad = testing_support::readFile(kData / "road.txt");
const std::string kHeader = "  n numero  |    dt pg   |     valor     |  credito\r\n";
// The only row road.ret lists, although the check counts three records in it.
const std::string kRoadRow = "00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017\r\n";
// The check names a file by the path it was given, so the expected text starts with the same path.
const std::string kRoadChecked = kRoadFile.string() + ": completo, 3 registros\r\n";
// Line 3 of the file is numbered 000000, and those after it two behind their lines.
const std::string kBadAmountChecked =
    kBadAmount.string() + ": linha 3: n\xFAmero sequencial 000000, esperado 000003\r\n" +
    kBadAmount.string() + ": linha 4: n\xFAmero sequencial 000002, esperado 000004\r\n" +
    kBadAmount.string() + ": linha 5: mesma diferen\xE7" + "a de 2 na sequ\xEAncia\r\n" +
    kBadAmount.string() + ": 2 problemas\r\n";
// Expected on standard error with status 2, alone or after the line naming an unknown option.
const std::string kUsage = "Usage: retlist [--check] FILE...\n";

struct RetlistCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    Arguments arguments;
    Region region;
    int status;
    // Compared byte for byte, with "\r\n" line ends on every platform. It may hold NULs, so it
    // must not be built from a plain literal that has them.
    std::string out;
    // Line ends are "\n" here, unlike in out.
    std::string err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RetlistCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RetlistCase& c, std::ostream* os) {
    *os << c.name;
}

class RetlistTest : public ::testing::TestWithParam<RetlistCase> {};

// The three checks do not stop at the first failure, so a wrong status is reported together with
// the output and error text that explain it.
TEST_P(RetlistTest, WritesTheListingAndReportsFailures) {
    const RetlistCase& c = GetParam();
    const auto run = runRetlist(c.arguments, c.region);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

// Two spellings matter in these literals. The text after \xA0 is a separate literal, because the
// digits of "345" would otherwise be read as part of the hex escape. Literals with \0 carry the s
// suffix, because a string made from a plain one would end at the first NUL. The bad amount file
// gives status 1 when listed but 3 when checked, since the check reports its sequence numbers.
// "--check" counts even after the file names, yet after "--" it is a file name.
INSTANTIATE_TEST_SUITE_P(
    Runs, RetlistTest,
    ::testing::Values(
        RetlistCase{"typical_file_as_saved", {kRoadFile}, Region::Brazil, 0, kRoad, ""},
        RetlistCase{"english_separators_in_the_total",
                    {kRoadFile},
                    Region::English,
                    0,
                    kHeader + kRoadRow + "Total: 12,345.67\r\n",
                    ""},
        RetlistCase{"french_thousands_are_a_no_break_space",
                    {kRoadFile},
                    Region::French,
                    0,
                    kHeader + kRoadRow +
                        "Total: 12\xA0"
                        "345,67\r\n",
                    ""},
        RetlistCase{"several_files_one_after_another",
                    {kRoadFile, kRoadFile},
                    Region::Brazil,
                    0,
                    kRoad + kRoad,
                    ""},
        RetlistCase{"conversion_failure_keeps_the_rows_listed",
                    {kBadAmount},
                    Region::Brazil,
                    1,
                    kHeader + kRoadRow +
                        "00000000002 | 02/01/2017 | 00000X1234,56 | 03/01/2017\r\n",
                    "'00000X1234,56' is not a valid floating point value.\n"},
        RetlistCase{
            "nul_in_the_amount_is_written_whole",
            {kData / "nul_in_amount.ret"},
            Region::Brazil,
            1,
            kHeader + "00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018\r\n" +
                "00000015838 | 03/03/2019 | 00\0\0\0\0\0\0\0\0,\0\0 | \0\0/\0\0/20\0\0\r\n"s,
            "'00\0\0\0\0\0\0\0\0,\0\0' is not a valid floating point value.\n"s},
        RetlistCase{"missing_file", {kMissing}, Region::Brazil, 1, "", "File not found.\n"},
        RetlistCase{"stops_at_the_first_failing_file",
                    {kRoadFile, kMissing, kRoadFile},
                    Region::Brazil,
                    1,
                    kRoad,
                    "File not found.\n"},
        RetlistCase{"file_named_like_an_option_after_double_dash",
                    {"--", "-x.ret"},
                    Region::Brazil,
                    1,
                    "",
                    "File not found.\n"},
        RetlistCase{"no_file", {}, Region::Brazil, 2, "", kUsage},
        RetlistCase{"unknown_option",
                    {"--verbose", kRoadFile},
                    Region::Brazil,
                    2,
                    "",
                    "retlist: unknown option --verbose\n" + kUsage},
        RetlistCase{"check_of_a_complete_file",
                    {"--check", kRoadFile},
                    Region::Brazil,
                    0,
                    kRoadChecked,
                    ""},
        RetlistCase{"check_of_a_file_with_findings",
                    {"--check", kBadAmount},
                    Region::Brazil,
                    3,
                    kBadAmountChecked,
                    ""},
        RetlistCase{"check_of_several_files_one_incomplete",
                    {kRoadFile, kBadAmount, kRoadFile, "--check"},
                    Region::Brazil,
                    3,
                    kRoadChecked + kBadAmountChecked + kRoadChecked,
                    ""},
        RetlistCase{"check_of_a_missing_file",
                    {"--check", kMissing},
                    Region::Brazil,
                    1,
                    "",
                    "File not found.\n"},
        RetlistCase{"check_stops_at_the_first_unreadable_file",
                    {"--check", kRoadFile, kMissing, kRoadFile},
                    Region::Brazil,
                    1,
                    kRoadChecked,
                    "File not found.\n"},
        RetlistCase{"check_of_a_file_named_like_the_option",
                    {"--", "--check"},
                    Region::Brazil,
                    1,
                    "",
                    "File not found.\n"},
        RetlistCase{"check_without_a_file", {"--check"}, Region::Brazil, 2, "", kUsage}),
    [](const ::testing::TestParamInfo<RetlistCase>& info) { return std::string(info.param.name); });

// The report names each file in its own code page on every system: a character of
// Windows-1252 as its byte, one the code page lacks as "?".
TEST(RetlistCheck, NamesFilesInTheReportsCodePage) {
    testing_support::TempFolder folder;
    const std::string bytes = testing_support::readFile(kRoadFile);
    // The names are UTF-8 strings of char8_t, which a path converts properly on every platform;
    // plain char would be taken in the system's own encoding. The euro sign has a byte in
    // Windows-1252, \x80, while the omega has none and becomes "?". U+1F600 is one character but
    // two UTF-16 units, and two question marks are expected for it.
    for (const auto& [name, shown] :
         {std::pair{std::u8string(u8"a\u00E7\u00E3o.ret"), std::string("a\xE7\xE3o.ret")},
          std::pair{std::u8string(u8"\u03A9mega \u20AC.ret"), std::string("?mega \x80.ret")},
          std::pair{std::u8string(u8"\U0001F600.ret"), std::string("??.ret")}}) {
        const std::filesystem::path file = folder.path() / name;
        {
            // The inner block closes the stream, so that all bytes are in the file before retlist
            // opens it. Binary mode keeps line ends as they were read.
            std::ofstream out(file, std::ios::binary);
            out << bytes;
        }
        // Joining an empty name adds the trailing separator, so the shown file name can follow
        // directly.
        const std::string folderShown = (folder.path() / "").string();
        const auto run = runRetlist({"--check", file}, Region::Brazil);
        EXPECT_EQ(run.status, 0) << shown;
        EXPECT_EQ(run.out, folderShown + shown + ": completo, 3 registros\r\n");
        EXPECT_EQ(run.err, "");
    }
}

// Help that was asked for goes to standard output with status 0, while the usage text after a
// wrong call goes to standard error with status 2.
TEST(RetlistHelp, SaysWhatItDoesWithItsOptionAndExitStatuses) {
    const auto run = runRetlist({"--help"}, Region::Brazil);
    EXPECT_EQ(run.status, 0);
    // Only these fragments are fixed; the wording around them may change freely.
    for (const char* part : {"return files", "--check", "Exit status", "3 with --check"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
    }
    EXPECT_EQ(run.err, "");
}

} // namespace
