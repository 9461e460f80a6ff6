// The user's regional separators on Linux, from Qt's system locale (LC_ALL, LC_NUMERIC or
// LANG), which needs no generated C library locales.
#include "common/separators.h"

#include <QLocale>

namespace common {

namespace {

std::string separatorOf(const QString& separator) {
    return separatorBytes(std::u16string_view(reinterpret_cast<const char16_t*>(separator.utf16()),
                                              static_cast<std::size_t>(separator.size())));
}

} // namespace

returnfile::RegionalSettings systemRegionalSettings() {
    const QLocale locale = QLocale::system();
    return {separatorOf(locale.decimalPoint()), separatorOf(locale.groupSeparator())};
}

} // namespace common
