// The searches a machine word at a time, and the choice among all of them for this processor.
// One pass for the three bytes of a line end: three memchr calls cost three passes.
#include "line_end_search.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace returnfile {

namespace {

constexpr char kCtrlZ = '\x1A';

// A word holds one of the bytes when XOR with that byte repeated gives a zero byte. The test may
// also flag a word whose zero byte is only a borrow's doing, so the bytes of a flagged word are
// looked at one by one.
using Word = std::uint64_t;
constexpr Word kOnes = ~Word{0} / 0xFF;
constexpr Word kHighs = kOnes * 0x80;
constexpr Word hasZeroByte(Word word) {
    return (word - kOnes) & ~word & kHighs;
}

bool everywhere() {
    return true;
}
#ifdef RETURNFILE_X86_SEARCHES
bool hasSse2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2");
}
bool hasAvx2() {
    __builtin_cpu_init();
    // Also false where the system does not keep the wide registers across a switch of threads.
    return __builtin_cpu_supports("avx2");
}
#endif

struct Candidate {
    NamedLineEndSearch lineEnd;
    NamedLineEndSearch nul;
    bool (*runs)();
};

// Fastest first.
constexpr Candidate kCandidates[] = {
#ifdef RETURNFILE_X86_SEARCHES
    {{"avx2", findLineEndAvx2}, {"avx2", findNulAvx2}, hasAvx2},
    {{"sse2", findLineEndSse2}, {"sse2", findNulSse2}, hasSse2},
#endif
    {{"words", findLineEndByWords}, {"words", findNulByWords}, everywhere},
};

struct Runnable {
    std::vector<NamedLineEndSearch> lineEnd, nul;
};

const Runnable& runnable() {
    static const Runnable searches = [] {
        Runnable found;
        for (const Candidate& candidate : kCandidates) {
            if (candidate.runs()) {
                found.lineEnd.push_back(candidate.lineEnd);
                found.nul.push_back(candidate.nul);
            }
        }
        return found;
    }();
    return searches;
}

} // namespace

const char* findLineEndByWords(const char* begin, const char* end) {
    for (; end - begin >= static_cast<std::ptrdiff_t>(sizeof(Word)); begin += sizeof(Word)) {
        Word word;
        std::memcpy(&word, begin, sizeof word);
        if (hasZeroByte(word ^ (kOnes * '\n')) | hasZeroByte(word ^ (kOnes * '\r')) |
            hasZeroByte(word ^ (kOnes * kCtrlZ))) {
            break;
        }
    }
    while (begin != end && *begin != '\n' && *begin != '\r' && *begin != kCtrlZ) {
        ++begin;
    }
    return begin;
}

const char* findNulByWords(const char* begin, const char* end) {
    for (; end - begin >= static_cast<std::ptrdiff_t>(sizeof(Word)); begin += sizeof(Word)) {
        Word word;
        std::memcpy(&word, begin, sizeof word);
        if (hasZeroByte(word)) {
            break;
        }
    }
    while (begin != end && *begin != '\0') {
        ++begin;
    }
    return begin;
}

std::span<const NamedLineEndSearch> lineEndSearches() {
    return runnable().lineEnd;
}

std::span<const NamedLineEndSearch> nulSearches() {
    return runnable().nul;
}

} // namespace returnfile
