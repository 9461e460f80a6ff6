// The ANSI code page of the listing (Windows-1252), between bytes and UTF-16, without any
// toolkit: both windows and the command-line lister use this one table.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The character of `byte`. Every byte maps to one character; the five bytes the code page
// leaves undefined map to the C1 controls of the same value, so that decoding and encoding
// again gives back every byte.
char16_t windows1252Char(unsigned char byte);

// The byte of `c`, or none (false) when the code page lacks it.
bool windows1252Byte(char16_t c, char& byte);

std::u16string fromWindows1252(std::string_view bytes);

// Writes the bytes of `text` at `out`, which has room for one byte per character, and gives
// the end of what it wrote; a character the code page lacks becomes "?".
char* putWindows1252(std::u16string_view text, char* out);

// Appends the bytes of `text` to `out`; a character the code page lacks becomes "?".
void appendWindows1252(std::u16string_view text, std::string& out);
std::string toWindows1252(std::u16string_view text);

} // namespace common
