// The Windows half of the end-to-end drop run, acting on the retorno.exe that shows Form1:
//   drop_files inject LIBRARY   loads LIBRARY (drop_poster) into that process, which drops
//                               files on the window from inside it, as the shell does;
//   drop_files text             prints Edit1's text, a line end, then the memo's text (UTF-8);
//   drop_files note             waits for the message box Form1 shows, prints its caption, a
//                               line end and its text, and closes it with OK;
//   drop_files close            closes the window.
// A drop's HGLOBAL is the receiving process's own: no other process can make one for it.
#include "drop_poster_loaded.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int failure(const char* what) {
    std::fprintf(stderr, "drop_files: %s (error %lu)\n", what,
                 static_cast<unsigned long>(::GetLastError()));
    return 1;
}

void print(const std::wstring& text) {
    std::string bytes;
    if (!text.empty()) {
        const int size = ::WideCharToMultiByte(
            CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<std::size_t>(size));
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                              size, nullptr, nullptr);
    }
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
                &written, nullptr);
}

std::wstring textOf(HWND window) {
    const auto length = static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXT,
                                                        static_cast<WPARAM>(text.size()),
                                                        reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// A handle closed on every way out.
class Handle {
  public:
    explicit Handle(HANDLE handle)
        : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// Memory in another process, let go on every way out unless that process may still use it.
class RemoteMemory {
  public:
    RemoteMemory(HANDLE process, std::size_t bytes)
        : process_(process)
        , address_(::VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE,
                                    PAGE_READWRITE)) {}
    ~RemoteMemory() {
        if (address_ != nullptr && !inUse_) {
            ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;
    void* get() const { return address_; }
    // A thread of the process that reads it has not been seen to end: freeing it could
    // pull it from under that thread.
    void leaveInUse() { inUse_ = true; }

  private:
    HANDLE process_;
    void* address_;
    bool inUse_ = false;
};

int inject(HWND form, const wchar_t* library) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(form, &processId);
    const Handle process(
        ::OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                          PROCESS_VM_WRITE | PROCESS_VM_READ,
                      FALSE, processId));
    if (process.get() == nullptr) {
        return failure("OpenProcess");
    }
    // LoadLibraryW's result is a 64-bit HMODULE, of which the thread's exit code keeps only the
    // low half: a module loaded at a multiple of 4 GiB would read as a failure. The library
    // says it loaded through this event instead, which it sets before LoadLibraryW returns.
    const Handle loaded(
        ::CreateEventW(nullptr, TRUE, FALSE, dropPosterLoadedEvent(processId).c_str()));
    if (loaded.get() == nullptr || !::ResetEvent(loaded.get())) {
        return failure("CreateEventW");
    }
    const std::size_t bytes = (std::wcslen(library) + 1) * sizeof(wchar_t);
    RemoteMemory name(process.get(), bytes);
    if (name.get() == nullptr ||
        !::WriteProcessMemory(process.get(), name.get(), library, bytes, nullptr)) {
        return failure("writing the library's name into the process");
    }
    // kernel32 lies at the same address in every process of a session.
    const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    const Handle thread(
        ::CreateRemoteThread(process.get(), nullptr, 0, loadLibrary, name.get(), 0, nullptr));
    if (thread.get() == nullptr) {
        return failure("CreateRemoteThread");
    }
    if (::WaitForSingleObject(thread.get(), 10000) != WAIT_OBJECT_0) {
        name.leaveInUse();
        std::fprintf(stderr, "drop_files: the process did not finish loading %ls\n", library);
        return 1;
    }
    if (::WaitForSingleObject(loaded.get(), 0) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "drop_files: the process did not load %ls\n", library);
        return 1;
    }
    return 0;
}

struct BoxSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK findBox(HWND hwnd, LPARAM l) {
    auto* search = reinterpret_cast<BoxSearch*>(l);
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    if (std::wstring(className) == L"#32770" && ::GetWindow(hwnd, GW_OWNER) == search->owner &&
        ::IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findBoxText(HWND hwnd, LPARAM l) {
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    const std::wstring text = textOf(hwnd);
    if (std::wstring(className) == L"Static" && !text.empty()) {
        *reinterpret_cast<std::wstring*>(l) = text;
        return FALSE;
    }
    return TRUE;
}

int note(HWND form) {
    BoxSearch search{form, nullptr};
    for (int k = 0; k < 100 && search.found == nullptr; ++k) {
        ::EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            ::Sleep(100);
        }
    }
    if (search.found == nullptr) {
        std::fprintf(stderr, "drop_files: no message box over the window\n");
        return 1;
    }
    std::wstring text;
    ::EnumChildWindows(search.found, findBoxText, reinterpret_cast<LPARAM>(&text));
    print(textOf(search.found) + L"\n" + text);
    ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    for (int k = 0; k < 100 && ::IsWindow(search.found); ++k) {
        ::Sleep(50);
    }
    return ::IsWindow(search.found) ? failure("the message box stayed") : 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    HWND form = nullptr;
    for (int k = 0; k < 100 && form == nullptr; ++k) {
        form = ::FindWindowW(L"TForm1", L"Form1");
        if (form == nullptr) {
            ::Sleep(100);
        }
    }
    if (form == nullptr) {
        std::fprintf(stderr, "drop_files: no window Form1\n");
        return 1;
    }
    if (command == L"inject" && argc == 3) {
        return inject(form, argv[2]);
    }
    if (command == L"text") {
        print(textOf(::GetDlgItem(form, 100)) + L"\n" + textOf(::GetDlgItem(form, 101)));
        return 0;
    }
    if (command == L"note") {
        return note(form);
    }
    if (command == L"close") {
        ::PostMessageW(form, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr, "usage: drop_files inject LIBRARY | text | note | close\n");
    return 2;
}
