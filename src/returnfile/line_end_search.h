// Finding where a line's text stops: the first LF, CR or Ctrl-Z in a range of bytes; and, for
// the completeness check, which also reports a NUL in a line, the first of those or a NUL, in
// the same pass. Searches of equal result for each: over AVX2 and over SSE2 registers on x86
// processors, each used only where the processor has it, and one a machine word at a time for
// the rest. All are built into every program, so that one program runs on every processor and
// the tests and the fuzz target run each search the machine can run. Not memchr: some C
// libraries (Windows' msvcrt) scan a byte at a time.
#pragma once

#include <span>

#if defined(__x86_64__) || defined(__i386__)
#define RETURNFILE_X86_SEARCHES 1
#endif

namespace returnfile {

// The first byte sought in [begin, end), or `end`.
using LineEndSearch = const char* (*)(const char* begin, const char* end);

// LF, CR or Ctrl-Z.
const char* findLineEndByWords(const char* begin, const char* end);
// LF, CR, Ctrl-Z or NUL.
const char* findLineEndOrNulByWords(const char* begin, const char* end);
#ifdef RETURNFILE_X86_SEARCHES
// Only where the processor has SSE2 (every x86-64 one) and AVX2; see lineEndSearches().
const char* findLineEndSse2(const char* begin, const char* end);
const char* findLineEndAvx2(const char* begin, const char* end);
const char* findLineEndOrNulSse2(const char* begin, const char* end);
const char* findLineEndOrNulAvx2(const char* begin, const char* end);
#endif

struct NamedLineEndSearch {
    const char* name;
    LineEndSearch search;
};

// Every search this processor runs, the fastest first, with its name; the processor is asked
// once. The first is the one the line reader uses.
std::span<const NamedLineEndSearch> lineEndSearches();
std::span<const NamedLineEndSearch> lineEndOrNulSearches();

inline LineEndSearch bestLineEndSearch() {
    return lineEndSearches().front().search;
}
inline LineEndSearch bestLineEndOrNulSearch() {
    return lineEndOrNulSearches().front().search;
}

} // namespace returnfile
