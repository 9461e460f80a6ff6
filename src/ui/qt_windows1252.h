// The listing's code page (Windows-1252) to and from Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

// Every byte maps to one character and back (see common/windows1252.h).
QString fromWindows1252(std::string_view bytes);

// Characters the code page lacks become "?".
std::string toWindows1252(QStringView text);

} // namespace ui
