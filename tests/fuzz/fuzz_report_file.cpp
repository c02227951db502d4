// Report files of the report-writer kit as found on disk. A file that reads must pass the
// checks a save makes and write back to a text that reads again to the same report.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kits/report_writer/report_file.h"
#include "tests/fuzz/fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace krv::reportwriter;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReportFile report;
    std::string error;
    if (!readReportFile(input, report, error)) return 0;
    if (!checkReportFile(report, error)) std::abort();  // read, yet not savable
    ReportFile again;
    if (!readReportFile(reportFileText(report), again, error) || !(again == report)) std::abort();
    return 0;
}
