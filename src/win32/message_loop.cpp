// The dialog-style message loop of Form1.
#include "message_loop.h"

namespace win32 {

// Pulls messages from the calling thread's queue until GetMessageW gives 0 for WM_QUIT or -1 for
// an error, and offers each one to IsDialogMessageW before the usual translating and dispatching.
void dispatchMessage(HWND form, MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        return;
    }
    if (form != nullptr && ::IsDialogMessageW(form, &message)) {
        return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

int runMessageLoop(HWND form) {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        dispatchMessage(form, message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace win32
