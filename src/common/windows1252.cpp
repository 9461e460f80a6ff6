// Windows-1252 by table: it differs from Latin-1 only in 0x80-0x9F. ASCII, most of a listing,
// is narrowed sixteen characters at a time where the processor has SSE2.
#include "windows1252.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace common {

namespace {

// Characters of the bytes 0x80-0x9F; an undefined byte keeps its own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byteOf(char16_t c) {
    char byte = '?';
    if (c < 0x80) {
        byte = static_cast<char>(c); // the common case, without the table
    } else if (!windows1252Byte(c, byte)) {
        byte = '?';
    }
    return byte;
}

#ifdef __SSE2__
// Most saved text is ASCII, whose characters are their bytes: sixteen of them are narrowed at
// once while none is 0x80 or above. Gives how many characters it wrote, a multiple of 16.
std::size_t putAsciiBlocks(const char16_t* text, std::size_t size, char* out) {
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    std::size_t done = 0;
    for (; size - done >= 16; done += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + done));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + done + 8));
        const __m128i flagged = _mm_and_si128(_mm_or_si128(low, high), nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(flagged, _mm_setzero_si128())) != 0xFFFF) {
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(low, high));
    }
    return done;
}
#else
std::size_t putAsciiBlocks(const char16_t*, std::size_t, char*) {
    return 0;
}
#endif

} // namespace

char16_t windows1252Char(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80u] : char16_t{byte};
}

bool windows1252Byte(char16_t c, char& byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == c) {
            byte = static_cast<char>(0x80 + k);
            return true;
        }
    }
    return false;
}

std::u16string fromWindows1252(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    auto out = text.begin();
    for (const char byte : bytes) {
        *out++ = windows1252Char(static_cast<unsigned char>(byte));
    }
    return text;
}

char* putWindows1252(std::u16string_view text, char* out) {
    // Blocks of ASCII while they last; a block with another character goes a character at a
    // time, then blocks are tried again after it.
    std::size_t done = 0;
    while (done < text.size()) {
        done += putAsciiBlocks(text.data() + done, text.size() - done, out + done);
        const std::size_t slow = std::min<std::size_t>(text.size(), done + 16);
        for (; done < slow; ++done) {
            out[done] = byteOf(text[done]);
        }
    }
    return out + text.size();
}

void appendWindows1252(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    putWindows1252(text, out.data() + start);
}

std::string toWindows1252(std::u16string_view text) {
    std::string bytes;
    appendWindows1252(text, bytes);
    return bytes;
}

} // namespace common
