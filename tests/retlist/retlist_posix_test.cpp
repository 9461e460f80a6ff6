// retlist on POSIX systems: an output that fails, named pipes.
#include "named_pipe.h"
#include "return_lines.h"
#include "run_retlist.h"

#include <gtest/gtest.h>

namespace {

using retlist_test::Region;
using retlist_test::runRetlist;

// Runs retlist with an output that refuses writes and with named pipes as its input. Two tests
// send the output to /dev/full, where writing fails for lack of space, and compare the error text.
// The other two read a pipe under a time limit, so that a run waiting for a writer still comes to
// an end.
const std::filesystem::path kData = RETORNO_TEST_DATA;

TEST(RetlistOutput, FailedOutputDoesNotHideTheListingFailure) {
    // Both the amount and the output fail here; the exact text shows that only the amount is
    // reported.
    const auto run = runRetlist({kData / "road_bad_amount.ret"}, Region::Brazil, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "'00000X1234,56' is not a valid floating point value.\n");
}

TEST(RetlistOutput, FailedOutputIsAnError) {
    for (const std::vector<std::filesystem::path>& arguments :
         {std::vector<std::filesystem::path>{kData / "road.ret"},
          std::vector<std::filesystem::path>{"--check", kData / "road.ret"}}) {
        const auto run = runRetlist(arguments, Region::Brazil, "/dev/full");
        EXPECT_EQ(run.status, 1) << arguments.front();
        EXPECT_EQ(run.err, "Stream write error.\n") << arguments.front();
    }
}

TEST(RetlistPipes, PipeWithoutAWriterListsAsAnEmptyFileAtOnce) {
    testing_support::TempFolder folder;
    testing_support::NamedPipe pipe(folder.path() / "pipe.ret");
    bool waited = false;
    // An ordinary open for reading blocks until a writer comes. Should retlist wait like that,
    // readWithin releases it after 10 seconds, and the test fails instead of hanging.
    const auto run = pipe.readWithin(
        std::chrono::seconds(10), [&pipe] { return runRetlist({pipe.path()}, Region::Brazil); },
        waited);
    EXPECT_FALSE(waited) << "retlist waited for a writer";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Total: 0,00\r\n");
    EXPECT_EQ(run.err, "");
}

TEST(RetlistPipes, PipeWithAWriterIsReadToItsEnd) {
    std::string bytes = testing_support::readFile(kData / "road.ret");
    while (bytes.size() < 100'000) { // more than a pipe holds: the writer stays while read
        bytes += bytes;
    }
    testing_support::TempFolder folder;
    // The same bytes in an ordinary file give the listing to compare with.
    const auto expected = runRetlist({folder.write("file.ret", bytes)}, Region::Brazil);
    // Declared after the folder and so destroyed before it: the writer thread is joined while the
    // pipe still exists.
    testing_support::NamedPipe pipe(folder.path() / "pipe.ret");
    pipe.feed(bytes);
    bool waited = false;
    const auto run = pipe.readWithin(
        std::chrono::seconds(10), [&pipe] { return runRetlist({pipe.path()}, Region::Brazil); },
        waited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.err, "");
}

} // namespace
