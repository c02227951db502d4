// The heap the report designer holds as a person changes a large design: a report of the most
// controls a report holds, each with a text of 100 characters, gets 500 one-word changes, one
// after another as a person makes them, while the heap in use is sampled. Undo keeps what
// fits in its memory, so the growth stays far below a copy of the design per change. Ends with
//   ratio design_undo_growth X   (the heap's growth over 50 MB; goal 1.0)
// and fails when the figure misses its goal.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/support/own_process_figures.h"
#include "platform/kits/report_writer/report_design.h"
#include "tests/support/large_report.h"

namespace {

using namespace krv::reportwriter;

constexpr int kChanges = 500;
constexpr long kMostGrowth = 50L << 20;

int run(int, char**) {
    ReportDesign design(krv::test::largeReport(100), FieldDictionary{});
    std::string error;
    if (!design.apply(R"({"op":"select","controls":[[1,0]]})", error)) throw std::runtime_error(error);
    const long before = krv::bench::heapInUse();
    bool refused = false;
    const long peak = krv::bench::peakWhile(krv::bench::heapInUse, [&] {
        for (int n = 0; n < kChanges && !refused; ++n)
            refused = !design.apply(R"({"op":"set","name":"text","value":"word)" + std::to_string(n) + R"("})", error);
    });
    if (refused) throw std::runtime_error(error);
    const double growth = static_cast<double>(peak - before) / static_cast<double>(kMostGrowth);
    std::printf("heap growth over %d changes to %zu controls: %.1f MB; goal 50 MB: %s\n", kChanges, kMaxControls,
                static_cast<double>(peak - before) / (1 << 20), growth <= 1.0 ? "met" : "MISSED");
    std::printf("ratio design_undo_growth %.2f\n", growth);
    return growth <= 1.0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return krv::bench::reportingFailures(run, argc, argv); }
