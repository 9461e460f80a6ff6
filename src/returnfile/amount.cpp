// Exact decimal conversion and formatting of fixed-point amounts. No binary floating point is
// used anywhere, so an amount of a return file is added to the last ten-thousandth.
#include "amount.h"

#include "digit_groups.h"
#include "errors.h"

#include <bit>
#include <cstring>
#include <limits>

namespace returnfile {

namespace {

// Largest magnitude of an Amount: 2^63, reached only by the most negative value.
constexpr std::uint64_t kMagnitudeLimit = std::uint64_t{1} << 63;

// Exponents are capped here: any larger one overflows or rounds to zero all the same.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// q * 10 + digit, or false when that would pass kMagnitudeLimit.
bool pushDigit(std::uint64_t& q, int digit) {
    const auto d = static_cast<std::uint64_t>(digit);
    if (q > (kMagnitudeLimit - d) / 10) {
        return false;
    }
    q = q * 10 + d;
    return true;
}

// The mantissa's digits, the whole part and the decimals read as one run.
class DigitRun {
  public:
    DigitRun(std::string_view whole, std::string_view decimals)
        : whole_(whole)
        , decimals_(decimals) {}
    std::size_t size() const { return whole_.size() + decimals_.size(); }
    int operator[](std::size_t k) const {
        const char c = k < whole_.size() ? whole_[k] : decimals_[k - whole_.size()];
        return c - '0';
    }

  private:
    std::string_view whole_;
    std::string_view decimals_;
};

// The magnitude of digits[first..] * 10^shift rounded half to even, or false on overflow.
bool scaledMagnitude(const DigitRun& digits, std::size_t first, std::int64_t shift,
                     std::uint64_t& q) {
    const auto significant = static_cast<std::int64_t>(digits.size() - first);
    // Digits that stay left of the point; the rest only decide the rounding.
    const std::int64_t kept = significant + shift;
    if (kept > 19) {
        return false; // at least 10^19, beyond 2^63
    }
    q = 0;
    for (std::int64_t k = 0; k < kept; ++k) {
        const int digit = k < significant ? digits[first + static_cast<std::size_t>(k)] : 0;
        if (!pushDigit(q, digit)) {
            return false;
        }
    }
    if (kept < 0 || kept >= significant) {
        return true; // nothing dropped, or everything is below a tenth of a count
    }
    const std::size_t dropped = first + static_cast<std::size_t>(kept);
    const int firstDropped = digits[dropped];
    bool roundUp = firstDropped > 5;
    if (firstDropped == 5) {
        bool beyondHalf = false;
        for (std::size_t k = dropped + 1; k < digits.size() && !beyondHalf; ++k) {
            beyondHalf = digits[k] != 0;
        }
        roundUp = beyondHalf || (q % 2 == 1);
    }
    if (roundUp) {
        if (q == kMagnitudeLimit) {
            return false;
        }
        ++q;
    }
    return true;
}

// The eight bytes at `text` as a number when all are digits. Little-endian only: the byte first
// in memory is the lowest of the word.
bool eightDigits(const char* text, std::uint64_t& value) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    // Every byte 0x30 to 0x39: high nibble 3, and adding 6 does not carry into it.
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0;
    if (((word & kHigh) | (((word + 0x0606060606060606) & kHigh) >> 4)) != 0x3333333333333333) {
        return false;
    }
    // Pairs, then fours, then all eight digits joined by multiplying.
    word = ((word & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    value = ((word & 0x0000FFFF0000FFFF) * 42949672960001) >> 32;
    return true;
}

bool twoDigits(const char* text, std::uint64_t& value) {
    if (!isDigit(text[0]) || !isDigit(text[1])) {
        return false;
    }
    value = static_cast<std::uint64_t>((text[0] - '0') * 10 + (text[1] - '0'));
    return true;
}

// The form of every amount of a return file, ten whole digits and two decimals, read without a
// loop; false for any other text.
bool returnFileAmount(std::string_view text, char decimalSeparator, Amount& amount) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint64_t cents = 0;
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    if (text.size() != 13 || text[10] != decimalSeparator || !eightDigits(text.data(), high) ||
        !twoDigits(text.data() + 8, low) || !twoDigits(text.data() + 11, cents)) {
        return false;
    }
    amount = static_cast<Amount>(((high * 100 + low) * 100 + cents) * 100);
    return true;
}

} // namespace

Amount parseAmount(std::string_view text, char decimalSeparator) {
    if (Amount amount = 0; returnFileAmount(text, decimalSeparator, amount)) {
        return amount;
    }
    const auto invalid = [&text] { return EConvertError(std::string(text)); };

    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ') {
        ++i;
    }
    while (end > i && text[end - 1] == ' ') {
        --end;
    }

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end || !(isDigit(text[i]) || text[i] == decimalSeparator)) {
        throw invalid();
    }

    // The digits are read into `mantissa` on the way; it is only used below when there are
    // too few of them to wrap around.
    std::uint64_t mantissa = 0;
    const std::size_t wholeStart = i;
    for (; i < end && isDigit(text[i]); ++i) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    const std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::string_view decimals;
    if (i < end && text[i] == decimalSeparator) {
        const std::size_t decimalsStart = ++i;
        for (; i < end && isDigit(text[i]); ++i) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        decimals = text.substr(decimalsStart, i - decimalsStart);
    }

    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == end || !isDigit(text[i])) {
            throw invalid();
        }
        for (; i < end && isDigit(text[i]); ++i) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != end) {
        throw invalid();
    }

    // Usual case, such as every amount of a return file: few digits, at most four decimals,
    // no exponent. The count is then exact in 64 bits without any check.
    if (exponent == 0 && whole.size() <= 14 && decimals.size() <= 4) {
        std::uint64_t count = mantissa;
        for (std::size_t k = decimals.size(); k < 4; ++k) {
            count *= 10;
        }
        return negative ? -static_cast<Amount>(count) : static_cast<Amount>(count);
    }

    const DigitRun digits(whole, decimals);
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == 0) {
        ++first;
    }
    if (first == digits.size()) {
        return 0;
    }
    // Ten-thousandths: the decimal point moves four places right beyond the exponent.
    const std::int64_t shift = exponent - static_cast<std::int64_t>(decimals.size()) + 4;
    std::uint64_t magnitude = 0;
    if (!scaledMagnitude(digits, first, shift, magnitude)) {
        throw EInvalidOp();
    }
    if (negative) {
        return magnitude == kMagnitudeLimit ? std::numeric_limits<Amount>::min()
                                            : -static_cast<Amount>(magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<Amount>::max())) {
        throw EInvalidOp();
    }
    return static_cast<Amount>(magnitude);
}

Amount addAmounts(Amount a, Amount b) {
    if ((b > 0 && a > std::numeric_limits<Amount>::max() - b) ||
        (b < 0 && a < std::numeric_limits<Amount>::min() - b)) {
        throw EInvalidOp();
    }
    return a + b;
}

std::string formatAmount(Amount amount, const RegionalSettings& settings) {
    const std::uint64_t magnitude = amount < 0
                                        ? std::uint64_t{0} - static_cast<std::uint64_t>(amount)
                                        : static_cast<std::uint64_t>(amount);
    constexpr std::uint64_t kCountsPerCent = kAmountScale / 100;
    const std::uint64_t cents =
        magnitude / kCountsPerCent + (magnitude % kCountsPerCent >= kCountsPerCent / 2 ? 1 : 0);
    const std::string whole = std::to_string(cents / 100);
    const auto decimals = static_cast<unsigned>(cents % 100);

    std::string text;
    if (amount < 0 && cents != 0) {
        text += '-';
    }
    appendDigitGroups(text, whole, settings.thousandsSeparator);
    text += settings.decimalSeparator;
    text += static_cast<char>('0' + decimals / 10);
    text += static_cast<char>('0' + decimals % 10);
    return text;
}

} // namespace returnfile
