// Between the core and the memo mmLinhas: a listing goes straight into the memo's text in
// one step, and a save writes the memo's text without a copy of it.
#pragma once

#include "returnfile/regional_settings.h"

#include <filesystem>
#include <string>

#include <windows.h>

namespace win32 {

// Lists the return file `fileName` into `memo`, replacing its text. A NUL byte, which no
// window text can hold, is shown as its control picture "␀" (saved as "?", which the code
// page lacks). When listing fails part way, the memo shows the rows listed so far and the
// failure is thrown on as ListReturnFile threw it.
void listIntoMemo(HWND memo, const std::filesystem::path& fileName,
                  const returnfile::RegionalSettings& settings);

// Saves the text of `memo` to `target` by the rule every save follows.
void saveMemo(HWND memo, const std::filesystem::path& target);

// The whole text of a window, as WM_GETTEXT gives it.
std::wstring windowText(HWND window);

} // namespace win32
