// The message loop of the program, and the one step of it that tests run too.
#pragma once

#include <windows.h>

namespace win32 {

// Hands `message` on as Form1 (`form`) wants it: Tab, Shift+Tab and Enter work as in a dialog,
// while Esc does nothing (a multi-line edit in a dialog-style loop would post WM_CLOSE for it
// and so destroy the window and its listing).
void dispatchMessage(HWND form, MSG& message);

// Runs until the program's window is closed; gives the exit code WM_QUIT carries.
int runMessageLoop(HWND form);

} // namespace win32
