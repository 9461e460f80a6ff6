// retlist.exe on Windows: names from the wide command line, messages in the ANSI code page.
#include "return_lines.h"
#include "run_retlist.h"

#include <gtest/gtest.h>

namespace {

using retlist_test::Region;
using retlist_test::runRetlist;

// Gives retlist.exe file names and an option with characters that the ANSI code page may lack. The
// files are copies of road.ret under such names in a temporary folder. They must still be opened,
// while messages show a "?" for a character the code page cannot hold.
const std::filesystem::path kData = RETORNO_TEST_DATA;

TEST(RetlistWindows, NameOutsideTheAnsiCodePageIsListed) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / L"\u03A9mega \u4E2D.ret";
    std::filesystem::copy_file(kData / "road.ret", file);
    const auto run = runRetlist({file}, Region::Brazil);
    EXPECT_EQ(run.status, 0);
    // The listing does not name its file, so it equals the one expected for road.ret.
    EXPECT_EQ(run.out, testing_support::readFile(kData / "road.txt"));
    EXPECT_EQ(run.err, "");
}

TEST(RetlistWindows, CheckedFileIsNamedInTheAnsiCodePage) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / L"\u03A9mega \u00E7.ret";
    std::filesystem::copy_file(kData / "road.ret", file);
    const auto run = runRetlist({L"--check", file}, Region::Brazil);
    EXPECT_EQ(run.status, 0);
    // The omega turns into "?" and U+00E7 into the byte E7, which presumes an ANSI code page such
    // as Windows-1252.
    EXPECT_EQ(run.out, folder.path().string() + "\\?mega \xE7.ret: completo, 3 registros\r\n");
    EXPECT_EQ(run.err, "");
}

TEST(RetlistWindows, UnknownOptionIsShownInTheAnsiCodePage) {
    const auto run = runRetlist({L"--\u00E7\u03A9"}, Region::Brazil);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "retlist: unknown option --\xE7?\nUsage: retlist [--check] FILE...\n");
}

} // namespace
