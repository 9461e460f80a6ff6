// Wall-clock timing shared by the benchmarks that do without Google Benchmark: the windows'
// benchmarks, and the listing's on platforms that lack the library.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct Figures {
    double min = 0;
    double median = 0;
    double max = 0;
};

// The seconds `step` takes once.
inline double secondsOf(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fastest, median and slowest of `seconds`, which must not be empty.
inline Figures figuresOf(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

// Runs `step` `repetitions` times (at least once) and gives its figures.
inline Figures timed(int repetitions, const std::function<void()>& step) {
    std::vector<double> seconds;
    for (int k = 0; k < std::max(repetitions, 1); ++k) {
        seconds.push_back(secondsOf(step));
    }
    return figuresOf(std::move(seconds));
}

// One row of a window benchmark: fastest and slowest time, throughput over `megabytes` and
// `records`, and the ratio to `baseline` when given.
inline void printFigures(const char* what, const Figures& figures, double megabytes, long records,
                         const Figures* baseline) {
    std::printf("  %-34s min %8.3f s  max %8.3f s  %8.1f MB/s  %11.0f records/s", what, figures.min,
                figures.max, megabytes / figures.min, static_cast<double>(records) / figures.min);
    if (baseline) {
        std::printf("  %6.1fx baseline", figures.min / baseline->min);
    }
    std::printf("\n");
}

} // namespace bench
