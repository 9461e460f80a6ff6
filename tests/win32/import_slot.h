// Pointing this executable's import of a system function elsewhere, for the tests that must
// see or change what the program's own calls of it do.
#pragma once

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

// The executable's import address slot that holds `function` of `library`.
inline std::uintptr_t* importSlot(const wchar_t* library, const char* function) {
    const auto address =
        reinterpret_cast<std::uintptr_t>(::GetProcAddress(::GetModuleHandleW(library), function));
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         address != 0 && entry->Name != 0; ++entry) {
        for (auto* slot = reinterpret_cast<std::uintptr_t*>(base + entry->FirstThunk); *slot != 0;
             ++slot) {
            if (*slot == address) {
                return slot;
            }
        }
    }
    throw std::runtime_error(std::string("this executable does not import ") + function);
}

// Writes `function` into `slot`.
inline void pointImport(std::uintptr_t* slot, std::uintptr_t function) {
    DWORD protection = 0;
    if (!::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
        throw std::runtime_error("an import slot cannot be written");
    }
    *slot = function;
    ::VirtualProtect(slot, sizeof *slot, protection, &protection);
}
