// The ANSI code page the return files come from (Windows-1252), to and from Qt's Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

// Every byte maps to one character; the five bytes the code page leaves undefined map to the
// C1 controls of the same value, so that decoding and encoding again gives back every byte.
QString fromWindows1252(std::string_view bytes);

// Characters the code page lacks become "?".
std::string toWindows1252(QStringView text);

} // namespace ui
