#include "frame/reportout/run_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace krv {
namespace {

struct RunCase {
    const char* what;
    std::vector<int> passPercents;
    std::vector<int> shown;
};

// The bar runs once from 0 to 100 however many passes the run makes: a pass that starts again
// from 0 fills what is left, and the bar never falls back.
TEST(RunProgress, OneBarOverTheWholeRun) {
    for (const RunCase& run :
         {RunCase{"one pass", {0, 10, 55, 100}, {0, 10, 55, 100}},
          RunCase{"the page pass after the data pass", {40, 89, 0, 50, 100}, {40, 89, 89, 94, 100}},
          RunCase{"three passes", {50, 100, 0, 50, 0, 100}, {50, 100, 100, 100, 100, 100}},
          RunCase{"a pass cut short", {20, 60, 5, 50, 100}, {20, 60, 62, 80, 100}},
          RunCase{"out of range", {-5, 130}, {0, 100}}}) {
        RunProgress progress;
        std::vector<int> shown;
        for (int percent : run.passPercents) shown.push_back(progress.shown(percent));
        EXPECT_EQ(shown, run.shown) << run.what;
    }
}

}  // namespace
}  // namespace krv
