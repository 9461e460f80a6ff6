// The listing: the ordered text lines a return file is listed into.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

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

    // Room for a line of at most `size` bytes, for the caller to write the line into and then
    // add it with appendWritten(); what is written there stays as it is until the next call on
    // the listing. A listing that keeps its lines in a buffer of its own gives room in that
    // buffer, so that a row is formatted where it stays; by default the room is a buffer
    // apart and the line goes through append().
    virtual char* lineSpace(std::size_t size);
    // Adds as the last line the first `size` bytes of the room the last lineSpace() gave.
    virtual void appendWritten(std::size_t size);

  private:
    std::vector<char> room_;
};

inline char* Listing::lineSpace(std::size_t size) {
    if (room_.size() < size) {
        room_.resize(size);
    }
    return room_.data();
}

inline void Listing::appendWritten(std::size_t size) {
    append({room_.data(), size});
}

} // namespace returnfile
