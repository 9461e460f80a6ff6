// Fuzz target: the line reader fed in pieces of every size against the plain line model: its
// lines, and, read again as the completeness check reads, what it tells of each line and of the
// bytes past the end. The first two bytes pick the reader's buffer size and the size of the
// pieces the source hands out; every input is also read with a buffer that takes it whole, in
// one piece. Every line-end search the build has, and each that also stops at a NUL, not only
// the ones the reader uses, is checked against a plain scan from each of the first alignments.
#include "reference_lines.h"

#include "returnfile/line_end_search.h"
#include "returnfile/line_reader.h"
#include "returnfile/piece_source.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using returnfile::PieceSource;

[[noreturn]] void mismatch(std::size_t bufferSize, std::size_t piece, const char* what) {
    std::fprintf(stderr, "buffer %zu, pieces of %zu: %s\n", bufferSize, piece, what);
    std::abort();
}

void check(std::string_view bytes, std::size_t bufferSize, std::size_t piece,
           const std::vector<std::string>& expected) {
    PieceSource source(bytes, piece);
    returnfile::LineReader reader(source, bufferSize);
    std::vector<std::string> lines{std::string(reader.readLine())};
    while (reader.hasMoreData()) {
        lines.emplace_back(reader.readLine());
    }
    if (lines != expected) {
        mismatch(bufferSize, piece, "lines differ from the model's");
    }
    // Past the end of the data: empty lines, and still no more data.
    if (!reader.readLine().empty() || reader.hasMoreData()) {
        mismatch(bufferSize, piece, "text after the end of the data");
    }
}

// Read with more columns kept and NULs looked for, as the completeness check reads.
void checkFacts(std::string_view bytes, std::size_t bufferSize, std::size_t piece,
                const fuzz_reference::ReferenceRead& expected) {
    constexpr std::size_t kKept = 400;
    PieceSource source(bytes, piece);
    returnfile::LineReader reader(source, bufferSize, {.keptColumns = kKept, .findNul = true});
    std::size_t index = 0;
    for (bool more = true; more; more = reader.hasMoreData(), ++index) {
        const std::string_view text = reader.readLine();
        if (index == expected.lines.size()) {
            mismatch(bufferSize, piece, "more lines than the model's");
        }
        const fuzz_reference::ReferenceLine& line = expected.lines[index];
        const returnfile::LineReader::LineFacts& facts = reader.facts();
        if (text != std::string_view(line.text).substr(0, kKept) ||
            facts.length != line.text.size() || facts.ctrlZColumn != line.ctrlZColumn ||
            facts.skippedText != line.skippedText || facts.nulColumn != line.nulColumn ||
            facts.endedData != line.endedData) {
            mismatch(bufferSize, piece, "a line or its facts differ from the model's");
        }
    }
    if (index != expected.lines.size()) {
        mismatch(bufferSize, piece, "fewer lines than the model's");
    }
    if (reader.textFollowsTheEnd() != expected.textAfterEnd) {
        mismatch(bufferSize, piece, "text after the end differs from the model's");
    }
}

void checkSearches(std::string_view bytes) {
    const char* end = bytes.data() + bytes.size();
    for (std::size_t start = 0; start < std::min<std::size_t>(bytes.size(), 16); ++start) {
        const char* begin = bytes.data() + start;
        const char* lineEnd =
            std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r' || c == '\x1A'; });
        const char* lineEndOrNul = std::min(lineEnd, std::find(begin, end, '\0'));
        for (const auto& [searches, expected] :
             {std::pair{returnfile::lineEndSearches(), lineEnd},
              std::pair{returnfile::lineEndOrNulSearches(), lineEndOrNul}}) {
            for (const auto& [name, search] : searches) {
                if (search(begin, end) != expected) {
                    std::fprintf(stderr, "search %s from %zu\n", name, start);
                    std::abort();
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t bufferSize = std::size_t{data[0]} + 1;
    const std::size_t piece = std::size_t{data[1]} + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::vector<std::string> expected = fuzz_reference::referenceLines(bytes);
    check(bytes, bufferSize, piece, expected);
    // A buffer that takes the whole file at once: the reader's usual case.
    check(bytes, bytes.size() + 1, bytes.size() + 1, expected);
    const fuzz_reference::ReferenceRead read = fuzz_reference::referenceRead(bytes);
    checkFacts(bytes, bufferSize, piece, read);
    checkFacts(bytes, bytes.size() + 1, bytes.size() + 1, read);
    checkSearches(bytes);
    return 0;
}
