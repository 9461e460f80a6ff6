// Bytes held in memory as the source of a line reader, handed out in pieces as a pipe or a
// slow disk might: for the tests and the fuzz targets.
#pragma once

#include "returnfile/byte_source.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace returnfile {

// Each read takes at most nextPiece() bytes. The bytes must outlive the source.
class PieceSource : public ByteSource {
  public:
    explicit PieceSource(std::string_view bytes, std::size_t piece = std::size_t{1} << 20)
        : bytes_(bytes)
        , piece_(piece) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, nextPiece(), bytes_.size() - offset_});
        if (n > 0) {
            std::memcpy(buffer, bytes_.data() + offset_, n);
        }
        offset_ += n;
        return n;
    }

  protected:
    virtual std::size_t nextPiece() { return piece_; }

  private:
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t offset_ = 0;
};

} // namespace returnfile
