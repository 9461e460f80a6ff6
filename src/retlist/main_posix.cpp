// retlist's entry on POSIX systems: names are the command line's bytes as they stand.
#include "common/separators.h"
#include "retlist.h"

int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> arguments(argv + 1, argv + argc);
    return retlist::run(arguments, common::systemRegionalSettings(), stdout, stderr);
}
