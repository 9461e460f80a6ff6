// Driving the real Form1 as the user does, in the test's own thread: mouse messages sent to
// the controls, keys posted and handed through the program's own message loop step.
#pragma once

#include "Unit1.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace window_driver {

// Hands every message waiting in this thread's queue through the program's loop step.
void pump(HWND form);

// A left click at (x, y) of `control`'s client area: press and release.
void click(HWND form, HWND control, int x, int y);
// A left-button press inside `control` and its release at (x, y), which may lie outside.
void releaseAt(HWND form, HWND control, int x, int y);
// A key pressed and released in whatever has the focus, with the modifier keys `held` (such
// as VK_CONTROL and VK_SHIFT) down meanwhile.
void key(HWND form, WPARAM virtualKey, std::initializer_list<BYTE> held = {});
// Characters typed into whatever has the focus.
void type(HWND form, std::wstring_view text);

// The text colour the window gives `control` to paint with.
COLORREF textColour(HWND form, HWND control);

// The control's place in the form's client area.
RECT placeInForm(HWND form, HWND control);

} // namespace window_driver
