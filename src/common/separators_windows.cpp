// The user's regional separators on Windows, from the user's own locale settings.
#include "separators.h"

#include <windows.h>

namespace common {

namespace {

// One separator of the user's settings; `fallback` where the system gives none.
std::string userSeparator(LCTYPE item, const char* fallback) {
    wchar_t text[LOCALE_NAME_MAX_LENGTH] = {};
    const int length =
        ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, static_cast<int>(std::size(text)));
    if (length <= 1) {
        return fallback;
    }
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return separatorBytes(std::u16string_view(reinterpret_cast<const char16_t*>(text),
                                              static_cast<std::size_t>(length - 1)));
}

} // namespace

returnfile::RegionalSettings systemRegionalSettings() {
    const returnfile::RegionalSettings brazil;
    return {userSeparator(LOCALE_SDECIMAL, brazil.decimalSeparator.c_str()),
            userSeparator(LOCALE_STHOUSAND, brazil.thousandsSeparator.c_str())};
}

} // namespace common
