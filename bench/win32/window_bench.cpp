// Speed and memory of the Win32 window with large listings: the real Form1 lists a return file
// into its memo and saves it, beside the core listing the same file into memory and a plain
// write of the same bytes, measured in the same run.
// Usage: window_bench FILE.ret...   (each file in a process of its own, so that its peak
// working set is its own; tools/bench-windows.sh makes the files and runs it under wine)
//        window_bench --long-line MB [words|digits|rows]   (one line of MB megabytes in the
// memo, of words and numbers, of digits alone or of listed rows joined without line ends: a
// key, a caret move, a wheel notch and a repaint in its middle)
#include "Unit1.h"
#include "desktop.h"
#include "memo_listing.h"
#include "message_loop.h"
#include "timing.h"

#include "common/separators.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Listings beyond this many records are timed once: under wine each run of the window takes
// minutes there.
constexpr long kRepeatedUpTo = 200000;
int repetitions = 3;

// Answers every file dialog with the one name set, and counts what the window shows.
class BenchDesktop final : public win32::Desktop {
  public:
    std::wstring next;
    int errors = 0;

    bool execute(win32::FileDialog& dialog, HWND) override {
        dialog.fileName = next;
        return true;
    }
    void showError(const std::wstring&, const std::wstring& text, HWND) override {
        ++errors;
        std::fwprintf(stderr, L"window_bench: %ls\n", text.c_str());
    }
    void showInformation(const std::wstring&, const std::wstring& text, HWND) override {
        std::fwprintf(stderr, L"window_bench: %ls\n", text.c_str());
    }
    void openFile(const std::wstring&, HWND) override {}
};

using bench::Figures;

Figures timed(const std::function<void()>& step) {
    return bench::timed(repetitions, step);
}

double peakWorkingSetMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / 1e6;
}

void pump(HWND form) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) {
            win32::dispatchMessage(form, message);
        }
    }
}

int runOne(const std::filesystem::path& input) {
    const std::filesystem::path output = input.parent_path() / L"window_bench_listagem.txt";
    const double inputMegabytes = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
    const returnfile::RegionalSettings settings = common::systemRegionalSettings();
    {
        returnfile::TextListing counted;
        returnfile::ListReturnFile(input, counted, settings);
        repetitions = static_cast<long>(counted.count()) - 2 > kRepeatedUpTo ? 1 : 3;
    }

    // Baselines: the core alone into memory, and the same bytes written with one plain call.
    std::size_t listingBytes = 0;
    long records = 0;
    const Figures coreList = timed([&] {
        returnfile::TextListing listing;
        returnfile::ListReturnFile(input, listing, settings);
        listingBytes = listing.size();
        records = static_cast<long>(listing.count()) - 2;
    });
    {
        returnfile::TextListing kept;
        returnfile::ListReturnFile(input, kept, settings);
        const Figures plainWrite = timed([&] {
            std::ofstream file(output, std::ios::binary | std::ios::trunc);
            for (const std::string& block : kept.blocks()) {
                file.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        });
        std::filesystem::remove(output);
        const double listingMegabytes = static_cast<double>(listingBytes) / 1e6;
        std::printf("%ld records (%.1f MB return file, %.1f MB listing), %d runs each\n", records,
                    inputMegabytes, listingMegabytes, repetitions);
        bench::printFigures("baseline: core into memory", coreList, inputMegabytes, records,
                            nullptr);
        bench::printFigures("baseline: plain write", plainWrite, listingMegabytes, records,
                            nullptr);
    }

    BenchDesktop desktop;
    win32::TForm1 form(desktop);
    const HWND hwnd = form.handle();
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    pump(hwnd);
    const HWND edit1 = ::GetDlgItem(hwnd, win32::kEdit1);
    const HWND memo = ::GetDlgItem(hwnd, win32::kMmLinhas);
    const HWND button2 = ::GetDlgItem(hwnd, win32::kButton2);

    desktop.next = input.wstring();
    const Figures windowList = timed([&] {
        ::SendMessageW(edit1, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 9));
        ::SendMessageW(edit1, WM_LBUTTONUP, 0, MAKELPARAM(5, 9));
        pump(hwnd);
        ::UpdateWindow(hwnd); // the memo painted with its new text
    });
    const auto memoLength = static_cast<std::size_t>(::GetWindowTextLengthW(memo));
    const auto memoLines = ::SendMessageW(memo, EM_GETLINECOUNT, 0, 0);

    desktop.next = output.wstring();
    const Figures windowSave = timed([&] { ::SendMessageW(button2, BM_CLICK, 0, 0); });
    const auto savedBytes = static_cast<std::size_t>(std::filesystem::file_size(output));
    std::filesystem::remove(output);

    const double listingMegabytes = static_cast<double>(listingBytes) / 1e6;
    bench::printFigures("window: click to memo filled", windowList, inputMegabytes, records,
                        &coreList);
    bench::printFigures("window: Salvar to file written", windowSave, listingMegabytes, records,
                        nullptr);
    std::printf("  memo %zu characters in %lld lines, saved %zu bytes (core listing %zu), "
                "errors shown %d\n",
                memoLength, static_cast<long long>(memoLines), savedBytes, listingBytes,
                desktop.errors);
    std::printf("  peak working set %.0f MB\n", peakWorkingSetMegabytes());
    const bool sound =
        desktop.errors == 0 && savedBytes == listingBytes && memoLength == listingBytes;
    return sound ? 0 : 1;
}

// One line of `megabytes` MB of text of the given kind in the memo: what a key, a caret move,
// a wheel notch and a repaint cost in its middle.
int runLongLine(long megabytes, const std::wstring& kind) {
    BenchDesktop desktop;
    win32::TForm1 form(desktop);
    const HWND hwnd = form.handle();
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    pump(hwnd);
    const HWND memo = ::GetDlgItem(hwnd, win32::kMmLinhas);
    std::wstring row =
        L"1 02 23456789000123 CNAB400 0000000012,37 000000000001234 RUA DAS FLORES 1234 ";
    if (kind == L"digits") {
        row = L"0123456789";
    } else if (kind == L"rows") {
        row = L"00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018 ";
    }
    const auto characters = static_cast<std::size_t>(megabytes) * 1000000 / 2;
    std::wstring line;
    line.reserve(characters);
    while (line.size() + row.size() <= characters) {
        line += row;
    }
    const double set = bench::secondsOf([&] {
        ::SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()));
        ::UpdateWindow(memo);
    });
    const auto middle = static_cast<WPARAM>(line.size() / 2);
    line.clear();
    line.shrink_to_fit();
    ::SetFocus(memo);
    ::SendMessageW(memo, EM_SETSEL, middle, static_cast<LPARAM>(middle));
    ::SendMessageW(memo, EM_SCROLLCARET, 0, 0);
    pump(hwnd);

    constexpr int kSteps = 10;
    const auto each = [&](const std::function<void()>& step) {
        std::vector<double> seconds;
        for (int k = 0; k < kSteps; ++k) {
            seconds.push_back(bench::secondsOf([&] {
                step();
                pump(hwnd);
                ::UpdateWindow(memo); // painted
            }));
        }
        return bench::figuresOf(seconds);
    };
    const auto press = [&](WPARAM key) {
        ::SendMessageW(memo, WM_KEYDOWN, key, 1);
        ::SendMessageW(memo, WM_KEYUP, key, 1 | (LPARAM{3} << 30)); // previous state down, released
    };
    const Figures typed = each([&] { ::SendMessageW(memo, WM_CHAR, L'a', 1); });
    const Figures right = each([&] { press(VK_RIGHT); });
    const Figures down = each([&] { press(VK_DOWN); });
    const Figures end = each([&] { press(VK_END); });
    const Figures wheel = each([&] {
        RECT box{};
        ::GetWindowRect(memo, &box);
        ::SendMessageW(memo, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                       MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    });
    const Figures repaint = each([&] { ::InvalidateRect(memo, nullptr, FALSE); });
    const Figures click = each([&] {
        ::SendMessageW(memo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 20));
        ::SendMessageW(memo, WM_LBUTTONUP, 0, MAKELPARAM(200, 20));
    });
    // At the line's end nothing after the caret moves: what a key costs beside the move.
    const auto length = static_cast<WPARAM>(::GetWindowTextLengthW(memo));
    ::SendMessageW(memo, EM_SETSEL, length, static_cast<LPARAM>(length));
    const Figures typedAtEnd = each([&] { ::SendMessageW(memo, WM_CHAR, L'a', 1); });
    const auto visualLines = ::SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    std::printf("one line of %ld MB of %ls (%zu characters, %lld visual lines), %d steps each\n",
                megabytes, kind.c_str(), static_cast<std::size_t>(::GetWindowTextLengthW(memo)),
                static_cast<long long>(visualLines), kSteps);
    const auto print = [](const char* what, const Figures& figures) {
        std::printf("  %-34s min %8.3f s  max %8.3f s\n", what, figures.min, figures.max);
    };
    std::printf("  %-34s %8.3f s\n", "window: WM_SETTEXT and painted", set);
    print("window: key typed mid-line", typed);
    print("window: key typed at the line's end", typedAtEnd);
    print("window: Right mid-line", right);
    print("window: Down mid-line", down);
    print("window: End mid-line", end);
    print("window: wheel notch", wheel);
    print("window: repaint", repaint);
    print("window: click", click);
    std::printf("  peak working set %.0f MB\n", peakWorkingSetMegabytes());
    return visualLines > 1 && desktop.errors == 0 ? 0 : 1;
}

// Runs this program again on `file` alone and waits for it.
int runInOwnProcess(const std::wstring& file) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --one \"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "window_bench: cannot run itself (error %lu)\n", ::GetLastError());
        return 1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--one") {
        return runOne(argv[2]);
    }
    if ((argc == 3 || argc == 4) && std::wstring(argv[1]) == L"--long-line") {
        return runLongLine(std::wcstol(argv[2], nullptr, 10), argc == 4 ? argv[3] : L"words");
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_bench FILE.ret...\n");
        return 2;
    }
    int status = 0;
    for (int k = 1; k < argc; ++k) {
        std::fflush(stdout);
        status |= runInOwnProcess(argv[k]);
    }
    return status;
}
