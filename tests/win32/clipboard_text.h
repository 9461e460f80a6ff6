// The clipboard's Unicode text, read and written as a program beside the memo would.
#pragma once

#include <cstring>
#include <string>

#include <windows.h>

namespace win32_test {

// The text on the clipboard; empty when there is none or it cannot be read.
inline std::wstring clipboardText(HWND owner = nullptr) {
    std::wstring held;
    if (::OpenClipboard(owner)) {
        if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
                held = chars;
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
    }
    return held;
}

// Puts `text` on the clipboard (an empty text empties it); false when the clipboard could
// not be opened or the memory not had.
inline bool putOnClipboard(const std::wstring& text, HWND owner = nullptr) {
    if (!::OpenClipboard(owner)) {
        return false;
    }
    ::EmptyClipboard();
    bool put = true;
    if (!text.empty()) {
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        void* place = memory != nullptr ? ::GlobalLock(memory) : nullptr;
        put = place != nullptr;
        if (put) {
            std::memcpy(place, text.c_str(), bytes);
            ::GlobalUnlock(memory);
            put = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!put && memory != nullptr) {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
    return put;
}

} // namespace win32_test
