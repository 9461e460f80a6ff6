// retlist run as a program: its output bytes, error texts and exit statuses.
#include "return_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

const std::string kData = RETORNO_TEST_DATA;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Runs retlist with `arguments` (already quoted for the shell) under the locale `lang`,
// its standard output going to `output` when given, else read back.
RunResult runRetlist(const std::string& arguments, const std::string& lang,
                     const std::string& output = {}) {
    testing_support::TempFolder folder;
    const auto out = folder.path() / "out";
    const auto err = folder.path() / "err";
    const std::string command =
        "env -u LC_ALL -u LC_NUMERIC LANG=" + lang + " '" RETLIST_PATH "' " + arguments + " >'" +
        (output.empty() ? out.string() : output) + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::readFile(out),
            testing_support::readFile(err)};
}

std::string data(const std::string& name) {
    return "'" + kData + "/" + name + "'";
}

const std::string kRoad = testing_support::readFile(kData + "/road.txt");
const std::string kHeader = "  n numero  |    dt pg   |     valor     |  credito\r\n";
const std::string kRoadRow = "00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017\r\n";

struct RetlistCase {
    const char* name;
    std::string arguments;
    std::string lang;
    int status;
    std::string out;
    std::string err;
};

void PrintTo(const RetlistCase& c, std::ostream* os) {
    *os << c.name;
}

class RetlistTest : public ::testing::TestWithParam<RetlistCase> {};

TEST_P(RetlistTest, WritesTheListingAndReportsFailures) {
    const RetlistCase& c = GetParam();
    const RunResult run = runRetlist(c.arguments, c.lang);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RetlistTest,
    ::testing::Values(
        RetlistCase{"typical_file_as_saved", data("road.ret"), "pt_BR.UTF-8", 0, kRoad, ""},
        RetlistCase{"english_separators_in_the_total", data("road.ret"), "en_US.UTF-8", 0,
                    kHeader + kRoadRow + "Total: 12,345.67\r\n", ""},
        RetlistCase{"several_files_one_after_another", data("road.ret") + " " + data("road.ret"),
                    "pt_BR.UTF-8", 0, kRoad + kRoad, ""},
        RetlistCase{
            "conversion_failure_keeps_the_rows_listed", data("bad_amount.ret"), "pt_BR.UTF-8", 1,
            kHeader + kRoadRow + "00000000002 | 02/01/2017 | 00000X1234,56 | 03/01/2017\r\n",
            "'00000X1234,56' is not a valid floating point value.\n"},
        RetlistCase{"missing_file", data("missing.ret"), "pt_BR.UTF-8", 1, "", "File not found.\n"},
        RetlistCase{"stops_at_the_first_failing_file",
                    data("road.ret") + " " + data("missing.ret") + " " + data("road.ret"),
                    "pt_BR.UTF-8", 1, kRoad, "File not found.\n"},
        RetlistCase{"file_named_like_an_option_after_double_dash", "-- -x.ret", "pt_BR.UTF-8", 1,
                    "", "File not found.\n"},
        RetlistCase{"no_file", "", "pt_BR.UTF-8", 2, "", "Usage: retlist FILE...\n"},
        RetlistCase{"unknown_option", "--verbose " + data("road.ret"), "pt_BR.UTF-8", 2, "",
                    "retlist: unknown option --verbose\nUsage: retlist FILE...\n"}),
    [](const ::testing::TestParamInfo<RetlistCase>& info) { return std::string(info.param.name); });

TEST(RetlistOutput, FailedOutputDoesNotHideTheListingFailure) {
    const RunResult run = runRetlist(data("bad_amount.ret"), "pt_BR.UTF-8", "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "'00000X1234,56' is not a valid floating point value.\n");
}

TEST(RetlistOutput, FailedOutputIsAnError) {
    const RunResult run = runRetlist(data("road.ret"), "pt_BR.UTF-8", "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Stream write error.\n");
}

TEST(RetlistHelp, SaysWhatItDoesInTwoLines) {
    const RunResult run = runRetlist("--help", "C");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
    EXPECT_NE(run.out.find("return files"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

} // namespace
