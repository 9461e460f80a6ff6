// One record line of a return file cut into the four texts the listing shows.
#pragma once

#include <string>
#include <string_view>

namespace returnfile {

// How many leading bytes of a line the row reads; the rest of a line is never looked at.
inline constexpr std::size_t kColumnsRead = 301;

// The display fields of one return file line. Every field is at most 13 bytes, so on the
// usual standard libraries a row lives without heap allocation.
struct ReturnRow {
    std::string nNumero; // bank's number of the bill, columns 71-81
    std::string dtPg;    // payment date "dd/mm/20yy", columns 111-116
    std::string valor;   // amount paid "whole,cents", columns 255-264 and 265-266
    std::string credito; // credit date "dd/mm/20yy", columns 296-301
};

// Cuts `line` (one line of bytes without its line end) into its row. Pieces beyond the end
// of the line are short or empty, nothing is trimmed or checked; never fails.
ReturnRow makeReturnRow(std::string_view line);

// Appends the row text "nNumero | dtPg | valor | credito" to `out`.
void appendRowText(const ReturnRow& row, std::string& out);

// The row text of `row` (see appendRowText).
std::string rowText(const ReturnRow& row);

} // namespace returnfile
