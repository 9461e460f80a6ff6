// Windows-1252 by table: it differs from Latin-1 only in 0x80-0x9F.
#include "windows1252.h"

#include <array>

namespace common {

namespace {

// Characters of the bytes 0x80-0x9F; an undefined byte keeps its own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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

void appendWindows1252(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* next = out.data() + start;
    for (const char16_t c : text) {
        char byte = '?';
        if (c < 0x80) {
            byte = static_cast<char>(c); // the common case, without the table
        } else if (!windows1252Byte(c, byte)) {
            byte = '?';
        }
        *next++ = byte;
    }
}

std::string toWindows1252(std::u16string_view text) {
    std::string bytes;
    appendWindows1252(text, bytes);
    return bytes;
}

} // namespace common
