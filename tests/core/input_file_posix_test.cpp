// Opening return files on POSIX systems: what the system's errno values tell the user.
#include "return_lines.h"
#include "returnfile/errors.h"
#include "returnfile/input_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace {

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
        try {
            returnfile::InputFile file(c.makeName(folder));
            ADD_FAILURE() << c.name << ": opened";
        } catch (const returnfile::EInOutError& e) {
            EXPECT_STREQ(e.what(), "Invalid filename") << c.name;
            EXPECT_EQ(e.code(), 3) << c.name;
        }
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

} // namespace
