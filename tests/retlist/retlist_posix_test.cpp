// retlist on POSIX systems: an output that fails.
#include "run_retlist.h"

#include <gtest/gtest.h>

namespace {

using retlist_test::Region;
using retlist_test::runRetlist;

const std::filesystem::path kData = RETORNO_TEST_DATA;

TEST(RetlistOutput, FailedOutputDoesNotHideTheListingFailure) {
    const auto run = runRetlist({kData / "bad_amount.ret"}, Region::Brazil, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "'00000X1234,56' is not a valid floating point value.\n");
}

TEST(RetlistOutput, FailedOutputIsAnError) {
    const auto run = runRetlist({kData / "road.ret"}, Region::Brazil, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Stream write error.\n");
}

} // namespace
