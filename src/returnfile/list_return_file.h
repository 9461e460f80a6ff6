// Listing a whole return file: column header line, one row per record, the total.
#pragma once

#include "listing.h"
#include "regional_settings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace returnfile {

// The line above the rows; its "|" stand in the same columns as those of a row.
inline constexpr std::string_view kColumnHeaderLine =
    "  n numero  |    dt pg   |     valor     |  credito";

// The decimal separator of the amounts in a row, whatever the regional settings say.
inline constexpr char kValorDecimalSeparator = ',';

// Reads the file `fileName` and appends to `listing` (expected empty): the column header
// line, then the row of every line after the first (the header record), then removes the
// last line (normally the trailer record's row) and appends "Total: " with the sum of the
// amounts of all lines read, the trailer's included, formatted with `settings`.
// A row is appended before its amount is converted, so on a failure the listing keeps every
// row up to and including the failing line's and has no total line.
// Throws EInOutError when the file cannot be opened or read, EConvertError for an amount
// that is not a number, EInvalidOp for an amount or total out of range. The file is closed
// on every path.
void ListReturnFile(const std::filesystem::path& fileName, Listing& listing,
                    const RegionalSettings& settings);

} // namespace returnfile
