// A plain model of how the listing splits a return file into lines, for the fuzz targets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_reference {

// One line as the model reads it: its whole text and what the reader tells of it besides.
struct ReferenceLine {
    std::string text;
    std::size_t ctrlZColumn = 0; // 1-based column of the Ctrl-Z that ended the text, or 0
    bool skippedText = false;    // bytes other than CR stood between that Ctrl-Z and the LF
    std::size_t nulColumn = 0;   // 1-based column of the text's first NUL, or 0
    bool endedData = false;      // a second Ctrl-Z before the LF ended the data
};

struct ReferenceRead {
    std::vector<ReferenceLine> lines;
    // Whether a byte other than Ctrl-Z, CR and LF stands past the end of the data.
    bool textAfterEnd = false;
};

// The lines the listing reads from the bytes of a file: the first line read unasked, then one
// line for as long as a byte is left and it is not a Ctrl-Z. LF ends a line; CR is dropped
// wherever it stands; a Ctrl-Z ends the line's text, and a second one before its LF ends the
// data.
ReferenceRead referenceRead(std::string_view bytes);

// The texts of those lines, each cut to its first 301 bytes, as the listing keeps them.
std::vector<std::string> referenceLines(std::string_view bytes);

} // namespace fuzz_reference
