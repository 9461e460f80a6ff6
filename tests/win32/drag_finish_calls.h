// The calls of DragFinish this program makes, recorded while the form handles a drop.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include "import_slot.h"

#include <cstdint>
#include <vector>

// While one lives, each DragFinish made by code linked into this executable is recorded, then
// made. A handle the form has let go may be handed out again at once, so asking the memory
// whether it is still there proves nothing: the executable's import of the function is pointed
// here instead. One at a time.
class DragFinishCalls {
  public:
    DragFinishCalls()
        : slot_(importSlot(L"shell32.dll", "DragFinish")) {
        handles().clear();
        real() = reinterpret_cast<decltype(&::DragFinish)>(
            reinterpret_cast<void (*)()>(reinterpret_cast<FARPROC>(*slot_)));
        point(reinterpret_cast<std::uintptr_t>(&record));
    }
    ~DragFinishCalls() { point(reinterpret_cast<std::uintptr_t>(real())); }
    DragFinishCalls(const DragFinishCalls&) = delete;
    DragFinishCalls& operator=(const DragFinishCalls&) = delete;

    // The handles let go, in order.
    const std::vector<HDROP>& calls() const { return handles(); }

  private:
    static std::vector<HDROP>& handles() {
        static std::vector<HDROP> made;
        return made;
    }
    static decltype(&::DragFinish)& real() {
        static decltype(&::DragFinish) function = nullptr;
        return function;
    }
    static void WINAPI record(HDROP drop) {
        handles().push_back(drop);
        real()(drop);
    }

    void point(std::uintptr_t function) { pointImport(slot_, function); }

    std::uintptr_t* slot_;
};
