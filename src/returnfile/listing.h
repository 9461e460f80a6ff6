// The listing: the ordered text lines a return file is listed into.
#pragma once

#include <cstddef>
#include <string_view>

namespace returnfile {

// Whatever stands behind the listing (the window's memo, a text buffer, an output stream)
// takes lines through this interface. Lines are handed without a line end and never hold a
// CR or LF byte.
class Listing {
  public:
    virtual ~Listing() = default;

    // Adds `line` after the last line.
    virtual void append(std::string_view line) = 0;
    // How many lines the listing holds.
    virtual std::size_t count() const = 0;
    // Drops the last line; the listing must not be empty.
    virtual void removeLast() = 0;
};

} // namespace returnfile
