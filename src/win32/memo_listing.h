// Between the core's listing and the memo mmLinhas: filling the memo in one step, and its text
// as the bytes a save writes.
#pragma once

#include "returnfile/regional_settings.h"
#include "returnfile/text_listing.h"

#include <filesystem>
#include <string>

#include <windows.h>

namespace win32 {

// The memo text of a listing: its Windows-1252 bytes as characters, CR LF after every line;
// a NUL byte, which no window text can hold, becomes its control picture "␀" (saved as "?",
// which the code page lacks).
std::wstring memoText(const returnfile::TextListing& listing);

// Lists the return file `fileName` into `memo`, replacing its text. The rows are gathered
// first and the memo gets them in one WM_SETTEXT, also when listing fails part way; the
// failure is then thrown on as ListReturnFile threw it.
void listIntoMemo(HWND memo, const std::filesystem::path& fileName,
                  const returnfile::RegionalSettings& settings);

// The whole text of a window, as WM_GETTEXT gives it.
std::wstring windowText(HWND window);

} // namespace win32
