// Fuzz target: the completeness check of `retlist --check` over a file fed whole and fed in
// pieces of 1 to 255 bytes, as a pipe or a slow disk may hand it out: the two reports must be
// the same bytes, and the same count of lines. The first byte seeds the sizes of the pieces;
// the rest is the file.
#include "returnfile/byte_source.h"
#include "returnfile/check_report.h"
#include "returnfile/completeness_check.h"
#include "returnfile/listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Hands out its bytes in pieces whose sizes follow from `seed`, each 1 to 255 bytes, or all
// at once when `seed` is 0.
class PieceSource final : public returnfile::ByteSource {
  public:
    PieceSource(std::string_view bytes, std::uint32_t seed)
        : bytes_(bytes)
        , state_(seed) {}
    std::size_t read(char* buffer, std::size_t size) override {
        std::size_t piece = bytes_.size();
        if (state_ != 0) {
            // xorshift32: cheap, and every size of 1 to 255 comes up.
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            piece = state_ % 255 + 1;
        }
        const std::size_t n = std::min({size, piece, bytes_.size() - offset_});
        if (n > 0) {
            std::memcpy(buffer, bytes_.data() + offset_, n);
        }
        offset_ += n;
        return n;
    }

  private:
    std::string_view bytes_;
    std::uint32_t state_;
    std::size_t offset_ = 0;
};

class TextReport final : public returnfile::Listing {
  public:
    void append(std::string_view line) override {
        text.append(line).append("\r\n");
        ++count_;
    }
    std::size_t count() const override { return count_; }
    void removeLast() override { std::abort(); } // a report never takes a line back
    std::string text;

  private:
    std::size_t count_ = 0;
};

struct Checked {
    std::string report;
    std::uint64_t lines;
};

Checked checked(std::string_view bytes, std::uint32_t seed) {
    PieceSource source(bytes, seed);
    TextReport out;
    returnfile::CheckReport report(out, "f.ret");
    const std::uint64_t lines = returnfile::CheckReturnFile(source, report);
    report.finish(lines);
    return {out.text, lines};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // Never 0, which would hand the file out whole.
    const std::uint32_t seed = 0x9E3779B9u ^ data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Checked whole = checked(bytes, 0);
    const Checked pieces = checked(bytes, seed);
    if (pieces.report != whole.report || pieces.lines != whole.lines) {
        std::fprintf(stderr, "in pieces (seed %u):\n%s\nwhole:\n%s\n", static_cast<unsigned>(seed),
                     pieces.report.c_str(), whole.report.c_str());
        std::abort();
    }
    return 0;
}
