// retorno.exe's start-up: the common controls, the one window listing the files named on the
// command line, and its message loop until the window closes.
#include "Unit1.h"
#include "command_line.h"
#include "message_loop.h"
#include "wide_windows1252.h"
#include "win32_desktop.h"

#include <commctrl.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    try {
        win32::Win32Desktop desktop;
        win32::TForm1 Form1(desktop);
        ::ShowWindow(Form1.handle(), show);
        ::UpdateWindow(Form1.handle());
        Form1.listAtStart(win32::commandLineFiles(::GetCommandLineW()));
        return win32::runMessageLoop(Form1.handle());
    } catch (const std::exception& failure) {
        // Only the window's own creation can fail here; its handlers show their failures.
        ::MessageBoxW(nullptr, win32::fromWindows1252(failure.what()).c_str(),
                      win32::applicationTitle().c_str(), MB_OK | MB_ICONSTOP);
        return 1;
    }
}
