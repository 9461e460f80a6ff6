// A block of bytes for reading and writing files, on a boundary the system copies from fast.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace returnfile {

// Where every large I/O buffer starts: a page. The kernel's copy into or out of a buffer that
// starts a few bytes past a 32-byte boundary runs several times slower on some processors, and
// the allocator alone puts a large block 16 bytes past a page.
inline constexpr std::size_t kIoBufferAlignment = 4096;

// `size` bytes (at least one), not zeroed, starting at a multiple of kIoBufferAlignment.
// Throws std::bad_alloc as new does.
class IoBuffer {
  public:
    explicit IoBuffer(std::size_t size)
        : size_(size == 0 ? 1 : size)
        , bytes_(
              static_cast<char*>(::operator new[](size_, std::align_val_t{kIoBufferAlignment}))) {}

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    char& operator[](std::size_t index) { return bytes_[index]; }
    char operator[](std::size_t index) const { return bytes_[index]; }

  private:
    struct Release {
        void operator()(char* bytes) const {
            ::operator delete[](bytes, std::align_val_t{kIoBufferAlignment});
        }
    };

    std::size_t size_;
    std::unique_ptr<char[], Release> bytes_;
};

} // namespace returnfile
