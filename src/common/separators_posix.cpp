// The user's regional separators on Linux and other POSIX systems, from the C library's
// locale named by LC_ALL, LC_NUMERIC or LANG, as every other program of the desktop reads
// them. Where that locale is not installed, the C locale's separators hold, as they do for
// those programs.
#include "separators.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>

namespace common {

namespace {

// The locale that numbers follow, by the environment's order of precedence.
const char* numericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name != nullptr && *name != '\0') {
            return name;
        }
    }
    return "C";
}

// `bytes`, in the character set of `locale`, as UTF-16; a character the locale cannot decode
// stands as "?".
std::u16string decoded(const char* bytes, locale_t locale) {
    const locale_t previous = ::uselocale(locale);
    std::u16string text;
    std::mbstate_t state{};
    const char* end = bytes + std::char_traits<char>::length(bytes);
    while (bytes < end) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, bytes, static_cast<std::size_t>(end - bytes), &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            text += u'?';
            state = {};
            ++bytes;
            continue;
        }
        // Separators lie in the Basic Multilingual Plane; anything beyond has no byte anyway.
        text += static_cast<unsigned long>(c) <= 0xFFFF ? static_cast<char16_t>(c) : u'?';
        bytes += used == 0 ? 1 : used;
    }
    ::uselocale(previous);
    return text;
}

} // namespace

returnfile::RegionalSettings systemRegionalSettings() {
    // The character set travels with the numbers' own locale: its separators are written in it.
    locale_t locale = ::newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, numericLocaleName(), nullptr);
    if (locale == nullptr) {
        locale = ::newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "C", nullptr);
    }
    returnfile::RegionalSettings settings{
        separatorBytes(decoded(::nl_langinfo_l(RADIXCHAR, locale), locale)),
        separatorBytes(decoded(::nl_langinfo_l(THOUSEP, locale), locale))};
    ::freelocale(locale);
    return settings;
}

} // namespace common
