// Pages of a dense report (60 detail lines of eight columns each) written as metafile
// page files, next to writing the same bytes to new files with plain writes.
// Ends with: ratio report_pages_vs_plain_writes X (seconds per page, ours / plain).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <unistd.h>

#include "bench/support/dense_report.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"

namespace {

using krv::bench::DenseReport;

// Prints one dense page and reads back the first queued page file, so the plain-write side writes
// exactly the bytes a real page holds.
std::vector<char> samplePage() {
    DenseReport dense;
    dense.printPage();
    std::ifstream in(krv::nativePath(dense.report.pageQueue()[0]), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only printPage is timed; the page files are removed with the clock paused, so deleting them
// stays out of the per-page figure.
void BM_ReportPages(benchmark::State& state) {
    DenseReport dense;
    for (auto _ : state) {
        dense.printPage();
        state.PauseTiming();
        dense.removePages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportPages)->Unit(benchmark::kMicrosecond);

void BM_PlainWrites(benchmark::State& state) {
    std::vector<char> bytes = samplePage();
    std::string error;
    std::optional<krv::TempFolder> folder = krv::TempFolder::create("krv-bench", error);
    if (!folder) {
        state.SkipWithError(error.c_str());
        return;
    }
    long count = 0;
    for (auto _ : state) {
        std::string name = folder->string() + "/page" + std::to_string(++count) + ".wmf";
        // O_EXCL together with the rising counter makes every iteration create a new file, as a
        // fresh page file would be.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
        // Unlinking is paused like the page removal on the other side, so both figures cover only
        // creating and writing a file.
        state.PauseTiming();
        ::unlink(name.c_str());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_per_page"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWrites)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every benchmark run.
class Keeper : public benchmark::ConsoleReporter {
public:
    // The library calls this with each batch of finished runs; it keeps each run's real time per
    // iteration, in the microseconds both benchmarks set, and a later run of the same name
    // replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) perPage[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perPage;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    double ours = keeper.perPage["BM_ReportPages"];
    double plain = keeper.perPage["BM_PlainWrites"];
    // operator[] gives 0 for a name that never reported, so nothing is printed unless both ran;
    // for example, 200 µs against 50 µs prints 5000 pages per second and a ratio of 4.00.
    if (ours > 0 && plain > 0) {
        std::printf("report pages per second %.0f\n", 1e6 / ours);
        std::printf("ratio report_pages_vs_plain_writes %.2f\n", ours / plain);
    }
    return 0;
}
