// The two line-end searches and the two NUL searches. One pass for the three bytes of a line
// end: three memchr calls cost three passes.
#include "line_end_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace returnfile {

namespace {

constexpr char kCtrlZ = '\x1A';

const char* findByBytes(const char* begin, const char* end) {
    while (begin != end && *begin != '\n' && *begin != '\r' && *begin != kCtrlZ) {
        ++begin;
    }
    return begin;
}

// A word holds one of the bytes when XOR with that byte repeated gives a zero byte. The test may
// also flag a word whose zero byte is only a borrow's doing, so the bytes of a flagged word are
// looked at one by one.
using Word = std::uint64_t;
constexpr Word kOnes = ~Word{0} / 0xFF;
constexpr Word kHighs = kOnes * 0x80;
constexpr Word hasZeroByte(Word word) {
    return (word - kOnes) & ~word & kHighs;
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
    return findByBytes(begin, end);
}

#ifdef __SSE2__
const char* findLineEndSse2(const char* begin, const char* end) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                         _mm_cmpeq_epi8(bytes, ctrlZ));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) {
            return begin + std::countr_zero(mask);
        }
    }
    return findByBytes(begin, end);
}
#endif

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

#ifdef __SSE2__
const char* findNulSse2(const char* begin, const char* end) {
    const __m128i zero = _mm_setzero_si128();
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        if (const auto mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) {
            return begin + std::countr_zero(mask);
        }
    }
    while (begin != end && *begin != '\0') {
        ++begin;
    }
    return begin;
}
#endif

std::span<const NamedLineEndSearch> lineEndSearches() {
    static constexpr NamedLineEndSearch searches[] = {
#ifdef __SSE2__
        {"sse2", findLineEndSse2},
#endif
        {"words", findLineEndByWords},
    };
    return searches;
}

std::span<const NamedLineEndSearch> nulSearches() {
    static constexpr NamedLineEndSearch searches[] = {
#ifdef __SSE2__
        {"sse2", findNulSse2},
#endif
        {"words", findNulByWords},
    };
    return searches;
}

} // namespace returnfile
