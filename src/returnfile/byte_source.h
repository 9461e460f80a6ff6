// Where the line reader takes its bytes from.
#pragma once

#include <cstddef>

namespace returnfile {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes of `buffer`; gives how many, 0 only at the end of the data.
    // Throws EInOutError when the data cannot be read.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

} // namespace returnfile
