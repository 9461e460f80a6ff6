// retlist's work, the same on every platform: the command line in, the listing out.
#pragma once

#include "returnfile/regional_settings.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace retlist {

inline constexpr int kFailed = 1;
inline constexpr int kWrongUsage = 2;
inline constexpr int kIncomplete = 3;

// Runs retlist on `arguments` (the command line after the program's name, as the system
// gives it): lists each file to `out` as the window saves it, or with "--check" writes the
// report of each file's completeness check instead, in order, and stops at the first failure,
// whose text goes to `err` after what was written so far; memory running out is such a
// failure. Gives the exit status: 0, kFailed, kWrongUsage (with a usage line on `err`) or,
// when a checked file has findings, kIncomplete.
int run(const std::vector<std::filesystem::path>& arguments,
        const returnfile::RegionalSettings& settings, std::FILE* out, std::FILE* err);

// For an entry that runs out of memory before run() can: writes the failure's text to `err`
// as run() does and gives kFailed.
int reportOutOfMemory(std::FILE* err);

} // namespace retlist
