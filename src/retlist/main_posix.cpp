// retlist's entry on POSIX systems: names are the command line's bytes as they stand.
#include "common/separators.h"
#include "retlist.h"

#include <new>

int main(int argc, char** argv) try {
    // The listing keeps a buffer of its own on a page boundary: stdio's would copy every
    // piece once more and hand the system the rest at an odd address.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    return retlist::run(arguments, common::systemRegionalSettings(), stdout, stderr);
} catch (const std::bad_alloc&) {
    return retlist::reportOutOfMemory(stderr);
}
