// Finding where a line's text stops: the first LF, CR or Ctrl-Z in a range of bytes. Two
// searches of equal result: one over SSE2 registers where the processor has them, one a
// machine word at a time for the rest (the 32-bit Windows build). Both are built everywhere,
// so that the tests and the fuzz target run each on every machine.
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

// Every search this build has, with its name, for the tests.
struct NamedLineEndSearch {
    const char* name;
    LineEndSearch search;
};
std::span<const NamedLineEndSearch> lineEndSearches();

} // namespace returnfile
