// Regional separators in the listing's code page.
#include "separators.h"

#include "windows1252.h"

namespace common {

namespace {

// The space characters of Unicode that locales use between digit groups.
bool isSpaceLike(char16_t c) {
    return c == 0x2007 || c == 0x2008 || c == 0x2009 || c == 0x202F || c == 0x205F || c == 0x3000 ||
           (c >= 0x2000 && c <= 0x200A);
}

} // namespace

std::string separatorBytes(std::u16string_view separator) {
    std::string bytes;
    bytes.reserve(separator.size());
    for (const char16_t c : separator) {
        char byte = '?';
        if (windows1252Byte(c, byte)) {
            bytes += byte;
        } else {
            bytes += isSpaceLike(c) ? '\xA0' : '?';
        }
    }
    return bytes;
}

} // namespace common
