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

// Runs this program again as `program --peak-heap pages` for `shortPages` and for
// `longPages`, prints both peaks and `ratio NAME X` (the long run's peak over the short
// run's), and returns 0 when X is within `goal`, 1 when it is not.
inline int peakHeapGrowth(const char* program, const char* name, int shortPages, int longPages, double goal) {
    const long shortRun = figureFromOwnProcess(program, "--peak-heap", shortPages);
    const long longRun = figureFromOwnProcess(program, "--peak-heap", longPages);
    const double growth = static_cast<double>(longRun) / static_cast<double>(std::max(shortRun, 1L));
    std::printf("peak heap: %d pages %.2f MB, %d pages %.2f MB; goal %.2f: %s\n", shortPages,
                static_cast<double>(shortRun) / 1e6, longPages, static_cast<double>(longRun) / 1e6, goal,
                growth <= goal ? "met" : "MISSED");
    std::printf("ratio %s %.2f\n", name, growth);
    return growth <= goal ? 0 : 1;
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
