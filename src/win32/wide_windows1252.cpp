// Wide text to and from the listing's code page, by the shared Windows-1252 table.
#include "wide_windows1252.h"

#include "common/windows1252.h"

namespace win32 {

std::wstring fromWindows1252(std::string_view bytes) {
    return std::wstring(wide(common::fromWindows1252(bytes)));
}

std::string toWindows1252(std::wstring_view text) {
    return common::toWindows1252(utf16(text));
}

} // namespace win32
