// UTF-8 bytes, as POSIX systems' file names hold them, to the UTF-16 the code page takes.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The characters of `bytes`, read as UTF-8; one outside the Basic Multilingual Plane becomes
// its two surrogates, as a UTF-16 system holds it. A byte that starts no valid sequence (a
// stray continuation byte, a sequence cut short, overlong, a surrogate, past U+10FFFF) becomes
// one U+FFFD, and reading goes on with the next byte.
std::u16string fromUtf8(std::string_view bytes);

} // namespace common
