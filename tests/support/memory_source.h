// Bytes held in memory as the source of a line reader, for the tests.
#pragma once

#include "returnfile/byte_source.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace testing_support {

// Hands out its bytes in pieces of at most `piece` bytes, as a pipe might.
class MemorySource : public returnfile::ByteSource {
  public:
    explicit MemorySource(std::string bytes, std::size_t piece = std::size_t{1} << 20)
        : bytes_(std::move(bytes))
        , piece_(piece) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, bytes_.size() - offset_});
        std::memcpy(buffer, bytes_.data() + offset_, n);
        offset_ += n;
        return n;
    }

  private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t offset_ = 0;
};

} // namespace testing_support
