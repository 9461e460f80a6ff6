// The window tests' entry: GoogleTest, with one hidden window alive for the whole run, since
// wine's desktop process ends with the last window and starting it again costs seconds.
#include <gtest/gtest.h>

#include <windows.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const HWND keeper = ::CreateWindowExW(0, L"STATIC", L"keeper", WS_POPUP, 0, 0, 1, 1, nullptr,
                                          nullptr, ::GetModuleHandleW(nullptr), nullptr);
    const int result = RUN_ALL_TESTS();
    ::DestroyWindow(keeper);
    return result;
}
