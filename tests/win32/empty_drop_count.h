// An empty drop counted as Windows counts it, for the tests of a drop that names no file.
#pragma once

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "import_slot.h"

#include <cstdint>

// While one lives, DragQueryFileW called by code linked into this executable counts no file
// in a wide block whose list is empty, as Windows does; wine 8 counts one there. Every other
// call is made as it stands. One at a time.
class EmptyDropCount {
  public:
    EmptyDropCount()
        : slot_(importSlot(L"shell32.dll", "DragQueryFileW")) {
        real() = reinterpret_cast<decltype(&::DragQueryFileW)>(
            reinterpret_cast<void (*)()>(reinterpret_cast<FARPROC>(*slot_)));
        pointImport(slot_, reinterpret_cast<std::uintptr_t>(&query));
    }
    ~EmptyDropCount() { pointImport(slot_, reinterpret_cast<std::uintptr_t>(real())); }
    EmptyDropCount(const EmptyDropCount&) = delete;
    EmptyDropCount& operator=(const EmptyDropCount&) = delete;

  private:
    static decltype(&::DragQueryFileW)& real() {
        static decltype(&::DragQueryFileW) function = nullptr;
        return function;
    }
    static UINT WINAPI query(HDROP drop, UINT file, LPWSTR name, UINT length) {
        if (file == 0xFFFFFFFF) {
            const auto* block = static_cast<const DROPFILES*>(::GlobalLock(drop));
            const bool empty = block != nullptr && block->fWide &&
                               *reinterpret_cast<const wchar_t*>(
                                   reinterpret_cast<const BYTE*>(block) + block->pFiles) == L'\0';
            ::GlobalUnlock(drop);
            if (empty) {
                return 0;
            }
        }
        return real()(drop, file, name, length);
    }

    std::uintptr_t* slot_;
};
