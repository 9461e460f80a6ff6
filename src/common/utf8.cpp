// A plain UTF-8 decoder: names are short, so it goes a byte at a time.
#include "utf8.h"

#include <cstdint>

namespace common {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the sequence at `at`, and its length in `length`; false when the bytes
// there are no valid sequence.
bool decode(std::string_view bytes, std::size_t at, char32_t& point, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    char32_t least = 0;
    if (lead < 0x80) {
        point = lead;
        length = 1;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        least = 0x10000;
    } else {
        return false;
    }
    if (bytes.size() - at < length) {
        return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(bytes[at + k]);
        if (!continuation(byte)) {
            return false;
        }
        point = (point << 6) | (byte & 0x3Fu);
    }
    return point >= least && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
}

} // namespace

std::u16string fromUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t point = 0;
        std::size_t length = 0;
        if (!decode(bytes, at, point, length)) {
            text += kReplacement;
            ++at;
            continue;
        }
        if (point < 0x10000) {
            text += static_cast<char16_t>(point);
        } else {
            point -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (point >> 10));
            text += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        }
        at += length;
    }
    return text;
}

} // namespace common
