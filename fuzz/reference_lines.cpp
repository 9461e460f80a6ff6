// The line model, over the whole file at once.
#include "reference_lines.h"

namespace fuzz_reference {

// Walks the bytes once with one index that all lines share, so each line starts where the one
// before stopped; referenceLines shortens the texts of that same walk. Empty input still gives one
// empty line, and "a\n" gives one line, not two.
ReferenceRead referenceRead(std::string_view bytes) {
    constexpr char kCtrlZ = '\x1A';
    ReferenceRead read;
    std::size_t at = 0;
    bool dataEnded = false;
    do {
        ReferenceLine line;
        int ctrlZs = 0;
        for (; at < bytes.size(); ++at) {
            const char byte = bytes[at];
            if (byte == '\n') {
                ++at;
                break;
            }
            // The count rises inside the test, so the first Ctrl-Z falls through to the next
            // branch; after "ab" it sets column 3.
            if (byte == kCtrlZ && ++ctrlZs == 2) {
                ++at;
                dataEnded = true;
                line.endedData = true;
                break;
            }
            if (byte == kCtrlZ) {
                line.ctrlZColumn = line.text.size() + 1;
            } else if (byte != '\r' && ctrlZs != 0) {
                line.skippedText = true;
            } else if (byte != '\r') {
                line.text += byte;
                if (byte == '\0' && line.nulColumn == 0) {
                    line.nulColumn = line.text.size();
                }
            }
        }
        read.lines.push_back(std::move(line));
    } while (!dataEnded && at < bytes.size() && bytes[at] != kCtrlZ);
    // Here `at` may rest on the Ctrl-Z that stopped the loop, or at the size, where nothing is
    // found.
    read.textAfterEnd =
        bytes.find_first_not_of(std::string_view("\x1A\r\n", 3), at) != std::string_view::npos;
    return read;
}

std::vector<std::string> referenceLines(std::string_view bytes) {
    constexpr std::size_t kKept = 301;
    std::vector<std::string> lines;
    for (const ReferenceLine& line : referenceRead(bytes).lines) {
        lines.push_back(line.text.substr(0, kKept));
    }
    return lines;
}

} // namespace fuzz_reference
