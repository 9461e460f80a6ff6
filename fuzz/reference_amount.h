// A slow, plain model of how an amount's text converts, for the fuzz targets to hold the
// core's fast conversion against.
#pragma once

#include <cstdint>
#include <string_view>

namespace fuzz_reference {

struct AmountOutcome {
    enum class Kind { Value, NotANumber, OutOfRange };
    Kind kind = Kind::Value;
    std::int64_t value = 0; // ten-thousandths, for Kind::Value
};

// `text` converted into ten-thousandths by the reading rules, with decimal digits held as
// text: blanks (0x20) around, an optional sign, digits with `separator` (at least one digit
// or the separator), an optional exponent; beyond that range, OutOfRange; any other form,
// NotANumber. Rounds half to even.
AmountOutcome referenceAmount(std::string_view text, char separator);

} // namespace fuzz_reference
