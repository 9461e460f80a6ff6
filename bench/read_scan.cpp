// The floor under retlist's time: a file read into a page-aligned buffer and scanned with the
// line reader's search for line ends, nothing listed. The retlist benchmark times retlist
// against it. Prints the number of line-end bytes (LF, CR, Ctrl-Z), so that the scan is used.
// Usage: read_scan FILE
#include "returnfile/errors.h"
#include "returnfile/input_file.h"
#include "returnfile/io_buffer.h"
#include "returnfile/line_end_search.h"
#include "returnfile/line_reader.h"

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: read_scan FILE\n", stderr);
        return 2;
    }
    try {
        returnfile::InputFile file(argv[1]);
        returnfile::IoBuffer buffer(returnfile::LineReader::kDefaultBufferSize);
        const returnfile::LineEndSearch search = returnfile::bestLineEndSearch();
        std::uint64_t stops = 0;
        while (const std::size_t got = file.read(buffer.data(), buffer.size())) {
            const char* end = buffer.data() + got;
            for (const char* p = search(buffer.data(), end); p != end; p = search(p + 1, end)) {
                ++stops;
            }
        }
        std::printf("%llu\n", static_cast<unsigned long long>(stops));
    } catch (const returnfile::Error& failure) {
        std::fprintf(stderr, "read_scan: %s\n", failure.message().c_str());
        return 1;
    }
    return 0;
}
