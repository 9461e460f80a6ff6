// Regional separators from Qt's system locale.
#include "system_regional_settings.h"

#include "windows1252.h"

#include <QLocale>

namespace ui {

namespace {

std::string separatorBytes(const QString& separator) {
    std::string bytes = toWindows1252(separator);
    // The encoder writes one byte per UTF-16 unit, so index k means the same place in both
    // strings.
    for (qsizetype k = 0; k < separator.size(); ++k) {
        // U+202F encodes to '?' but is a space, so it becomes 0xA0; a real '?' stays.
        if (bytes[static_cast<std::size_t>(k)] == '?' && separator[k] != u'?' &&
            separator[k].isSpace()) {
            bytes[static_cast<std::size_t>(k)] = '\xA0';
        }
    }
    return bytes;
}

} // namespace

returnfile::RegionalSettings systemRegionalSettings() {
    const QLocale locale = QLocale::system();
    return {separatorBytes(locale.decimalPoint()), separatorBytes(locale.groupSeparator())};
}

} // namespace ui
