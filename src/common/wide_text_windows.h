// Between Windows' wide strings and the shared rules' UTF-16 strings: on Windows both are the
// same 16-bit units, so a view of one is a view of the other. For Windows builds only.
#pragma once

#include <string_view>

namespace common {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16 on Windows only");

inline std::u16string_view utf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline std::wstring_view wide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

} // namespace common
