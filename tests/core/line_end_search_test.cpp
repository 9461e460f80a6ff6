// The line-end searches and those that also stop at a NUL, each one this processor runs: a
// table of named cases, the first byte sought found at every offset and alignment, none found,
// and ranges that end or start right at a page nothing may be read from, so that a search
// reading past its range faults.
#include "returnfile/line_end_search.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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
        {"line end or NUL", returnfile::lineEndOrNulSearches(), std::string("\n\r\x1A\0", 4),
         "\x0B\x19\x01\xFF\x80"},
    };
}

TEST(LineEndSearch, EveryProcessorRunsTheWordSearchesAndTheFastestComesFirst) {
    for (const SearchFamily& family : families()) {
        ASSERT_FALSE(family.searches.empty());
        EXPECT_STREQ(family.searches.back().name, "words") << family.name;
    }
    EXPECT_EQ(returnfile::bestLineEndSearch(), returnfile::lineEndSearches().front().search);
    EXPECT_EQ(returnfile::bestLineEndOrNulSearch(),
              returnfile::lineEndOrNulSearches().front().search);
#if defined(__x86_64__)
    EXPECT_EQ(returnfile::lineEndSearches().size(),
              __builtin_cpu_supports("avx2") ? std::size_t{3} : std::size_t{2});
#endif
}

struct SearchCase {
    const char* name;
    std::string bytes;
    // Where each search must stop, the size when nothing is found: for a line end, and for the
    // first NUL alone, before which the search for a line end or NUL stops if it comes first.
    std::ptrdiff_t lineEnd;
    std::ptrdiff_t nul;
};

const std::string kRecord = std::string(398, '7') + "\r\n";

// Bytes with the sign bit set are where a search that compares signed or a word test with a
// borrow goes wrong.
const SearchCase kCases[] = {
    {"empty", "", 0, 0},
    {"sought_first", std::string("\r\n\0", 3), 0, 2},
    {"record", kRecord, 398, 400},
    {"high_bit_twins_are_not_sought", "\x8A\x8D\x9A\x80\x8A\x8D\x9A\x80", 8, 8},
    {"high_bytes_before_each", std::string(31, '\xFF') + "\x1A" + std::string(1, '\0'), 31, 32},
    {"at_the_last_byte_of_a_wide_register", std::string(31, 'a') + "\n", 31, 32},
    {"at_the_first_byte_after_it", std::string(32, 'a') + "\r", 32, 33},
    {"past_two_registers", std::string(65, 'b') + std::string(1, '\0') + "\n", 66, 65},
    {"words_with_borrows", "\x01\x01\x0B\x0B\x1B\x1B\x0E\x0E\x01\x0A", 9, 10},
};

TEST(LineEndSearch, NamedCases) {
    for (const SearchCase& c : kCases) {
        const char* begin = c.bytes.data();
        const char* end = begin + c.bytes.size();
        for (const auto& [name, search] : returnfile::lineEndSearches()) {
            EXPECT_EQ(search(begin, end) - begin, c.lineEnd) << c.name << ": line end " << name;
        }
        for (const auto& [name, search] : returnfile::lineEndOrNulSearches()) {
            EXPECT_EQ(search(begin, end) - begin, std::min(c.lineEnd, c.nul))
                << c.name << ": line end or NUL " << name;
        }
    }
}

TEST(LineEndSearch, FindsTheFirstSoughtByteAtEveryOffsetAndAlignment) {
    for (const SearchFamily& family : families()) {
        const char first = family.neighbours[0];
        const char second = family.neighbours[1];
        for (const auto& [name, search] : family.searches) {
            for (const char sought : family.sought) {
                for (std::size_t align = 0; align < 32; ++align) {
                    for (std::size_t offset = 0; offset < 80; ++offset) {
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
            for (std::size_t size = 0; size < 80; ++size) {
                // The sought bytes just past the range must not be seen.
                const std::string bytes = std::string(size, 'x') + family.sought;
                EXPECT_EQ(search(bytes.data(), bytes.data() + size), bytes.data() + size)
                    << family.name << " " << name << ": " << size << " bytes";
            }
        }
    }
}

// Two pages of which the second can be neither read nor written.
class GuardedPage {
  public:
    GuardedPage() {
#ifdef _WIN32
        SYSTEM_INFO info;
        ::GetSystemInfo(&info);
        size_ = info.dwPageSize;
        bytes_ = static_cast<char*>(
            ::VirtualAlloc(nullptr, 2 * size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        ok_ = bytes_ != nullptr && ::VirtualProtect(bytes_ + size_, size_, PAGE_NOACCESS, &old);
#else
        size_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* map =
            ::mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        bytes_ = map == MAP_FAILED ? nullptr : static_cast<char*>(map);
        ok_ = bytes_ != nullptr && ::mprotect(bytes_ + size_, size_, PROT_NONE) == 0;
#endif
    }
    ~GuardedPage() {
#ifdef _WIN32
        ::VirtualFree(bytes_, 0, MEM_RELEASE);
#else
        ::munmap(bytes_, 2 * size_);
#endif
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    bool ok() const { return ok_; }
    char* begin() { return bytes_; }
    char* end() { return bytes_ + size_; } // the guard's first byte

  private:
    std::size_t size_ = 0;
    char* bytes_ = nullptr;
    bool ok_ = false;
};

TEST(LineEndSearch, ReadsNothingPastTheEndOfItsRange) {
    GuardedPage page;
    ASSERT_TRUE(page.ok());
    for (const SearchFamily& family : families()) {
        for (const auto& [name, search] : family.searches) {
            for (std::size_t size = 0; size < 100; ++size) {
                std::memset(page.begin(), 'x', static_cast<std::size_t>(page.end() - page.begin()));
                char* begin = page.end() - size;
                EXPECT_EQ(search(begin, page.end()), page.end())
                    << family.name << " " << name << ": " << size << " bytes, none sought";
                if (size > 0) {
                    page.end()[-1] = family.sought[0];
                    EXPECT_EQ(search(begin, page.end()), page.end() - 1)
                        << family.name << " " << name << ": " << size << " bytes, sought last";
                }
            }
        }
    }
}

} // namespace
