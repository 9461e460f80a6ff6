// Between the core and the memo mmLinhas: a listing goes straight into the memo's text in
// one step, and a save writes the memo's text without a copy of it.
#pragma once

#include "returnfile/listing.h"

#include <filesystem>
#include <functional>
#include <string>

#include <windows.h>

namespace win32 {

// Replaces the text of `memo` with the lines `list` appends (the core's listing). A NUL byte,
// which no window text can hold, is shown as its control picture "␀" (saved as "?", which the
// code page lacks). When `list` throws part way, the memo shows the rows listed so far and the
// failure goes on as thrown.
void listIntoMemo(HWND memo, const std::function<void(returnfile::Listing&)>& list);

// Saves the text of `memo` to `target` by the rule every save follows.
void saveMemo(HWND memo, const std::filesystem::path& target);

// The whole text of a window, as WM_GETTEXT gives it.
std::wstring windowText(HWND window);

} // namespace win32
