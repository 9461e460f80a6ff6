// Fuzz target: the completeness check of `retlist --check` over a file fed whole and fed in
// pieces of 1 to 255 bytes, as a pipe or a slow disk may hand it out: the two reports must be
// the same bytes, and the same count of lines. The first byte seeds the sizes of the pieces;
// the rest is the file.
#include "returnfile/check_report.h"
#include "returnfile/completeness_check.h"
#include "returnfile/piece_source.h"
#include "returnfile/text_listing.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Hands out its bytes in pieces whose sizes follow from `seed`, each 1 to 255 bytes, or all
// at once when `seed` is 0.
class SeededPieces final : public returnfile::PieceSource {
  public:
    SeededPieces(std::string_view bytes, std::uint32_t seed)
        : PieceSource(bytes, bytes.size())
        , state_(seed) {}

  private:
    std::size_t nextPiece() override {
        if (state_ == 0) {
            return PieceSource::nextPiece();
        }
        // xorshift32: cheap, and every size of 1 to 255 comes up.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % 255 + 1;
    }

    std::uint32_t state_;
};

struct Checked {
    std::string report;
    std::uint64_t lines;
};

Checked checked(std::string_view bytes, std::uint32_t seed) {
    SeededPieces source(bytes, seed);
    returnfile::TextListing out;
    returnfile::CheckReport report(out, "f.ret");
    const std::uint64_t lines = returnfile::CheckReturnFile(source, report);
    report.finish(lines);
    return {out.text(), lines};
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
