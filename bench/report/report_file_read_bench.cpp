// Reading a hostile report file of the largest size: one object of 90,000 members (the file
// is refused for its unknown members once read). Next to it, in the same round, a file of the
// same size whose 90,000 members stand in objects of one member each. A reader whose object
// look-up grows with the object's size takes far longer on the first. Ends with
//   ratio report_file_many_members X   (one object over many small ones; goal 3)
// and fails when the figure misses its goal.
#include <cstdio>
#include <string>

#include "bench/support/paired_rounds.h"
#include "platform/kits/report_writer/report_file.h"

namespace {

using krv::reportwriter::ReportFile;

constexpr int members = 90000;

std::string oneObject() {
    std::string text = R"({"format": "KRVIN report", "version": 1, "bands": [])";
    for (int n = 0; n < members; ++n) text += ",\"k" + std::to_string(10000 + n) + "\":0";
    return text + "}";
}

std::string smallObjects() {
    std::string text = R"({"format": "KRVIN report", "version": 1, "bands": [])";
    text += ",\"extra\":[";
    for (int n = 0; n < members; ++n)
        text += std::string(n ? "," : "") + "{\"k" + std::to_string(100 + n % 900) + "\":0}";
    return text + "]}";
}

void read(const std::string& text) {
    ReportFile report;
    std::string error;
    if (krv::reportwriter::readReportFile(text, report, error) || error.empty()) std::printf("unexpectedly read\n");
}

}  // namespace

int main() {
    const std::string hostile = oneObject(), reference = smallObjects();
    std::printf("files of %zu and %zu bytes\n", hostile.size(), reference.size());
    krv::bench::PairedRatio ratio("report_file_many_members", 3);
    for (int round = 0; round < 5; ++round)
        ratio.add(krv::bench::timed([&] { read(hostile); }), krv::bench::timed([&] { read(reference); }));
    ratio.report();
    ratio.ratioLine();
    return ratio.met() ? 0 : 1;
}
