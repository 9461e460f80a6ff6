// Opening return files on POSIX systems: what the system's errno values tell the user, and
// named pipes.
#include "expect_throw.h"
#include "named_pipe.h"
#include "return_lines.h"
#include "returnfile/errors.h"
#include "returnfile/input_file.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using testing_support::NamedPipe;
using testing_support::TempFolder;

TEST(InputFilePosix, NamesTheSystemCannotTakeAreInvalidFilenames) {
    const struct {
        const char* name;
        std::function<std::filesystem::path(const TempFolder&)> makeName;
    } cases[] = {
        {"path_through_a_file",
         [](const TempFolder& f) { return std::filesystem::path(f.write("x", "x")) / "file.ret"; }},
        {"name_too_long", [](const TempFolder& f) { return f.path() / std::string(300, 'n'); }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        EXPECT_TRUE(testing_support::throwsExactly<returnfile::EInOutError>(
            [&] { returnfile::InputFile file(c.makeName(folder)); },
            typeid(returnfile::EInOutError), "Invalid filename",
            [&](const returnfile::EInOutError& e) { EXPECT_EQ(e.code(), 3) << c.name; }))
            << c.name;
    }
}

TEST(InOutError, MapsTheSystemErrorsUsersMeet) {
    const std::pair<int, const char*> cases[] = {
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EROFS, "File access denied"},
        {EISDIR, "File access denied"},
        {ETXTBSY, "I/O error 26"},
        // A failing disk: its number is that of the table's "File access denied".
        {EIO, "I/O error 5"},
    };
    for (const auto& [systemError, text] : cases) {
        EXPECT_STREQ(returnfile::inOutError(systemError, "/tmp/x.ret").what(), text) << systemError;
    }
}

std::string listingOf(const std::filesystem::path& file) {
    returnfile::TextListing listing;
    returnfile::ListReturnFile(file, listing, {",", "."});
    return listing.text();
}

// A named pipe is listed as the file of the bytes written into it; with no writer it is an
// empty file, listed at once rather than waiting for a writer that may never come.
struct PipeCase {
    const char* name;
    std::optional<std::string> written; // nothing: no program opens the pipe for writing
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingOfPipes : public ::testing::TestWithParam<PipeCase> {};

TEST_P(ListingOfPipes, ListsWhatIsWrittenWithoutWaitingForAWriter) {
    const PipeCase& c = GetParam();
    TempFolder folder;
    const std::string expected = listingOf(folder.write("file.ret", c.written.value_or("")));
    NamedPipe pipe(folder.path() / "pipe.ret");
    if (c.written) {
        pipe.feed(*c.written);
    }
    bool waited = false;
    EXPECT_EQ(pipe.readWithin(
                  std::chrono::seconds(10), [&pipe] { return listingOf(pipe.path()); }, waited),
              expected);
    EXPECT_FALSE(waited) << "the listing waited for a writer";
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, ListingOfPipes,
    ::testing::Values(PipeCase{"no_writer_is_an_empty_file", std::nullopt},
                      PipeCase{"writer_is_read_to_its_end",
                               [] {
                                   using testing_support::detailLine;
                                   std::string bytes = testing_support::headerLine() + "\r\n";
                                   for (int k = 0; k < 1000; ++k) { // more than a pipe holds
                                       bytes += detailLine("00000000001", "020117", "000000010050",
                                                           "030117") +
                                                "\r\n";
                                   }
                                   return bytes + testing_support::trailerLine() + "\r\n";
                               }()}),
    [](const ::testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });

} // namespace
