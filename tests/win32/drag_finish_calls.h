// The calls of DragFinish this program makes, recorded while the form handles a drop.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

// While one lives, each DragFinish made by code linked into this executable is recorded, then
// made. A handle the form has let go may be handed out again at once, so asking the memory
// whether it is still there proves nothing: the executable's import of the function is pointed
// here instead. One at a time.
class DragFinishCalls {
  public:
    DragFinishCalls()
        : slot_(importSlot()) {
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

    // The executable's import address slot that holds shell32's DragFinish.
    static std::uintptr_t* importSlot() {
        const auto dragFinish = reinterpret_cast<std::uintptr_t>(
            ::GetProcAddress(::GetModuleHandleW(L"shell32.dll"), "DragFinish"));
        auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
        const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
            base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
                 base + imports.VirtualAddress);
             dragFinish != 0 && library->Name != 0; ++library) {
            for (auto* slot = reinterpret_cast<std::uintptr_t*>(base + library->FirstThunk);
                 *slot != 0; ++slot) {
                if (*slot == dragFinish) {
                    return slot;
                }
            }
        }
        throw std::runtime_error("this executable does not import DragFinish");
    }

    void point(std::uintptr_t function) {
        DWORD protection = 0;
        if (!::VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection)) {
            throw std::runtime_error("the import of DragFinish cannot be written");
        }
        *slot_ = function;
        ::VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    }

    std::uintptr_t* slot_;
};
