// One record line of a return file cut into the four texts the listing shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace returnfile {

// How many leading bytes of a line the row reads; the rest of a line is never looked at.
inline constexpr std::size_t kColumnsRead = 301;

// The longest row text: 11 + 3 + 10 + 3 + 13 + 3 + 10 bytes.
inline constexpr std::size_t kMaxRowText = 53;

// The four display fields of one return file line and its row text, composed in place
// without allocating: the listing makes one for every line it reads.
class ReturnRow {
  public:
    // Cuts `line` (one line of bytes without its line end). Pieces beyond the end of the line
    // are short or empty, nothing is trimmed or checked; never fails.
    explicit ReturnRow(std::string_view line);
    // The same, with the row's text written into `room`, which holds kMaxRowText bytes
    // and must outlive the row: the listing's own room, so that the text is not copied again.
    ReturnRow(std::string_view line, char* room);
    ReturnRow(const ReturnRow&) = delete;
    ReturnRow& operator=(const ReturnRow&) = delete;

    // The row text "nNumero | dtPg | valor | credito".
    std::string_view text() const { return text_; }
    // Bank's number of the bill, columns 71-81.
    std::string_view nNumero() const { return nNumero_; }
    // Payment date "dd/mm/20yy", columns 111-116.
    std::string_view dtPg() const { return dtPg_; }
    // Amount paid "whole,cents", columns 255-264 and 265-266.
    std::string_view valor() const { return valor_; }
    // Credit date "dd/mm/20yy", columns 296-301.
    std::string_view credito() const { return credito_; }

  private:
    char buffer_[kMaxRowText];
    std::string_view text_, nNumero_, dtPg_, valor_, credito_;
};

} // namespace returnfile
