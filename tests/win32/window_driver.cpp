// Mouse, keys and colours of the real window, without any real input device.
#include "window_driver.h"

#include "message_loop.h"

#include <algorithm>
#include <iterator>

namespace window_driver {

// Simulates user input on the form and reads back what it shows. Mouse messages are sent straight
// to a control, while keys and characters are posted to the focused window; the input helpers then
// drain the queue here, so posted work is handled before they return. Queue, focus and keyboard
// state belong to the thread, so the calls must come from the one that owns the windows.
void pump(HWND form) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is taken off the queue but not passed on, and draining continues behind
        // it.
        if (message.message != WM_QUIT) {
            win32::dispatchMessage(form, message);
        }
    }
}

// The casts keep negative coordinates intact in 16 bits: x = -10 travels as 0xFFF6 and reads back
// as -10 when taken as signed.
void releaseAt(HWND form, HWND control, int x, int y) {
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(control, WM_LBUTTONUP, 0,
                   MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)),
                              static_cast<WORD>(static_cast<SHORT>(y))));
    pump(form);
}

void click(HWND form, HWND control, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(control, WM_LBUTTONUP, 0, at);
    pump(form);
}

void key(HWND form, WPARAM virtualKey, std::initializer_list<BYTE> held) {
    // Posted keys leave the keyboard state alone: the modifiers are set in it for as long as
    // the key is handled.
    BYTE before[256] = {};
    ::GetKeyboardState(before);
    BYTE state[256] = {};
    std::copy(std::begin(before), std::end(before), std::begin(state));
    for (const BYTE modifier : held) {
        // The high bit marks a key as down.
        state[modifier] = 0x80;
    }
    ::SetKeyboardState(state);
    const HWND focus = ::GetFocus();
    const UINT scanCode = ::MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    // F10 comes as a system key, as the keyboard sends it.
    const bool system = virtualKey == VK_F10;
    ::PostMessageW(focus, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey,
                   1 | (static_cast<LPARAM>(scanCode) << 16));
    ::PostMessageW(focus, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
                   1 | (static_cast<LPARAM>(scanCode) << 16) | (LPARAM{3} << 30));
    pump(form);
    ::SetKeyboardState(before);
}

void type(HWND form, std::wstring_view text) {
    for (const wchar_t c : text) {
        ::PostMessageW(::GetFocus(), WM_CHAR, c, 1);
        // Draining after each character lets a focus change it causes decide where the next one
        // goes.
        pump(form);
    }
}

COLORREF textColour(HWND form, HWND control) {
    // The memory context starts with a marker colour, so RGB(1, 2, 3) comes back if the form sets
    // none.
    const HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SendMessageW(form, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(control));
    const COLORREF colour = ::GetTextColor(dc);
    ::DeleteDC(dc);
    return colour;
}

RECT placeInForm(HWND form, HWND control) {
    // The rectangle is mapped as two points, from screen to client coordinates.
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace window_driver
