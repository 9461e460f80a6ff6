// Opening return files on Windows: the system's own error codes, sharing while a file is
// listed, and names outside the ANSI code page.
#include "expect_throw.h"
#include "return_lines.h"
#include "returnfile/errors.h"
#include "returnfile/input_file.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace {

using testing_support::TempFolder;

// Both files are read once, before the tests run. The macro must be a string literal, since it is
// joined to the file name at compile time.
const std::string kRoadFile = testing_support::readFile(RETORNO_TEST_DATA "/road.ret");
const std::string kRoadListing = testing_support::readFile(RETORNO_TEST_DATA "/road.txt");

// unique_ptr calls this only for a handle that is not null, so a refused open closes nothing.
struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Opens `path` as another program would; null when the system refuses.
Handle openAs(const std::filesystem::path& path, DWORD access, DWORD share) {
    // The share argument says what later opens may do while this handle lives. OPEN_EXISTING makes
    // a missing file fail instead of creating it.
    const HANDLE handle = ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, which is not null: left as it is, it
    // would test as an open handle and be passed to CloseHandle.
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

TEST(InOutErrorWindows, SystemCodesMapAsTheyStand) {
    const std::pair<int, const char*> cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "File access denied"},
        {ERROR_SHARING_VIOLATION, "I/O error 32"},
        {ERROR_INVALID_NAME, "I/O error 123"},
        // 13 is EACCES to POSIX, but to Windows it is "The data is invalid".
        {ERROR_INVALID_DATA, "I/O error 13"},
    };
    for (const auto& [code, text] : cases) {
        const returnfile::EInOutError error = returnfile::inOutError(code, L"C:\\x.ret");
        EXPECT_STREQ(error.what(), text) << code;
        EXPECT_EQ(error.code(), code);
    }
}

TEST(InputFileWindows, FileHeldWithoutSharingIsIoError32) {
    TempFolder folder;
    const std::filesystem::path file = folder.write("held.ret", kRoadFile);
    // A share mode of 0 refuses every further open until holder goes out of scope, so it has to
    // outlive the listing below.
    const Handle holder = openAs(file, GENERIC_READ, 0);
    ASSERT_TRUE(holder);
    returnfile::TextListing listing;
    EXPECT_THROW_MSG(returnfile::ListReturnFile(file, listing, {}), returnfile::EInOutError,
                     "I/O error 32")
        << "listing a file another program holds";
    // The open fails before any text reaches the listing.
    EXPECT_EQ(listing.text(), "");
}

TEST(InputFileWindows, WhileOpenOthersMayReadButNotWrite) {
    TempFolder folder;
    const std::filesystem::path file = folder.write("open.ret", kRoadFile);
    // Never read from: it only has to stay alive, as its open handle sets what the next two opens
    // may do.
    const returnfile::InputFile input(file);
    // Sharing both ways accepts the reading handle of input, so a refusal can come only from what
    // input itself shares. The temporary handle is closed at the end of the statement and cannot
    // disturb the next open.
    EXPECT_TRUE(openAs(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
    EXPECT_FALSE(openAs(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
    // Tells a sharing conflict from other refusals, such as missing rights. It has to follow the
    // failed open directly, before another system call can replace the error.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

TEST(InputFileWindows, NamesOutsideTheAnsiCodePageOpenAsTheyAre) {
    TempFolder folder;
    // Through the ANSI functions these names would turn into others ("Omega.ret").
    for (const wchar_t* name : {L"\u03A9mega.ret", L"\u4E2D\u6587.ret", L"caf\u00E9 \u20AC.ret"}) {
        const std::filesystem::path file = folder.path() / name;
        {
            // Binary mode writes the bytes unchanged; text mode would put a CR before each LF.
            std::FILE* out = ::_wfopen(file.c_str(), L"wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(kRoadFile.data(), 1, kRoadFile.size(), out);
            // Closing writes out what is still buffered and ends the write access before the
            // listing opens the file.
            std::fclose(out);
        }
        returnfile::TextListing listing;
        returnfile::ListReturnFile(file, listing, {});
        EXPECT_EQ(listing.text(), kRoadListing);
    }
}

} // namespace
