// Bytes a test owns as the source of a line reader.
#pragma once

#include "returnfile/piece_source.h"

#include <cstddef>
#include <string>
#include <utility>

namespace testing_support {

// A PieceSource that keeps its bytes, so that a test may hand it a temporary.
class MemorySource final : public returnfile::ByteSource {
  public:
    explicit MemorySource(std::string bytes, std::size_t piece = std::size_t{1} << 20)
        : bytes_(std::move(bytes))
        , pieces_(bytes_, piece) {}
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;
    std::size_t read(char* buffer, std::size_t size) override { return pieces_.read(buffer, size); }

  private:
    std::string bytes_;
    returnfile::PieceSource pieces_;
};

} // namespace testing_support
