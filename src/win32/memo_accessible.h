// The memo as accessibility clients see it: an editable text whose value is the memo's text
// and whose name is its label.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace win32 {

// A new accessible object for the memo window `memo`, holding one reference that the caller
// owns; null when out of memory. It reads and writes the memo through its window messages,
// so it may outlive the window: it then answers that it is gone.
IAccessible* newMemoAccessible(HWND memo);

} // namespace win32
