// retlist's work, the same on every platform: the command line in, the listing out.
#pragma once

#include "returnfile/regional_settings.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace retlist {

inline constexpr int kFailed = 1;
inline constexpr int kWrongUsage = 2;

// Runs retlist on `arguments` (the command line after the program's name, as the system
// gives it): lists each file to `out` as the window saves it, in order, and stops at the
// first failure, whose text goes to `err` after what was listed so far. Gives the exit
// status: 0, kFailed or kWrongUsage (with a usage line on `err`).
int run(const std::vector<std::filesystem::path>& arguments,
        const returnfile::RegionalSettings& settings, std::FILE* out, std::FILE* err);

} // namespace retlist
