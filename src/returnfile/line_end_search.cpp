// The searches a machine word at a time, and the choice among all of them for this processor.
// One pass for all the bytes sought: a memchr call for each costs a pass each.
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

struct LineEnd {
    static Word flags(Word word) {
        return hasZeroByte(word ^ (kOnes * '\n')) | hasZeroByte(word ^ (kOnes * '\r')) |
               hasZeroByte(word ^ (kOnes * kCtrlZ));
    }
    static bool sought(char c) { return c == '\n' || c == '\r' || c == kCtrlZ; }
};

struct LineEndOrNul {
    static Word flags(Word word) { return LineEnd::flags(word) | hasZeroByte(word); }
    static bool sought(char c) { return LineEnd::sought(c) || c == '\0'; }
};

template <class Sought> const char* findByWords(const char* begin, const char* end) {
    for (; end - begin >= static_cast<std::ptrdiff_t>(sizeof(Word)); begin += sizeof(Word)) {
        Word word;
        std::memcpy(&word, begin, sizeof word);
        if (Sought::flags(word)) {
            break;
        }
    }
    while (begin != end && !Sought::sought(*begin)) {
        ++begin;
    }
    return begin;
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
    NamedLineEndSearch lineEndOrNul;
    bool (*runs)();
};

// Fastest first.
constexpr Candidate kCandidates[] = {
#ifdef RETURNFILE_X86_SEARCHES
    {{"avx2", findLineEndAvx2}, {"avx2", findLineEndOrNulAvx2}, hasAvx2},
    {{"sse2", findLineEndSse2}, {"sse2", findLineEndOrNulSse2}, hasSse2},
#endif
    {{"words", findLineEndByWords}, {"words", findLineEndOrNulByWords}, everywhere},
};

struct Runnable {
    std::vector<NamedLineEndSearch> lineEnd, lineEndOrNul;
};

const Runnable& runnable() {
    static const Runnable searches = [] {
        Runnable found;
        for (const Candidate& candidate : kCandidates) {
            if (candidate.runs()) {
                found.lineEnd.push_back(candidate.lineEnd);
                found.lineEndOrNul.push_back(candidate.lineEndOrNul);
            }
        }
        return found;
    }();
    return searches;
}

} // namespace

const char* findLineEndByWords(const char* begin, const char* end) {
    return findByWords<LineEnd>(begin, end);
}

const char* findLineEndOrNulByWords(const char* begin, const char* end) {
    return findByWords<LineEndOrNul>(begin, end);
}

std::span<const NamedLineEndSearch> lineEndSearches() {
    return runnable().lineEnd;
}

std::span<const NamedLineEndSearch> lineEndOrNulSearches() {
    return runnable().lineEndOrNul;
}

} // namespace returnfile
