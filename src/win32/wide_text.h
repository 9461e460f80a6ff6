// Between the window system's wide strings and the shared rules' UTF-16 strings: on Windows
// both are the same 16-bit units, so a view of one is a view of the other.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::u16string_view utf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline std::wstring_view wide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// The text of a failure (bytes of the listing's code page) as the window shows it.
std::wstring fromCodePage(std::string_view bytes);
// Wide text in the listing's code page; a character the code page lacks becomes "?".
std::string toCodePage(std::wstring_view text);

} // namespace win32
