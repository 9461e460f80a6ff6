// The atomic save below the window: the in-place branch for folders whose names leave no room
// for a temporary file's, and writes that take less than they are offered.
#include "save_file.h"

#include "return_lines.h"

#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Hands `bytes` over in pieces of `piece` bytes, as the memo hands over its lines.
win32::ByteSource piecesOf(const std::string& bytes, std::size_t piece) {
    return [&bytes, piece](const std::function<void(std::string_view)>& write) {
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            write(std::string_view(bytes).substr(at, piece));
        }
    };
}

// Bytes that differ at every offset, so that a lost or repeated piece shows.
std::string numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t k = 0; k < size; ++k) {
        bytes[k] = static_cast<char>('a' + (k * 7 + k / 251) % 26);
    }
    return bytes;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

TEST(SaveFile, FolderWithNoRoomForATemporaryNameIsWrittenInPlace) {
    testing_support::TempFolder temp;
    // A folder name so long that a temporary file's name beside the target would pass the
    // system's path limit, while the target's own still fits.
    std::filesystem::path folder = temp.path();
    const std::size_t wanted = MAX_PATH - 12;
    folder /= std::wstring(wanted - folder.native().size() - 1, L'p');
    ASSERT_EQ(folder.native().size(), wanted);
    std::filesystem::create_directory(folder);
    const std::filesystem::path target = folder / L"s.txt";

    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{3} << 20}) {
        const std::string bytes = numbered(size);
        win32::saveFile(target, piecesOf(bytes, 70000));
        EXPECT_EQ(testing_support::readFile(target), bytes) << size << " bytes";
        EXPECT_EQ(filesIn(folder), std::vector<std::filesystem::path>{L"s.txt"});
    }
}

TEST(SaveFile, WritesThatTakePartOfWhatTheyAreOfferedLoseNothing) {
    for (const std::size_t most : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        const std::string bytes = numbered((std::size_t{1} << 20) + 4099);
        std::string written;
        std::size_t calls = 0;
        win32::writeEvery(bytes, [&](std::string_view piece) {
            ++calls;
            // Alternately all of a small piece and part of a large one.
            const std::size_t taken = std::min(piece.size(), calls % 2 ? most : piece.size() / 2 + 1);
            written.append(piece.substr(0, taken));
            return taken;
        });
        EXPECT_EQ(written, bytes) << "at most " << most << " bytes a write";
    }
}

TEST(SaveFile, WriteThatTakesNothingIsAWriteError) {
    std::string written;
    int calls = 0;
    EXPECT_THROW(win32::writeEvery("abcdef",
                                   [&](std::string_view piece) -> std::size_t {
                                       if (++calls > 1) {
                                           return 0;
                                       }
                                       written.append(piece.substr(0, 2));
                                       return 2;
                                   }),
                 returnfile::EWriteError);
    EXPECT_EQ(written, "ab");
}

} // namespace
