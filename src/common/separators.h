// The user's regional separators as the core wants them: bytes of the listing's code page.
#pragma once

#include "returnfile/regional_settings.h"

#include <string>
#include <string_view>

namespace common {

// `separator` (as the system gives it, in UTF-16) in Windows-1252 bytes. A space-like
// separator the code page lacks, such as the narrow no-break space of French settings,
// becomes the no-break space 0xA0; any other missing character becomes "?".
std::string separatorBytes(std::u16string_view separator);

// The decimal and thousands separators of the user's regional settings. Each platform has
// its own way of asking (the C library's locale on POSIX systems, the user's locale on
// Windows).
returnfile::RegionalSettings systemRegionalSettings();

} // namespace common
