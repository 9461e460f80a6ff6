// The user's regional separators on Windows, from the user's own locale settings.
#include "separators.h"
#include "wide_text_windows.h"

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
    return separatorBytes(utf16(std::wstring_view(text, static_cast<std::size_t>(length - 1))));
}

} // namespace

returnfile::RegionalSettings systemRegionalSettings() {
    const returnfile::RegionalSettings brazil;
    return {userSeparator(LOCALE_SDECIMAL, brazil.decimalSeparator.c_str()),
            userSeparator(LOCALE_STHOUSAND, brazil.thousandsSeparator.c_str())};
}

} // namespace common
