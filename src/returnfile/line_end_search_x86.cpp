// The searches over SSE2 and AVX2 registers. Each function is compiled for its own instruction
// set whatever the build's: the program itself targets the oldest processor it runs on, and
// these are called only where lineEndSearches() found the instructions.
#include "line_end_search.h"

#ifdef RETURNFILE_X86_SEARCHES

#include <bit>
#include <immintrin.h>

namespace returnfile {

namespace {

constexpr char kCtrlZ = '\x1A';

// The bytes sought, compared 16 or 32 at a time (all ones where one stands) and one by one.
struct LineEnd {
    __attribute__((target("sse2"))) static __m128i hits(__m128i bytes) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCtrlZ)));
    }
    __attribute__((target("avx2"))) static __m256i hits(__m256i bytes) {
        return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')),
                                               _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r'))),
                               _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
    }
    static bool sought(char c) { return c == '\n' || c == '\r' || c == kCtrlZ; }
};

struct LineEndOrNul {
    __attribute__((target("sse2"))) static __m128i hits(__m128i bytes) {
        return _mm_or_si128(LineEnd::hits(bytes), _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    }
    __attribute__((target("avx2"))) static __m256i hits(__m256i bytes) {
        return _mm256_or_si256(LineEnd::hits(bytes),
                               _mm256_cmpeq_epi8(bytes, _mm256_setzero_si256()));
    }
    static bool sought(char c) { return LineEnd::sought(c) || c == '\0'; }
};

template <class Sought>
__attribute__((target("sse2"))) const char* findSse2(const char* begin, const char* end) {
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(Sought::hits(bytes)))) {
            return begin + std::countr_zero(mask);
        }
    }
    while (begin != end && !Sought::sought(*begin)) {
        ++begin;
    }
    return begin;
}

// Lines are some 400 bytes long: 32 at a time, and the rest of a range shorter than that by
// the 16-byte search.
template <class Sought>
__attribute__((target("avx2"))) const char* findAvx2(const char* begin, const char* end) {
    for (; end - begin >= 32; begin += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(begin));
        if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(Sought::hits(bytes)))) {
            return begin + std::countr_zero(mask);
        }
    }
    return findSse2<Sought>(begin, end);
}

} // namespace

__attribute__((target("sse2"))) const char* findLineEndSse2(const char* begin, const char* end) {
    return findSse2<LineEnd>(begin, end);
}

__attribute__((target("avx2"))) const char* findLineEndAvx2(const char* begin, const char* end) {
    return findAvx2<LineEnd>(begin, end);
}

__attribute__((target("sse2"))) const char* findLineEndOrNulSse2(const char* begin,
                                                                 const char* end) {
    return findSse2<LineEndOrNul>(begin, end);
}

__attribute__((target("avx2"))) const char* findLineEndOrNulAvx2(const char* begin,
                                                                 const char* end) {
    return findAvx2<LineEndOrNul>(begin, end);
}

} // namespace returnfile

#endif
