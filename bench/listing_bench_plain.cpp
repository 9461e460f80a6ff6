// Speed and memory of listing a return file and of checking it for completeness, beside a plain
// read of the same file split into lines with memchr, timed with the standard clock: the build
// for platforms without Google Benchmark (the Windows programs, run under wine).
// Usage: listing_bench FILE [REPETITIONS]
#include "listing_work.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"
#include "timing.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
// psapi.h builds on the types of windows.h.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace {

double peakMegabytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    // Windows reports this peak in bytes, hence the division by 1e6, while the other branch starts
    // from kilobytes and divides by 1e3.
    return static_cast<double>(counters.PeakWorkingSetSize) / 1e6;
#else
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1e3;
#endif
}

// Timed after one run that warms the caches.
bench::Figures timed(int repetitions, const std::function<void()>& work) {
    // This run is left out of the figures, so with 5 repetitions the work runs 6 times.
    work();
    // The qualifier is needed: a plain timed would name this function again and recurse without
    // end.
    return bench::timed(repetitions, work);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: listing_bench FILE [REPETITIONS]\n"
                             "FILE: a return file, e.g. from tools/make_return_file.py\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    // Zero or a negative count becomes 1, so there is at least one time to take figures from.
    const int repetitions = argc == 3 ? std::max(1, std::stoi(argv[2])) : 5;
    std::error_code error;
    // This overload reports failure through error instead of throwing. The size it returns then is
    // meaningless, so error is checked before fileBytes is used.
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(file, error));
    if (error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.message().c_str());
        return 2;
    }
    const auto records = static_cast<double>(bench::countLines(file) - 1);
    std::printf("file: %s, %.1f MB, %.0f records after the header, %d repetitions\n", argv[1],
                fileBytes / 1e6, records, repetitions);

    // Read before the first listing, since the peak only rises and later runs would hide the
    // growth.
    const double peakBefore = peakMegabytes();
    std::size_t listingBytes = 0;
    {
        returnfile::TextListing listing;
        returnfile::ListReturnFile(file, listing, bench::kBrazil);
        // The size is copied out because the listing is freed at the end of this block. The peak
        // read afterwards still includes it.
        listingBytes = listing.size();
    }
    std::printf("memory: listing text %.1f MB; peak memory grew by %.1f MB (from %.1f MB)\n",
                static_cast<double>(listingBytes) / 1e6, peakMegabytes() - peakBefore, peakBefore);

    // Collects a result from each piece of timed work and is printed at the end, so the compiler
    // has to keep that work.
    std::int64_t sink = 0;
    const bench::Figures baseline = timed(repetitions, [&] { sink += bench::countLines(file); });
    const struct {
        const char* name;
        // Each lambda has a type of its own; std::function lets them share one field. They hold
        // references to file and sink, which outlive the array.
        std::function<void()> work;
    } listings[] = {
        {"listing, lines kept",
         [&] {
             returnfile::TextListing listing;
             returnfile::ListReturnFile(file, listing, bench::kBrazil);
             sink += static_cast<std::int64_t>(listing.count());
         }},
        {"listing, lines discarded",
         [&] {
             bench::DiscardingListing listing;
             returnfile::ListReturnFile(file, listing, bench::kBrazil);
             sink += static_cast<std::int64_t>(listing.bytes());
         }},
    };
    std::printf("baseline (read and split lines): fastest %.3f s, median %.3f s, %.0f MB/s\n",
                baseline.min, baseline.median, fileBytes / baseline.min / 1e6);
    // Set when the loop reaches the second entry of listings, so the discarding listing must stay
    // in that place. The check's ratio divides by it.
    double discarding = 0;
    for (const auto& listing : listings) {
        const bench::Figures timing = timed(repetitions, listing.work);
        // Speeds come from the fastest run: a baseline of 0.05 s and a listing of 0.2 s give 0.25
        // of the baseline's speed.
        std::printf("%s: fastest %.3f s, median %.3f s, %.0f MB/s, %.2f M records/s, "
                    "%.2f of the baseline's speed\n",
                    listing.name, timing.min, timing.median, fileBytes / timing.min / 1e6,
                    records / timing.min / 1e6, baseline.min / timing.min);
        // The check keeps nothing either: it is weighed against the listing that keeps nothing.
        if (&listing == &listings[1]) {
            discarding = timing.min;
        }
    }
    // Runs after the loop because its report needs the time kept in discarding. Both the returned
    // value and the findings go into sink.
    const bench::Figures check = timed(repetitions, [&] {
        bench::CountingFindings findings;
        sink += static_cast<std::int64_t>(returnfile::CheckReturnFile(file, findings));
        sink += static_cast<std::int64_t>(findings.count());
    });
    // The last figure compares times, not speeds: 0.3 s for the check against 0.2 s for the
    // listing prints 1.50.
    std::printf("completeness check: fastest %.3f s, median %.3f s, %.0f MB/s, %.2f times the "
                "time of the listing with lines discarded\n",
                check.min, check.median, fileBytes / check.min / 1e6, check.min / discarding);
    // The sum includes the warming runs and grows with the repetitions, so it can be compared only
    // between runs with the same count on the same file.
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
