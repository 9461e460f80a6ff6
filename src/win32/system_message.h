// The system's own description of an error code, as a failure text quotes it.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace win32 {

// `description` without its trailing line end, blanks and one closing full stop: the error
// display adds the full stop again, so a quoted description must not bring its own.
std::wstring withoutClosingStop(std::wstring_view description);

// FormatMessageW's text for `code` in the user's language, without its closing full stop;
// "I/O error <code>" where the system has no text for it.
std::wstring systemMessage(DWORD code);

} // namespace win32
