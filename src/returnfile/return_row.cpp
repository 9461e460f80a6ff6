// Fixed columns of a return file line (400-column bank layout).
#include "return_row.h"

namespace returnfile {

namespace {

// The piece from 1-based column `column`, `length` bytes long, cut short at the line's end.
std::string_view piece(std::string_view line, std::size_t column, std::size_t length) {
    const std::size_t start = column - 1;
    if (start >= line.size()) {
        return {};
    }
    return line.substr(start, length);
}

// "dd/mm/20yy" from the two-byte day, month and year starting at `column`. The century is
// always "20": the bank's two-digit years have no window.
std::string date(std::string_view line, std::size_t column) {
    std::string text;
    text.reserve(10);
    text.append(piece(line, column, 2));
    text += '/';
    text.append(piece(line, column + 2, 2));
    text += "/20";
    text.append(piece(line, column + 4, 2));
    return text;
}

} // namespace

ReturnRow makeReturnRow(std::string_view line) {
    ReturnRow row;
    row.nNumero = piece(line, 71, 11);
    row.dtPg = date(line, 111);
    // Column 254 belongs to the amount field of the layout but is not read: ten whole digits.
    row.valor.reserve(13);
    row.valor.append(piece(line, 255, 10));
    row.valor += ',';
    row.valor.append(piece(line, 265, 2));
    row.credito = date(line, 296);
    return row;
}

void appendRowText(const ReturnRow& row, std::string& out) {
    out.append(row.nNumero);
    out.append(" | ");
    out.append(row.dtPg);
    out.append(" | ");
    out.append(row.valor);
    out.append(" | ");
    out.append(row.credito);
}

std::string rowText(const ReturnRow& row) {
    std::string text;
    appendRowText(row, text);
    return text;
}

} // namespace returnfile
