#pragma once
// What every benchmark here reports the same way: each round times our side and its
// reference back to back (wall clock and the process's processor time), the ratio is taken
// per round, and the figure is the median over the rounds with the minimum beside it. A
// figure with a goal fails the run when its median is above the goal. A pass that works on
// threads of its own against a one-thread reference is judged on processor time: its wall
// time is printed beside it. A figure judged on both must meet its goal by each clock.
//
//   PairedRatio scan("key_scan_3_fields", 1.5);
//   for (int round = 0; round < 7; ++round) scan.add(timed(ours), timed(reference));
//   scan.report();                      // min, median, processor time, then "ratio key_scan_3_fields 1.21"
//   return scan.met() ? 0 : 1;
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace krv::bench {

struct Timing {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds of processor time, every thread's: work may go to threads of its own
};

inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
Timing timed(Work&& work) {
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processCpuSeconds() - cpuStart};
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Which of a figure's ratios its goal is for.
enum class Judged { onWallTime, onProcessorTime, onBoth };

class PairedRatio {
public:
    // `goal` 0: a figure without a goal, reported only.
    explicit PairedRatio(std::string name, double goal = 0, Judged judged = Judged::onWallTime)
        : name_(std::move(name)), goal_(goal), judged_(judged) {}

    void add(const Timing& ours, const Timing& reference) {
        wall_.push_back(ours.wall / reference.wall);
        cpu_.push_back(reference.cpu > 0 ? ours.cpu / reference.cpu : 0);
        oursWall_.push_back(ours.wall);
        referenceWall_.push_back(reference.wall);
    }

    const std::string& name() const { return name_; }
    // The median the goal is for; a figure judged on both clocks gives the larger.
    double value() const {
        if (judged_ == Judged::onBoth) return std::max(median(cpu_), median(wall_));
        return median(judged_ == Judged::onProcessorTime ? cpu_ : wall_);
    }
    bool met() const { return goal_ <= 0 || value() <= goal_; }

    // The summary of the rounds; the "ratio" line itself comes from ratioLine(), so that a
    // benchmark can end with all of its ratio lines together.
    void report() const {
        std::printf("%s: %zu paired rounds, ours median %.4f s, reference median %.4f s; wall ratio min %.2f median "
                    "%.2f; processor-time ratio min %.2f median %.2f",
                    name_.c_str(), wall_.size(), median(oursWall_), median(referenceWall_), minimum(wall_),
                    median(wall_), minimum(cpu_), median(cpu_));
        if (goal_ > 0)
            std::printf("; goal %.2f%s: %s", goal_,
                        judged_ == Judged::onProcessorTime ? " on processor time"
                        : judged_ == Judged::onBoth        ? " on wall and processor time"
                                                           : "",
                        met() ? "met" : "MISSED");
        std::printf("\n");
    }
    // "ratio NAME X"; a figure judged on processor time (alone or with wall time) adds
    // "ratio NAME_processor Y".
    void ratioLine() const {
        std::printf("ratio %s %.2f\n", name_.c_str(), median(wall_));
        if (judged_ != Judged::onWallTime) std::printf("ratio %s_processor %.2f\n", name_.c_str(), median(cpu_));
    }

private:
    static double minimum(const std::vector<double>& values) {
        return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    }

    std::string name_;
    double goal_;
    Judged judged_;
    std::vector<double> wall_, cpu_, oursWall_, referenceWall_;
};

}  // namespace krv::bench
