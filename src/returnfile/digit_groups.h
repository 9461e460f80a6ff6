// Digits written in groups of three, as a number is read: "1.234.567".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace returnfile {

// Appends `digits` to `out` with `separator` before each group of three counted from the end.
inline void appendDigitGroups(std::string& out, std::string_view digits,
                              std::string_view separator) {
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            out += separator;
        }
        out += digits[k];
    }
}

} // namespace returnfile
