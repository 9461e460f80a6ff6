// The line model, over the whole file at once.
#include "reference_lines.h"

namespace fuzz_reference {

std::vector<std::string> referenceLines(std::string_view bytes) {
    constexpr char kCtrlZ = '\x1A';
    constexpr std::size_t kKept = 301;
    std::vector<std::string> lines;
    std::size_t at = 0;
    bool dataEnded = false;
    do {
        std::string text;
        int ctrlZs = 0;
        for (; at < bytes.size(); ++at) {
            const char byte = bytes[at];
            if (byte == '\n') {
                ++at;
                break;
            }
            if (byte == kCtrlZ && ++ctrlZs == 2) {
                ++at;
                dataEnded = true;
                break;
            }
            if (byte != '\r' && ctrlZs == 0) {
                text += byte;
            }
        }
        lines.push_back(text.substr(0, kKept));
    } while (!dataEnded && at < bytes.size() && bytes[at] != kCtrlZ);
    return lines;
}

} // namespace fuzz_reference
