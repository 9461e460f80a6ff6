// The line-end and NUL searches, each of them on every machine: the first byte sought found at
// every offset and alignment, bytes next to theirs in value passed over, and none found.
#include "returnfile/line_end_search.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using returnfile::NamedLineEndSearch;

// The searches for one set of bytes, with bytes one off them in value, which must not count.
struct SearchFamily {
    const char* name;
    std::span<const NamedLineEndSearch> searches;
    std::string sought;
    std::string neighbours; // two at least
};

std::vector<SearchFamily> families() {
    return {
        {"line end", returnfile::lineEndSearches(), "\n\r\x1A", "\x0B\x19\x0C\x1B"},
        {"NUL", returnfile::nulSearches(), std::string(1, '\0'), "\x01\xFF\x80"},
    };
}

TEST(LineEndSearch, FindsTheFirstSoughtByteAtEveryOffsetAndAlignment) {
    for (const SearchFamily& family : families()) {
        const char first = family.neighbours[0];
        const char second = family.neighbours[1];
        for (const auto& [name, search] : family.searches) {
            for (const char sought : family.sought) {
                for (std::size_t align = 0; align < 16; ++align) {
                    for (std::size_t offset = 0; offset < 48; ++offset) {
                        // Sought bytes before the range must not be seen; a second one after
                        // the first must not be found instead.
                        std::string bytes(align, family.sought[0]);
                        bytes +=
                            std::string(offset, first).replace(0, offset % 2, offset % 2, second);
                        bytes += sought;
                        bytes += family.neighbours;
                        bytes += family.sought;
                        const char* begin = bytes.data() + align;
                        const char* found = search(begin, bytes.data() + bytes.size());
                        EXPECT_EQ(found - begin, static_cast<std::ptrdiff_t>(offset))
                            << family.name << " " << name << ": byte " << int{sought} << " at "
                            << offset << ", align " << align;
                    }
                }
            }
        }
    }
}

TEST(LineEndSearch, GivesTheEndWhenNoSoughtByteIsThere) {
    for (const SearchFamily& family : families()) {
        for (const auto& [name, search] : family.searches) {
            for (std::size_t size = 0; size < 48; ++size) {
                // The sought bytes just past the range must not be seen.
                const std::string bytes = std::string(size, 'x') + family.sought;
                EXPECT_EQ(search(bytes.data(), bytes.data() + size), bytes.data() + size)
                    << family.name << " " << name << ": " << size << " bytes";
            }
        }
    }
}

} // namespace
