// A drop as the shell hands one to the window it lands on, for the tests and the drop helpers.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

// A DROPFILES block in global memory of the calling process, which must be the receiving one
// (a drop's handle means nothing in another process): the names wide, each ended by a NUL and
// the list by one more. The receiver lets it go with DragFinish. Null when no memory is left.
inline HGLOBAL dropBlock(const std::vector<std::wstring>& names) {
    std::size_t characters = 1;
    for (const std::wstring& name : names) {
        characters += name.size() + 1;
    }
    const HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    if (memory == nullptr) {
        return nullptr;
    }
    auto* block = static_cast<DROPFILES*>(::GlobalLock(memory));
    block->pFiles = sizeof(DROPFILES);
    block->pt = POINT{300, 200};
    block->fNC = FALSE;
    block->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(block) + sizeof(DROPFILES));
    for (const std::wstring& name : names) {
        text = std::copy(name.begin(), name.end(), text);
        *text++ = L'\0';
    }
    *text = L'\0';
    ::GlobalUnlock(memory);
    return memory;
}
