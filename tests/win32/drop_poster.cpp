// A library that drop_files.exe loads into a running retorno.exe to drop files on its window
// as the shell does: inside the receiving process, the names go into a DROPFILES block in
// global memory, wide, each ended by a NUL and the list by one more, and WM_DROPFILES is posted
// to Form1 with it. The names are the UTF-8 lines of the file named as this library with
// ".names" added, so that each copy of the library drops its own. It says it loaded through a
// named event and unloads itself after the drop.
#include "drop_block.h"
#include "drop_poster_loaded.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

HMODULE self = nullptr;

std::wstring fromUtf8(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

struct FormSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findForm(HWND hwnd, LPARAM l) {
    auto* search = reinterpret_cast<FormSearch*>(l);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    if (process == search->process && std::wstring(className) == L"TForm1") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI dropFiles(void*) {
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size())));
    std::ifstream in(std::filesystem::path(path + L".names"), std::ios::binary);
    std::vector<std::wstring> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            names.push_back(fromUtf8(line));
        }
    }
    FormSearch search{::GetCurrentProcessId(), nullptr};
    ::EnumWindows(findForm, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr && !names.empty()) {
        const HGLOBAL block = dropBlock(names);
        if (block != nullptr &&
            !::PostMessageW(search.found, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
            ::GlobalFree(block);
        }
    }
    ::FreeLibraryAndExitThread(self, 0);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        self = instance;
        ::DisableThreadLibraryCalls(instance);
        // Nothing that waits may run under the loader's lock: the drop is made on a thread of
        // its own once loading is over.
        const HANDLE thread = ::CreateThread(nullptr, 0, dropFiles, nullptr, 0, nullptr);
        if (thread == nullptr) {
            return FALSE;
        }
        ::CloseHandle(thread);
        if (const HANDLE loaded = ::OpenEventW(
                EVENT_MODIFY_STATE, FALSE, dropPosterLoadedEvent(::GetCurrentProcessId()).c_str())) {
            ::SetEvent(loaded);
            ::CloseHandle(loaded);
        }
    }
    return TRUE;
}
