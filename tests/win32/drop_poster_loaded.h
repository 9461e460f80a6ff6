// The named event by which drop_poster, loaded into a process, tells drop_files it loaded.
#pragma once

#include <windows.h>

#include <string>

// One per receiving process: drop_files makes it before the load, drop_poster sets it.
inline std::wstring dropPosterLoadedEvent(DWORD processId) {
    return L"Local\\retorno-drop-poster-loaded-" + std::to_wstring(processId);
}
