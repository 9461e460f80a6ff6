// Running the retlist program as a user would: its arguments, its regional settings, and what
// it writes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace retlist_test {

struct RunResult {
    int status;
    std::string out;
    std::string err; // line ends as "\n", whatever the platform's console writes
};

// The regional settings a run is made under.
enum class Region {
    Brazil,  // decimals ",", thousands "."
    English, // decimals ".", thousands ","
    French,  // decimals ",", thousands a narrow no-break space
};

// Runs retlist with `arguments`, each handed over as one argument with no shell in between,
// under the regional settings of `region`. Its standard output goes to `output` when given,
// else into RunResult::out.
RunResult runRetlist(const std::vector<std::filesystem::path>& arguments, Region region,
                     const std::filesystem::path& output = {});

#ifndef _WIN32
// As runRetlist, with the program's address space limited to `bytes` (RLIMIT_AS, as
// `ulimit -v` sets it).
RunResult runRetlistWithin(std::size_t bytes, const std::vector<std::filesystem::path>& arguments,
                           Region region);
#endif

} // namespace retlist_test
