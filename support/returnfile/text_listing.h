// A listing kept in memory as its text: every line followed by CR LF.
#pragma once

#include "returnfile/listing.h"

#include <string>
#include <vector>

namespace returnfile {

// Keeps the text in blocks of about a megabyte, so that a listing of millions of lines costs
// its own bytes and one block of slack, never a doubling copy of the whole.
class TextListing final : public Listing {
  public:
    void append(std::string_view line) override;
    std::size_t count() const override { return count_; }
    // Throws std::logic_error when the listing is empty.
    void removeLast() override;

    // The listing's text in successive pieces, each whole lines with their CR LF.
    const std::vector<std::string>& blocks() const { return blocks_; }
    // The size of the whole text in bytes.
    std::size_t size() const;
    // The whole text joined.
    std::string text() const;

  private:
    std::vector<std::string> blocks_;
    std::size_t count_ = 0;
};

} // namespace returnfile
