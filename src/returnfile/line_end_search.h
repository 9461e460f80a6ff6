// Finding where a line's text stops: the first LF, CR or Ctrl-Z in a range of bytes; and the
// first NUL, which the completeness check looks for in every line. Two searches of equal
// result for each: one over SSE2 registers where the processor has them, one a machine word at
// a time for the rest (the 32-bit Windows build). Both are built everywhere, so that the tests
// and the fuzz target run each on every machine. Not memchr: some C libraries (Windows' msvcrt)
// scan a byte at a time.
#pragma once

#include <span>

namespace returnfile {

// The first LF, CR or Ctrl-Z in [begin, end), or `end`.
using LineEndSearch = const char* (*)(const char* begin, const char* end);

const char* findLineEndByWords(const char* begin, const char* end);
#ifdef __SSE2__
const char* findLineEndSse2(const char* begin, const char* end);
#endif

// The fastest search this build has: the one the line reader uses.
inline const char* findLineEnd(const char* begin, const char* end) {
#ifdef __SSE2__
    return findLineEndSse2(begin, end);
#else
    return findLineEndByWords(begin, end);
#endif
}

// The first NUL in [begin, end), or `end`.
const char* findNulByWords(const char* begin, const char* end);
#ifdef __SSE2__
const char* findNulSse2(const char* begin, const char* end);
#endif

// The fastest NUL search this build has: the one the line reader uses.
inline const char* findNul(const char* begin, const char* end) {
#ifdef __SSE2__
    return findNulSse2(begin, end);
#else
    return findNulByWords(begin, end);
#endif
}

// Every search this build has, with its name, for the tests.
struct NamedLineEndSearch {
    const char* name;
    LineEndSearch search;
};
std::span<const NamedLineEndSearch> lineEndSearches();
std::span<const NamedLineEndSearch> nulSearches();

} // namespace returnfile
