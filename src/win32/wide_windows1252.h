// The window's wide text and the listing's code page.
#pragma once

#include "common/wide_text_windows.h"

#include <string>
#include <string_view>

namespace win32 {

using common::utf16;
using common::wide;

// The text of a failure (bytes of the listing's code page) as the window shows it.
std::wstring fromWindows1252(std::string_view bytes);
// Wide text in the listing's code page; a character the code page lacks becomes "?".
std::string toWindows1252(std::wstring_view text);

} // namespace win32
