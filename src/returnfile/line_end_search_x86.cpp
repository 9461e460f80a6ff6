// The line-end and NUL searches over SSE2 and AVX2 registers. Each function is compiled for its
// own instruction set whatever the build's: the program itself targets the oldest processor it
// runs on, and these are called only where lineEndSearches() found the instructions.
#include "line_end_search.h"

#ifdef RETURNFILE_X86_SEARCHES

#include <bit>
#include <immintrin.h>

namespace returnfile {

namespace {

constexpr char kCtrlZ = '\x1A';

const char* lineEndInBytes(const char* begin, const char* end) {
    while (begin != end && *begin != '\n' && *begin != '\r' && *begin != kCtrlZ) {
        ++begin;
    }
    return begin;
}

const char* nulInBytes(const char* begin, const char* end) {
    while (begin != end && *begin != '\0') {
        ++begin;
    }
    return begin;
}

} // namespace

__attribute__((target("sse2"))) const char* findLineEndSse2(const char* begin, const char* end) {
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
    return lineEndInBytes(begin, end);
}

__attribute__((target("sse2"))) const char* findNulSse2(const char* begin, const char* end) {
    const __m128i zero = _mm_setzero_si128();
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        if (const auto mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) {
            return begin + std::countr_zero(mask);
        }
    }
    return nulInBytes(begin, end);
}

// Lines are some 400 bytes long: 32 at a time, and the rest of a range shorter than that by
// the 16-byte search.
__attribute__((target("avx2"))) const char* findLineEndAvx2(const char* begin, const char* end) {
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
    for (; end - begin >= 32; begin += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(begin));
        const __m256i hits = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, lf), _mm256_cmpeq_epi8(bytes, cr)),
            _mm256_cmpeq_epi8(bytes, ctrlZ));
        if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits))) {
            return begin + std::countr_zero(mask);
        }
    }
    return findLineEndSse2(begin, end);
}

__attribute__((target("avx2"))) const char* findNulAvx2(const char* begin, const char* end) {
    const __m256i zero = _mm256_setzero_si256();
    for (; end - begin >= 32; begin += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(begin));
        if (const auto mask =
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, zero)))) {
            return begin + std::countr_zero(mask);
        }
    }
    return findNulSse2(begin, end);
}

} // namespace returnfile

#endif
