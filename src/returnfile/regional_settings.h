// The separators of the user's regional settings, as bytes of the listing's code page.
#pragma once

#include <string>

namespace returnfile {

// Handed in by the front end, which reads them from the user's locale; the core never reads
// a locale itself. Defaults are those of Brazil.
struct RegionalSettings {
    std::string decimalSeparator = ",";
    std::string thousandsSeparator = ".";
};

} // namespace returnfile
