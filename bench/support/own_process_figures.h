#pragma once
// Figures a benchmark takes from a run of itself in a process of its own, so that no earlier
// run's memory hides what one run needs: the peak of a measure while some work runs, read
// back by the parent from the child's standard output.
//
//   if (argc == 3) { std::printf("%ld\n", peakWhile(heapInUse, [&] { work(std::atoi(argv[2])); })); return 0; }
//   const long small = figureFromOwnProcess(argv[0], "--peak-heap", 1000);
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace krv::bench {

// The heap in use, in bytes.
inline long heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// The highest value of `measure` while `work` ran, sampled every millisecond.
inline long peakWhile(const std::function<long()>& measure, const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::atomic<long> peak{measure()};
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), measure());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    sampler.join();
    return std::max(peak.load(), measure());
}

// The number this program prints when run again as `program flag pages`. Throws when that
// run fails.
inline long figureFromOwnProcess(const char* program, const char* flag, int pages) {
    const std::string command = std::string(program) + " " + flag + " " + std::to_string(pages);
    std::FILE* child = popen(command.c_str(), "r");
    long figure = -1;
    if (!child || std::fscanf(child, "%ld", &figure) != 1) figure = -1;
    if (child && pclose(child) != 0) figure = -1;
    if (figure < 0) throw std::runtime_error("the run of " + std::to_string(pages) + " pages failed");
    return figure;
}

// The peak heaps of two runs of this program, as `program --peak-heap pages` for `shortPages`
// and for `longPages`, in bytes; printed as they come.
struct HeapPeaks {
    long shortRun = 0;
    long longRun = 0;
    double ratio() const { return static_cast<double>(longRun) / static_cast<double>(std::max(shortRun, 1L)); }
    double growthMegabytes() const { return static_cast<double>(longRun - shortRun) / 1e6; }
};

inline HeapPeaks peakHeaps(const char* program, int shortPages, int longPages) {
    const HeapPeaks peaks{figureFromOwnProcess(program, "--peak-heap", shortPages),
                          figureFromOwnProcess(program, "--peak-heap", longPages)};
    std::printf("peak heap: %d pages %.2f MB, %d pages %.2f MB: %.2f times, %.2f MB more\n", shortPages,
                static_cast<double>(peaks.shortRun) / 1e6, longPages, static_cast<double>(peaks.longRun) / 1e6,
                peaks.ratio(), peaks.growthMegabytes());
    return peaks;
}

// Prints `ratio NAME X` (the long run's peak over the short run's, of peakHeaps) and returns
// 0 when X is within `goal`, 1 when it is not.
inline int peakHeapGrowth(const char* program, const char* name, int shortPages, int longPages, double goal) {
    const double growth = peakHeaps(program, shortPages, longPages).ratio();
    std::printf("goal %.2f times: %s\nratio %s %.2f\n", goal, growth <= goal ? "met" : "MISSED", name, growth);
    return growth <= goal ? 0 : 1;
}

// Prints `ratio NAME X` (the megabytes the long run's peak adds to the short run's, of
// peakHeaps) and returns 0 when X is within `goalMegabytes`, 1 when it is not. A heap that
// stays flat in the page count is judged so when the short run's own peak moves from run to
// run by more than a ratio's goal allows.
inline int peakHeapGrowthMegabytes(const char* program, const char* name, int shortPages, int longPages,
                                   double goalMegabytes) {
    const double growth = peakHeaps(program, shortPages, longPages).growthMegabytes();
    std::printf("goal %.2f MB more: %s\nratio %s %.2f\n", goalMegabytes, growth <= goalMegabytes ? "met" : "MISSED",
                name, growth);
    return growth <= goalMegabytes ? 0 : 1;
}

// What `run` returns, or 1 with its failure's text on the standard error when it throws.
inline int reportingFailures(int (*run)(int, char**), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}

}  // namespace krv::bench
