// Amounts as a fixed-point count of ten-thousandths: conversion from text, sums, formatting.
#pragma once

#include "regional_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace returnfile {

// An amount of money in ten-thousandths of the currency unit.
using Amount = std::int64_t;
inline constexpr Amount kAmountScale = 10000;

// Converts `text` into ten-thousandths, exactly from its decimal digits; digits past the
// fourth decimal round to the nearest count, a tie to the even one.
// Accepted: blanks (0x20) around; an optional "+" or "-"; digits, optionally
// `decimalSeparator` and more digits (at least one digit or the separator must stand);
// optionally "E" or "e", an optional sign and at least one digit. So " ,  " converts to 0.
// Throws EConvertError quoting `text` for any other form, EInvalidOp when the value lies
// outside the range of Amount.
Amount parseAmount(std::string_view text, char decimalSeparator);

// a + b; throws EInvalidOp when the sum lies outside the range of Amount.
Amount addAmounts(Amount a, Amount b);

// `amount` in units as the pattern "#,##0.00" writes it: whole digits grouped by threes with
// the thousands separator, the decimal separator, two decimals rounded half away from zero,
// and a leading "-" when the shown value is below zero.
std::string formatAmount(Amount amount, const RegionalSettings& settings);

} // namespace returnfile
