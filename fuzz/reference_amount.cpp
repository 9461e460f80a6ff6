// The amount model: the grammar checked byte by byte, the value computed on decimal strings.
#include "reference_amount.h"

#include <algorithm>
#include <string>

namespace fuzz_reference {

namespace {

// Reads an amount in two stages: one left-to-right scan splits the trimmed text into sign, digits
// and exponent, then string arithmetic scales those digits to ten-thousandths. The scan must use
// up the whole body, so a stray byte anywhere makes the text not a number. The digits become a
// machine integer only after their magnitude, compared as text, is known to fit the signed 64-bit
// range.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal string `digits` plus one.
std::string plusOne(std::string digits) {
    // The carry runs from the right: "199" becomes "200", while "999" turns to zeros and needs the
    // extra leading digit.
    for (auto k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return digits;
        }
        digits[k] = '0';
    }
    return "1" + digits;
}

// Whether the decimal string `digits` (no leading zeros) is at most `limit`.
bool atMost(const std::string& digits, const std::string& limit) {
    // Without leading zeros the longer string is the larger number; at equal lengths, text order
    // is numeric order.
    return digits.size() != limit.size() ? digits.size() < limit.size() : digits <= limit;
}

} // namespace

AmountOutcome referenceAmount(std::string_view text, char separator) {
    const AmountOutcome notANumber{AmountOutcome::Kind::NotANumber, 0};
    const AmountOutcome outOfRange{AmountOutcome::Kind::OutOfRange, 0};

    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return notANumber;
    }
    const std::string_view body = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::size_t i = 0;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
        negative = body[i] == '-';
        ++i;
    }
    std::string whole;
    while (i < body.size() && isDigit(body[i])) {
        whole += body[i++];
    }
    bool hasSeparator = false;
    std::string decimals;
    if (i < body.size() && body[i] == separator) {
        hasSeparator = true;
        ++i;
        while (i < body.size() && isDigit(body[i])) {
            decimals += body[i++];
        }
    }
    if (whole.empty() && !hasSeparator) {
        return notANumber;
    }
    // The exponent, capped where any larger one gives the same result.
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'E' || body[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            negativeExponent = body[i] == '-';
            ++i;
        }
        if (i == body.size() || !isDigit(body[i])) {
            return notANumber;
        }
        while (i < body.size() && isDigit(body[i])) {
            // Capping after each digit keeps the next multiplication by ten within range, however
            // long the exponent is.
            exponent = std::min(exponent * 10 + (body[i++] - '0'), 1'000'000'000'000LL);
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != body.size()) {
        return notANumber;
    }

    // value * 10^4 = digits * 10^shift
    std::string digits = whole + decimals;
    // All zeros, or a separator alone, leave nothing here, so "0E99" is zero and not out of range.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return {AmountOutcome::Kind::Value, 0};
    }
    // For "1,5" with a comma separator, digits is "15" and shift is 0 - 1 + 4 = 3, giving 15000.
    const long long shift = exponent - static_cast<long long>(decimals.size()) + 4;
    std::string magnitude;
    if (shift >= 0) {
        // Both limits have 19 digits, so a longer result cannot fit; stopping here also avoids
        // appending a huge run of zeros.
        if (static_cast<long long>(digits.size()) + shift > 20) {
            return outOfRange;
        }
        magnitude = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const auto dropped = static_cast<std::size_t>(-shift);
        if (dropped > digits.size()) {
            return {AmountOutcome::Kind::Value, 0}; // below a tenth of a count
        }
        const std::string kept = digits.substr(0, digits.size() - dropped);
        const std::string rest = digits.substr(digits.size() - dropped);
        magnitude = kept.empty() ? "0" : kept;
        // A tie goes to the even neighbour: 0.00015 keeps "1", drops "5" and becomes 2, while
        // 0.00025 stays 2.
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                       std::string::npos);
        const bool half = rest[0] == '5' && !aboveHalf;
        const bool odd = (magnitude.back() - '0') % 2 == 1;
        if (aboveHalf || (half && odd)) {
            magnitude = plusOne(magnitude);
        }
        magnitude.erase(0, std::min(magnitude.find_first_not_of('0'), magnitude.size() - 1));
    }
    if (!atMost(magnitude, negative ? "9223372036854775808" : "9223372036854775807")) {
        return outOfRange;
    }
    // The count can be 2^63 for a negative amount, which only the unsigned type holds, so the
    // negation is done there too.
    const unsigned long long count = std::stoull(magnitude);
    return {AmountOutcome::Kind::Value,
            negative ? static_cast<std::int64_t>(0ULL - count) : static_cast<std::int64_t>(count)};
}

} // namespace fuzz_reference
