// The files named on retorno.exe's command line, as Explorer's "Open with" hands them over.
#pragma once

#include <string>
#include <vector>

namespace win32 {

// The file names on `commandLine` (the whole wide command line, as GetCommandLineW gives it,
// split where the shell's quoting says): every argument after the program's name, each made
// absolute against the working folder, as the file dialog gives a name. Empty arguments name
// no file and are left out; a line the system cannot split names none.
std::vector<std::wstring> commandLineFiles(const wchar_t* commandLine);

} // namespace win32
