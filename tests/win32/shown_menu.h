// A context menu as it was shown: each item's text, "-" for a separator, and "(off)" after a
// greyed one. Read from the open menu by a timer the menu's own loop runs, which closes it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace shown_menu {

inline std::vector<std::wstring>& items() {
    static std::vector<std::wstring> read;
    return read;
}

inline void CALLBACK readOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND popup = ::FindWindowW(L"#32768", nullptr);
    if (popup == nullptr) {
        return;
    }
    ::KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int k = 0; k < ::GetMenuItemCount(menu); ++k) {
        wchar_t label[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(k), label, 64, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION);
        items().push_back((state & MF_SEPARATOR)
                              ? L"-"
                              : std::wstring(label) + ((state & MF_GRAYED) ? L" (off)" : L""));
    }
    ::EndMenu();
}

// The menu `open` shows, once `pump` has run the messages it takes.
inline std::vector<std::wstring> after(const std::function<void()>& open,
                                       const std::function<void()>& pump) {
    items().clear();
    ::SetTimer(nullptr, 0, 50, readOpenMenu);
    open();
    pump();
    return items();
}

} // namespace shown_menu
