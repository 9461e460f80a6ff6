// The separators of the user's locale, as the core wants them.
#pragma once

#include "returnfile/regional_settings.h"

namespace ui {

// Decimal and thousands separators of Qt's system locale (on Unix taken from LC_ALL,
// LC_NUMERIC or LANG), in Windows-1252 bytes. A space-like separator the code page lacks,
// such as the narrow no-break space of some locales, becomes a no-break space.
returnfile::RegionalSettings systemRegionalSettings();

} // namespace ui
