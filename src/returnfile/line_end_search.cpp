// The two line-end searches. One pass for the three bytes: three memchr calls cost three
// passes, and some C libraries (Windows' msvcrt) scan a byte at a time.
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

} // namespace

const char* findLineEndByWords(const char* begin, const char* end) {
    // A word holds one of the bytes when XOR with that byte repeated gives a zero byte. The
    // test may also flag a word whose zero byte is only a borrow's doing, so the bytes of a
    // flagged word are looked at one by one.
    using Word = std::uint64_t;
    constexpr Word kOnes = ~Word{0} / 0xFF;
    constexpr Word kHighs = kOnes * 0x80;
    const auto hasZeroByte = [](Word word) { return (word - kOnes) & ~word & kHighs; };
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

std::span<const NamedLineEndSearch> lineEndSearches() {
    static constexpr NamedLineEndSearch searches[] = {
#ifdef __SSE2__
        {"sse2", findLineEndSse2},
#endif
        {"words", findLineEndByWords},
    };
    return searches;
}

} // namespace returnfile
