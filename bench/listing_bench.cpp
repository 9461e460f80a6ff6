// Speed and memory of listing a return file and of checking it for completeness, beside a
// plain read of the same file split into lines with memchr. Usage: listing_bench FILE [Google
// Benchmark flags]
#include "memo/memo_editor.h"
#include "listing_work.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Times the listing and the completeness check of one file against a plain line split of it. main
// fills the three globals before anything is timed, because the registered benchmark functions
// receive only their state and read the file's name and sizes from here. The memory figure is
// taken next, and then the benchmarks run through RatioReporter, whose fastest times main turns
// into the closing summary.
std::string gFile;
std::int64_t gFileBytes = 0;
std::int64_t gRecords = 0; // lines after the header: one row each

using bench::CountingFindings;
using bench::countLines;
using bench::DiscardingListing;
using bench::kBrazil;

// Throughputs per second of wall time (UseRealTime below) in powers of 1000, as the summary
// at the end prints them: "bytes_per_second=812M/s" is 812 MB/s there.
void setCounters(benchmark::State& state) {
    using benchmark::Counter;
    // The amount given is that of one iteration; the library multiplies it by the iterations and
    // divides by the elapsed time. A 100 MB file read 4 times in 2 s shows as 200 MB/s.
    state.counters["bytes_per_second"] =
        Counter(static_cast<double>(gFileBytes), Counter::kIsIterationInvariantRate,
                Counter::OneK::kIs1000);
    state.counters["items_per_second"] = Counter(
        static_cast<double>(gRecords), Counter::kIsIterationInvariantRate, Counter::OneK::kIs1000);
}

void BM_Baseline_ReadAndSplitLines(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(countLines(gFile));
    }
    setCounters(state);
}

void BM_ListReturnFile_KeepingLines(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so each iteration starts from an empty listing and the time
        // includes releasing the kept text.
        returnfile::TextListing listing;
        returnfile::ListReturnFile(gFile, listing, kBrazil);
        benchmark::DoNotOptimize(listing.count());
    }
    setCounters(state);
}

void BM_ListReturnFile_DiscardingLines(benchmark::State& state) {
    for (auto _ : state) {
        DiscardingListing listing;
        returnfile::ListReturnFile(gFile, listing, kBrazil);
        benchmark::DoNotOptimize(listing.bytes());
    }
    setCounters(state);
}

void BM_CheckReturnFile(benchmark::State& state) {
    for (auto _ : state) {
        CountingFindings findings;
        benchmark::DoNotOptimize(returnfile::CheckReturnFile(gFile, findings));
        benchmark::DoNotOptimize(findings.count());
    }
    setCounters(state);
}

// The windows' memo: every row into its lines and laid out at the memo's width, in a
// fixed-pitch font.
class FixedPitch final : public memo::TextMeasure {
  public:
    // The same width for every character, so no font is consulted and the timing holds no glyph
    // measuring.
    int advance(char16_t) const override { return 7 * kUnitsPerPixel; }
};

void BM_ListReturnFile_IntoMemoEditor(benchmark::State& state) {
    const FixedPitch measure;
    for (auto _ : state) {
        memo::MemoEditor editor(measure, memo::kEditControl);
        // Set while the editor is still empty, so the wrap width is already in place when the
        // listing arrives.
        editor.setWidth(610);
        editor.setListing([](returnfile::Listing& listing) {
            returnfile::ListReturnFile(gFile, listing, kBrazil);
        });
        benchmark::DoNotOptimize(editor.layout().visualLineCount());
    }
    setCounters(state);
}

// The five repetitions reach RatioReporter as separate runs under one function name. Wall time is
// used so that waiting for the file counts too.
BENCHMARK(BM_Baseline_ReadAndSplitLines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_ListReturnFile_KeepingLines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_ListReturnFile_DiscardingLines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_CheckReturnFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ListReturnFile_IntoMemoEditor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// Keeps the fastest repetition of each benchmark so the listing can be read against the
// baseline of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean and the
            // standard deviation. These must be skipped: a small deviation would otherwise pass
            // for the fastest time.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) {
                continue;
            }
            // The accumulated time is in seconds over all iterations, whatever unit the console
            // shows: 0.8 s over 4 iterations gives 0.2 s.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // The function name alone is the key, without the suffixes the library adds for
            // repetitions and real time, so main can look it up by the plain name. A new entry
            // starts at 0, which stands for no time yet.
            double& best = fastest_[run.run_name.function_name];
            if (best == 0 || seconds < best) {
                best = seconds;
            }
        }
    }
    double fastest(const std::string& name) const {
        const auto found = fastest_.find(name);
        // 0 means the benchmark did not run, for example because a filter flag left it out.
        return found == fastest_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> fastest_;
};

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One listing kept in memory: the growth of the process's peak against the listing's bytes.
void reportMemory() {
    // The peak never falls during the process's life, so this has to run before the benchmarks;
    // their larger peaks would hide the growth.
    const long before = peakKilobytes();
    returnfile::TextListing listing;
    returnfile::ListReturnFile(gFile, listing, kBrazil);
    const long after = peakKilobytes();
    std::printf("memory: listing text %.1f MB in %zu lines; peak memory grew by %.1f MB "
                "(from %.1f MB)\n",
                static_cast<double>(listing.size()) / 1e6, listing.count(),
                static_cast<double>(after - before) / 1e3, static_cast<double>(before) / 1e3);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so only the program's name and FILE may
    // remain. A flag it does not know ends here too.
    if (argc != 2) {
        std::fprintf(stderr, "Usage: listing_bench FILE [benchmark flags]\n"
                             "FILE: a return file, e.g. from tools/make_return_file.py\n");
        return 2;
    }
    gFile = argv[1];
    struct stat info {};
    if (::stat(gFile.c_str(), &info) != 0) {
        std::perror(gFile.c_str());
        return 2;
    }
    gFileBytes = info.st_size;
    // One line is taken off for the header: 1001 line feeds give 1000 records.
    gRecords = countLines(gFile) - 1;
    std::printf("file: %s, %.1f MB, %lld records after the header\n", gFile.c_str(),
                static_cast<double>(gFileBytes) / 1e6, static_cast<long long>(gRecords));
    reportMemory();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double baseline = reporter.fastest("BM_Baseline_ReadAndSplitLines");
    // These strings must match the benchmark functions' names exactly; a name that is not found
    // gives 0 and its row is silently left out.
    for (const char* name : {"BM_ListReturnFile_KeepingLines", "BM_ListReturnFile_DiscardingLines",
                             "BM_CheckReturnFile"}) {
        const double seconds = reporter.fastest(name);
        // Also guards the divisions below. The ratio is one of speed: a baseline of 0.05 s against
        // 0.2 s prints 0.25.
        if (baseline > 0 && seconds > 0) {
            std::printf("%s: %.0f MB/s, %.2f M records/s, %.2f of the baseline's speed "
                        "(baseline %.0f MB/s)\n",
                        name, static_cast<double>(gFileBytes) / seconds / 1e6,
                        static_cast<double>(gRecords) / seconds / 1e6, baseline / seconds,
                        static_cast<double>(gFileBytes) / baseline / 1e6);
        }
    }
    const double listing = reporter.fastest("BM_ListReturnFile_DiscardingLines");
    const double check = reporter.fastest("BM_CheckReturnFile");
    // Here the ratio is one of time, so above 1 the check is the slower: 0.3 s against 0.2 s
    // prints 1.50.
    if (listing > 0 && check > 0) {
        std::printf("BM_CheckReturnFile takes %.2f times the time of "
                    "BM_ListReturnFile_DiscardingLines\n",
                    check / listing);
    }
    benchmark::Shutdown();
    return 0;
}
