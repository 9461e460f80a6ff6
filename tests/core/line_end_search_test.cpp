// The line-end searches, each of them on every machine: the first LF, CR or Ctrl-Z found at
// every offset and alignment, bytes next to theirs in value passed over, and none found.
#include "returnfile/line_end_search.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using returnfile::lineEndSearches;

TEST(LineEndSearch, FindsTheFirstLineEndAtEveryOffsetAndAlignment) {
    for (const auto& [name, search] : lineEndSearches()) {
        for (const char special : {'\n', '\r', '\x1A'}) {
            for (std::size_t align = 0; align < 16; ++align) {
                for (std::size_t offset = 0; offset < 48; ++offset) {
                    // Bytes one off the special ones in value must not count; a second special
                    // byte after the first must not be found instead.
                    std::string bytes(align, '\n');
                    bytes += std::string(offset, '\x0B').replace(0, offset % 2, offset % 2, '\x19');
                    bytes += special;
                    bytes += "\x0C\x1B\n";
                    const char* begin = bytes.data() + align;
                    const char* found = search(begin, bytes.data() + bytes.size());
                    EXPECT_EQ(found - begin, static_cast<std::ptrdiff_t>(offset))
                        << name << ": byte " << int{special} << " at " << offset << ", align "
                        << align;
                }
            }
        }
    }
}

TEST(LineEndSearch, GivesTheEndWhenNoLineEndIsThere) {
    for (const auto& [name, search] : lineEndSearches()) {
        for (std::size_t size = 0; size < 48; ++size) {
            // The special bytes just past the range must not be seen.
            const std::string bytes = std::string(size, 'x') + "\n\r\x1A";
            EXPECT_EQ(search(bytes.data(), bytes.data() + size), bytes.data() + size)
                << name << ": " << size << " bytes";
        }
    }
}

} // namespace
