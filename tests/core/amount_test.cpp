// Amounts: the text forms accepted, exact rounding to ten-thousandths, range, formatting.
#include "expect_throw.h"
#include "returnfile/amount.h"
#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using returnfile::Amount;
using returnfile::parseAmount;

// An amount counts ten-thousandths, so the largest count, 9223372036854775807, is written
// 922337203685477,5807. The smallest lies one count further from zero and ends in 5808.
constexpr Amount kMax = std::numeric_limits<Amount>::max();
constexpr Amount kMin = std::numeric_limits<Amount>::min();

// Shared by the accepting and the rejecting tests. `text` is a std::string so that it can hold a
// NUL, and the rejecting test fills `expected` with 0 without reading it.
struct ParseCase {
    std::string text;
    char separator;
    Amount expected;
};

// The expected values are the decimal value times 10,000: "0000012345,67" gives 123456700. Digits
// past the fourth decimal round to the nearest count and an exact tie goes to the even one, so
// 1234.5 gives 1234 but 1235.5 gives 1236. The exponent applies before rounding, which is why
// 92233720368547758,07e-2 still reaches kMax exactly.
TEST(ParseAmount, ConvertsValidFormsExactly) {
    const ParseCase cases[] = {
        {"0000012345,67", ',', 123456700},
        {"9999999999,99", ',', 99999999999900},
        {"1234567890,12", ',', 12345678901200},
        {"0000000000,01", ',', 100},
        {"1234567890.12", '.', 12345678901200},
        {"0000000000,00", ',', 0},
        {",", ',', 0},             // the row of a line too short to hold an amount
        {"          ,  ", ',', 0}, // a blank amount field
        {"+,", ',', 0},
        {"-0,00", ',', 0},
        {"  12,5  ", ',', 125000},
        {"12,", ',', 120000},
        {",5", ',', 5000},
        {"-12,34", ',', -123400},
        {"+12,34", ',', 123400},
        {"12.34", '.', 123400},
        {"1E3", ',', 10000000},
        {"1,5e-2", ',', 150},
        {"0000000001,E9", ',', 10000000000000},
        {",E5", ',', 0},
        {"1e+2", ',', 1000000},
        {"00000000000000000000000001,0000", ',', 10000},
        {"0,12345", ',', 1234},  // 1234.5 -> tie -> even
        {"0,12355", ',', 1236},  // 1235.5 -> tie -> even
        {"0,123451", ',', 1235}, // past the tie
        {"0,12344999", ',', 1234},
        {"-0,12345", ',', -1234},
        {"-0,12355", ',', -1236},
        {"0,00005", ',', 0}, // half a count rounds to even zero
        {"0,00015", ',', 2},
        {"0,000049999", ',', 0},
        {"1e-30", ',', 0},
        {"1e-999999999999999999999", ',', 0},
        {"0e999999999999999999999", ',', 0},
        {"922337203685477,5807", ',', kMax},
        {"-922337203685477,5808", ',', kMin},
        {"92233720368547758,07e-2", ',', kMax},
        {"922337203685477,58074", ',', kMax}, // rounds down into range
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseAmount(c.text, c.separator), c.expected)
            << "text \"" << c.text << "\" with separator '" << c.separator << "'";
    }
}

// A rejected text must come back whole in the message, blanks and control bytes included. The NUL
// row gives its length, 7, because a plain literal would stop after "12" and leave a valid number.
TEST(ParseAmount, RejectsOtherFormsQuotingTheText) {
    const ParseCase cases[] = {
        {"", ',', 0},
        {"   ", ',', 0},
        {"+", ',', 0},
        {"-", ',', 0},
        {"--1,0", ',', 0},
        {"+-1,0", ',', 0},
        {"- 1,0", ',', 0},
        {"00000X1234,56", ',', 0},
        {"12 34,00", ',', 0},
        {"12,34,00", ',', 0},
        {"1,2.3", ',', 0},
        {"0000012345,67", '.', 0}, // a comma where the separator is a point
        {"12.34", ',', 0},
        {"E5", ',', 0},
        {"1E", ',', 0},
        {"1E+", ',', 0},
        {"1E5,0", ',', 0},
        {"1E5E5", ',', 0},
        {"\t1,0", ',', 0}, // only 0x20 counts as a blank
        {"1,0\r", ',', 0},
        {std::string("12\0\0,00", 7), ',', 0}, // a NUL from a damaged file, quoted whole
    };
    for (const ParseCase& c : cases) {
        EXPECT_THROW_MSG(parseAmount(c.text, c.separator), returnfile::EConvertError,
                         "'" + c.text + "' is not a valid floating point value");
    }
}

// A return file's amounts, ten digits and two decimals, are read all at once: a byte that is not
// a digit must still be found in each of their places.
TEST(ParseAmount, ReturnFileFormWithANonDigitInAnyPlaceIsRejected) {
    // Thirteen characters with the comma at index 10. The loops replace one character at a time,
    // the comma included, and no replacement equals the character it displaces, so each of the 78
    // texts is invalid.
    const std::string valid = "1234567890,12";
    for (std::size_t place = 0; place < valid.size(); ++place) {
        // '/' and ':' are the bytes just below '0' and just above '9', and 0xB0 is '0' with its
        // high bit set. They catch a digit test that is off by one at either end or that drops the
        // top bit.
        for (const char bad : {'/', ':', '\0', '\xB0', 'x', '.'}) {
            std::string text = valid;
            text[place] = bad;
            EXPECT_THROW_MSG(parseAmount(text, ','), returnfile::EConvertError,
                             "'" + text + "' is not a valid floating point value")
                << "byte " << int{bad} << " in place " << place;
        }
    }
}

// These texts are well formed but their values do not fit, so the error is EInvalidOp and not
// EConvertError. Rounding can also push a value out: 922337203685477,58075 is a tie between 5807
// and 5808, goes to the even 5808 and so passes kMax by one count.
TEST(ParseAmount, ValuesOutOfRangeAreInvalidOperations) {
    for (const char* text :
         {"922337203685477,5808", "-922337203685477,5809", "9999999999,E9", "1E15", "-1E15",
          "1E999999999999999999", "922337203685477,58075", "100000000000000000000"}) {
        EXPECT_THROW_MSG(parseAmount(text, ','), returnfile::EInvalidOp,
                         "Invalid floating point operation")
            << text;
    }
}

// Both limits are reached exactly before one more count fails. The sum of kMax and kMin is -1
// because the negative side has one value more.
TEST(AddAmounts, SumsInRangeAndFailsBeyond) {
    EXPECT_EQ(returnfile::addAmounts(kMax - 1, 1), kMax);
    EXPECT_EQ(returnfile::addAmounts(kMin + 1, -1), kMin);
    EXPECT_EQ(returnfile::addAmounts(kMax, kMin), -1);
    EXPECT_THROW(returnfile::addAmounts(kMax, 1), returnfile::EInvalidOp);
    EXPECT_THROW(returnfile::addAmounts(kMin, -1), returnfile::EInvalidOp);
}

// `settings` lists the decimal separator first and the thousands separator second. Both are
// strings, so either may be empty.
struct FormatCase {
    Amount amount;
    returnfile::RegionalSettings settings;
    std::string expected;
};

// Four decimals are cut to two, and here a half goes away from zero, unlike the ties to even in
// parsing: 50 counts are 0.005 and give 0,01, while 49 give 0,00. The sign is decided after
// rounding, so -49 loses its minus. An empty thousands separator leaves the digits ungrouped. The
// last row splits its literal so that the digits after \xA0 are not read as part of the escape.
TEST(FormatAmount, WritesThePatternWithTheRegionalSeparators) {
    const returnfile::RegionalSettings brazil{",", "."};
    const returnfile::RegionalSettings english{".", ","};
    const FormatCase cases[] = {
        {0, brazil, "0,00"},
        {12345600, brazil, "1.234,56"},
        {12345678000, brazil, "1.234.567,80"},
        {123456700, brazil, "12.345,67"},
        {123456700, english, "12,345.67"},
        {1000000, brazil, "100,00"},
        {10000000, brazil, "1.000,00"},
        {-123456700, brazil, "-12.345,67"},
        {50, brazil, "0,01"}, // half a cent rounds away from zero
        {49, brazil, "0,00"},
        {-50, brazil, "-0,01"},
        {-49, brazil, "0,00"}, // no "-0,00"
        {kMax, brazil, "922.337.203.685.477,58"},
        {kMin, brazil, "-922.337.203.685.477,58"},
        {123456700, {",", ""}, "12345,67"},
        {123456700,
         {",", "\xA0"},
         "12\xA0"
         "345,67"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(returnfile::formatAmount(c.amount, c.settings), c.expected)
            << "amount " << c.amount << " with '" << c.settings.decimalSeparator << "' and '"
            << c.settings.thousandsSeparator << "'";
    }
}

} // namespace
