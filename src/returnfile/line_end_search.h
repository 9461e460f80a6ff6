// Finding where a line's text stops: the first LF, CR or Ctrl-Z in a range of bytes; and the
// first NUL, which the completeness check looks for in every line. Searches of equal result for
// each: over AVX2 and over SSE2 registers on x86 processors, each used only where the processor
// has it, and one a machine word at a time for the rest. All are built into every program, so
// that one program runs on every processor and the tests and the fuzz target run each search
// the machine can run. Not memchr: some C libraries (Windows' msvcrt) scan a byte at a time.
#pragma once

#include <span>

#if defined(__x86_64__) || defined(__i386__)
#define RETURNFILE_X86_SEARCHES 1
#endif

namespace returnfile {

// The first LF, CR or Ctrl-Z in [begin, end), or `end`; or, for the NUL searches, the first NUL.
using LineEndSearch = const char* (*)(const char* begin, const char* end);

const char* findLineEndByWords(const char* begin, const char* end);
const char* findNulByWords(const char* begin, const char* end);
#ifdef RETURNFILE_X86_SEARCHES
// Only where the processor has SSE2 (every x86-64 one) and AVX2; see lineEndSearches().
const char* findLineEndSse2(const char* begin, const char* end);
const char* findLineEndAvx2(const char* begin, const char* end);
const char* findNulSse2(const char* begin, const char* end);
const char* findNulAvx2(const char* begin, const char* end);
#endif

struct NamedLineEndSearch {
    const char* name;
    LineEndSearch search;
};

// Every search this processor runs, the fastest first, with its name; the processor is asked
// once. The first is the one the line reader uses.
std::span<const NamedLineEndSearch> lineEndSearches();
std::span<const NamedLineEndSearch> nulSearches();

inline LineEndSearch bestLineEndSearch() {
    return lineEndSearches().front().search;
}
inline LineEndSearch bestNulSearch() {
    return nulSearches().front().search;
}

} // namespace returnfile
