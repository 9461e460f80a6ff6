// retlist's entry on Windows: names from the wide command line, so that a name outside the
// ANSI code page reaches the system unchanged, and the listing's bytes on a binary stdout.
#include "common/separators.h"
#include "retlist.h"

#include <new>

#include <fcntl.h>
#include <io.h>

int wmain(int argc, wchar_t** argv) try {
    // The listing's bytes go out as they stand: no CR added before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    // The listing keeps a buffer of its own on a page boundary: stdio's would copy every
    // piece once more and hand WriteFile the rest at an odd address.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    // Read once, at start-up: the settings are not to change under a running listing.
    return retlist::run(arguments, common::systemRegionalSettings(), stdout, stderr);
} catch (const std::bad_alloc&) {
    return retlist::reportOutOfMemory(stderr);
}
