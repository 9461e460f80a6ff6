// A plain model of how the listing splits a return file into lines, for the fuzz targets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz_reference {

// The lines the listing reads from the bytes of a file, each cut to its first 301 bytes: the
// first line read unasked, then one line for as long as a byte is left and it is not a
// Ctrl-Z. LF ends a line; CR is dropped wherever it stands; a Ctrl-Z ends the line's text,
// and a second one before its LF ends the data.
std::vector<std::string> referenceLines(std::string_view bytes);

} // namespace fuzz_reference
