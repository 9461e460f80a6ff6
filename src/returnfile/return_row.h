// One record line of a return file cut into the four texts the listing shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace returnfile {

// How many leading bytes of a line the row reads; the rest of a line is never looked at.
inline constexpr std::size_t kColumnsRead = 301;

// The longest row text: 11 + 3 + 10 + 3 + 13 + 3 + 10 bytes.
inline constexpr std::size_t kMaxRowText = 53;

// The display fields of one return file line.
struct ReturnRow {
    std::string nNumero; // bank's number of the bill, columns 71-81
    std::string dtPg;    // payment date "dd/mm/20yy", columns 111-116
    std::string valor;   // amount paid "whole,cents", columns 255-264 and 265-266
    std::string credito; // credit date "dd/mm/20yy", columns 296-301
};

// The row text of a line, composed in place without allocating: the text and views of
// its four fields into it.
class RowText {
  public:
    // Cuts `line` (one line of bytes without its line end). Pieces beyond the end of the line
    // are short or empty, nothing is trimmed or checked; never fails.
    explicit RowText(std::string_view line);
    RowText(const RowText&) = delete;
    RowText& operator=(const RowText&) = delete;

    // "nNumero | dtPg | valor | credito"
    std::string_view text() const { return {buffer_, size_}; }
    std::string_view nNumero() const { return nNumero_; }
    std::string_view dtPg() const { return dtPg_; }
    std::string_view valor() const { return valor_; }
    std::string_view credito() const { return credito_; }

  private:
    char buffer_[kMaxRowText];
    std::size_t size_ = 0;
    std::string_view nNumero_, dtPg_, valor_, credito_;
};

// The row of `line` as four strings (see RowText).
ReturnRow makeReturnRow(std::string_view line);

// The row text of `row`: "nNumero | dtPg | valor | credito".
std::string rowText(const ReturnRow& row);

} // namespace returnfile
