// The listings the core writes into: in memory and streamed.
#include "expect_throw.h"
#include "return_lines.h"
#include "returnfile/errors.h"
#include "returnfile/stream_listing.h"
#include "returnfile/text_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using returnfile::StreamListing;
using returnfile::TextListing;

// An empty line is a line like any other: it adds its own CR LF to the text and one to the count,
// so three appends need three removals before the text is empty again.
TEST(TextListing, KeepsLinesWithCrLfAndRemovesTheLast) {
    TextListing listing;
    EXPECT_EQ(listing.text(), "");
    listing.append("first");
    listing.append("");
    listing.append("third");
    EXPECT_EQ(listing.count(), 3u);
    EXPECT_EQ(listing.text(), "first\r\n\r\nthird\r\n");
    listing.removeLast();
    EXPECT_EQ(listing.text(), "first\r\n\r\n");
    listing.removeLast();
    listing.removeLast();
    EXPECT_EQ(listing.count(), 0u);
    EXPECT_EQ(listing.text(), "");
    EXPECT_THROW(listing.removeLast(), std::logic_error);
}

// The lines come to 3,016,890 bytes with their numbers and line ends, enough to spread over
// several blocks.
TEST(TextListing, RemovesLinesAcrossBlockBoundaries) {
    TextListing listing;
    std::string expected;
    const std::string line(1000, 'r');
    for (int k = 0; k < 3000; ++k) { // about three blocks
        listing.append(line + std::to_string(k));
        expected += line + std::to_string(k) + "\r\n";
    }
    // An assertion that ends the test, since the removals below would cross no boundary if one
    // block held everything.
    ASSERT_GT(listing.blocks().size(), 1u);
    EXPECT_EQ(listing.size(), expected.size());
    EXPECT_EQ(listing.text(), expected);

    // Remove down past the start of the last block, then grow again.
    const auto lastBlockLines = static_cast<std::size_t>(
        std::count(listing.blocks().back().begin(), listing.blocks().back().end(), '\n'));
    // Runs once more than there are line ends in the last block, so the final removal takes a line
    // from the block before it.
    for (std::size_t k = 0; k <= lastBlockLines; ++k) {
        listing.removeLast();
        // Cuts the last line off the model text. Starting at size - 3 skips that line's own CR LF:
        // in "ab\r\ncd\r\n" the search starts at index 5, finds the line feed at 3 and keeps 4
        // characters.
        expected.resize(expected.rfind('\n', expected.size() - 3) + 1);
    }
    listing.append("tail");
    expected += "tail\r\n";
    EXPECT_EQ(listing.text(), expected);
    EXPECT_EQ(listing.count(), 3000 - lastBlockLines - 1 + 1);
}

// The long line has 3,145,728 characters; the short ones around it show that its neighbours stay
// whole when it is added and when it is removed.
TEST(TextListing, TakesALineLongerThanABlock) {
    TextListing listing;
    const std::string huge(3u << 20, 'h');
    listing.append("a");
    listing.append(huge);
    listing.append("b");
    EXPECT_EQ(listing.text(), "a\r\n" + huge + "\r\nb\r\n");
    listing.removeLast();
    listing.removeLast();
    EXPECT_EQ(listing.text(), "a\r\n");
}

struct FileCloser {
    // A unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

TEST(StreamListing, WritesEveryLineButTheOneRemoved) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "out.txt";
    {
        // Binary mode keeps the C library from translating line ends on Windows. The file is
        // declared before the listing, so it is closed after the listing is gone, and before the
        // text is read back.
        File out(std::fopen(path.string().c_str(), "wb"));
        StreamListing listing(out.get());
        const std::string line(100, 's');
        for (int k = 0; k < 20000; ++k) { // past the flush size, so lines go out on the way
            listing.append(line);
        }
        listing.append("trailer");
        listing.removeLast();
        // Only the latest line can be taken back, and only once. The refusal must leave the
        // listing usable: "Total" still follows, giving 20000 + 1 lines.
        EXPECT_THROW(listing.removeLast(), std::logic_error);
        listing.append("Total");
        EXPECT_EQ(listing.count(), 20001u);
        listing.flush();
    }
    std::string expected;
    for (int k = 0; k < 20000; ++k) {
        expected += std::string(100, 's') + "\r\n";
    }
    expected += "Total\r\n";
    EXPECT_EQ(testing_support::readFile(path), expected);
}

TEST(StreamListing, TakesALineLongerThanItsBuffer) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "out.txt";
    const std::string huge(3u << 20, 'h');
    {
        File out(std::fopen(path.string().c_str(), "wb"));
        StreamListing listing(out.get());
        listing.append("a");
        listing.append(huge);
        // The long line must still be removable although it exceeds the buffer; the file has to
        // hold it once, from the second append.
        listing.removeLast();
        listing.append(huge);
        listing.append("b");
        listing.flush();
    }
    EXPECT_EQ(testing_support::readFile(path), "a\r\n" + huge + "\r\nb\r\n");
}

// A line written into the room a listing gives is the line appended, in either listing.
TEST(Listing, LineWrittenInItsRoomIsAppendedAsItStands) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "out.txt";
    TextListing text;
    std::string expected;
    {
        File out(std::fopen(path.string().c_str(), "wb"));
        StreamListing stream(out.get());
        // The casts give both pointers one type, which the braced list needs.
        for (returnfile::Listing* listing : {static_cast<returnfile::Listing*>(&text),
                                             static_cast<returnfile::Listing*>(&stream)}) {
            listing->append("head");
            for (int k = 0; k < 30000; ++k) { // past the stream's flush size
                const std::string row = "row " + std::to_string(k);
                // Asks for ten characters more than the row takes; appendWritten then states the
                // true length, so the spare room must not show in the text. The listing adds the
                // line end itself.
                char* room = listing->lineSpace(row.size() + 10);
                row.copy(room, row.size());
                listing->appendWritten(row.size());
            }
            // Takes back "row 29999", so the expected rows stop at 29998 and the count is 1 +
            // 30000 - 1 + 1.
            listing->removeLast();
            listing->append("Total");
            EXPECT_EQ(listing->count(), 30001u);
        }
        stream.flush();
    }
    expected = "head\r\n";
    for (int k = 0; k < 29999; ++k) {
        expected += "row " + std::to_string(k) + "\r\n";
    }
    expected += "Total\r\n";
    EXPECT_EQ(text.text(), expected);
    EXPECT_EQ(testing_support::readFile(path), expected);
}

TEST(StreamListing, FailedWriteIsAStreamWriteError) {
    // On Linux this device opens normally but refuses the data written to it. Where it can't be
    // opened, the test is skipped.
    File full(std::fopen("/dev/full", "wb"));
    if (!full) {
        GTEST_SKIP() << "no /dev/full here";
    }
    StreamListing listing(full.get());
    listing.append("line");
    // One short line can wait in a buffer, so the error is expected from the flush and not from
    // the append.
    EXPECT_THROW_MSG(listing.flush(), returnfile::EWriteError, "Stream write error")
        << "writing to a full device";
}

} // namespace
