// The work the listing benchmarks time: a plain line split as the baseline, a listing that
// keeps nothing, and the completeness check's findings counted.
#pragma once

#include "returnfile/completeness_check.h"
#include "returnfile/input_file.h"
#include "returnfile/line_reader.h"
#include "returnfile/listing.h"
#include "returnfile/regional_settings.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

namespace bench {

inline const returnfile::RegionalSettings kBrazil{",", "."};

// Lines of the file, counted the plain way, with the reader's buffer size: the baseline.
inline std::int64_t countLines(const std::filesystem::path& file) {
    returnfile::InputFile input(file);
    const std::size_t size = returnfile::LineReader::kDefaultBufferSize;
    const auto buffer = std::make_unique<char[]>(size);
    std::int64_t lines = 0;
    while (const std::size_t got = input.read(buffer.get(), size)) {
        const char* p = buffer.get();
        const char* end = p + got;
        while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lines;
            p = static_cast<const char*>(lf) + 1;
        }
    }
    return lines;
}

// Counts lines and drops them: the listing's work without keeping its text.
class DiscardingListing final : public returnfile::Listing {
  public:
    void append(std::string_view line) override {
        ++count_;
        bytes_ += line.size();
    }
    std::size_t count() const override { return count_; }
    void removeLast() override { --count_; }
    std::size_t bytes() const { return bytes_; }

  private:
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
};

// Counts the findings of a completeness check: the check's work without its report.
class CountingFindings final : public returnfile::FindingSink {
  public:
    void found(const returnfile::Finding&) override { ++count_; }
    std::size_t count() const { return count_; }

  private:
    std::size_t count_ = 0;
};

} // namespace bench
