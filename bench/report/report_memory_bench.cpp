// The heap a report holds as its page count grows: a listing of 20 lines a page, each line
// with its export row, runs through the preview to a finished PDF, once for 1,000 pages and
// once for 30,000, each in a process of its own while the heap in use is sampled. A report
// that keeps nothing per page peaks at about the same heap however long it runs. Ends with
//   ratio report_memory_growth_mb X   (the megabytes the 30,000-page peak adds to the 1,000-page
//                                      peak; goal 2, about 70 bytes a page)
// and fails when the figure misses its goal. The growth is judged in megabytes, not as a ratio
// of the peaks: the 1,000-page peak alone moves by a megabyte from run to run.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/report/listing_bench.h"
#include "frame/reportout/export_row.h"
#include "frame/reportout/report_frame.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/desktop.h"
#include "records/globals.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace krv;

constexpr int kShortPages = 1000;
constexpr int kLongPages = 30000;
constexpr int kLinesPerPage = 20;
constexpr double kGoalMegabytes = 2;

long long line = 0;

std::string cellText(int column) {
    char cell[64];
    switch (column) {
    case 0: std::snprintf(cell, sizeof cell, "ITEM-%07lld", line); break;
    case 1: std::snprintf(cell, sizeof cell, "Galvanised pipe fitting %lld", line % 977); break;
    default: std::snprintf(cell, sizeof cell, "%lld.%04lld", line * column % 9973, line % 10000); break;
    }
    return cell;
}

const bench::ListingColumn kColumns[] = {{0, 1700, report::Align::Left},
                                         {1800, 1700, report::Align::Left},
                                         {3600, 1700, report::Align::Left},
                                         {5400, 1700, report::Align::Left}};

// The listing of `pages` pages, previewed and written as a PDF, with an export row a line.
void runReport(const std::string& pdf, int pages) {
    report::Report report;
    const int detail = bench::buildListingLayout(report, {"Item Listing", "Arial"}, kLinesPerPage, kColumns,
                                                 [](std::size_t column) { return cellText(static_cast<int>(column)); });
    const ReportSettings settings{.procedureName = "PrintItemListing",
                                  .pdfName = "Item Listing",
                                  .title = "Item Listing",
                                  .columnRows = {"Item ID\tDescription\tOn Hand\tCost"}};
    ReportPass pass;
    pass.next = [pages] { return line < static_cast<long long>(pages) * kLinesPerPage ? (++line, 0) : 33; };
    pass.print = [&] {
        report.print(detail);
        addExportRow(cellText(0) + "\t" + cellText(1) + "\t" + cellText(2) + "\t" + cellText(3));
    };
    ReportFrame frame(report, settings, pass);
    const long long shown = bench::runToPdf(frame, pdf);
    if (shown != pages) throw std::runtime_error("the preview was shown " + std::to_string(shown) + " pages");
}

}  // namespace

int run(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak-heap") {
        test::TempDataFolder folder;
        IniFile::setIniFolder(modulePath(folder.path()));
        GLO.DATAPATH = modulePath(folder.path());
        GLO.COMPANYNAME = "Korvale Bench Co";
        GLO.PRINTPREVIEW = 1;
        const std::string pdf = modulePath(folder.path() + "/Item Listing.pdf");
        std::printf("%ld\n", bench::peakWhile(bench::heapInUse, [&] { runReport(pdf, std::atoi(argv[2])); }));
        IniFile::setIniFolder("");
        return 0;
    }
    return bench::peakHeapGrowthMegabytes(argv[0], "report_memory_growth_mb", kShortPages, kLongPages, kGoalMegabytes);
}

int main(int argc, char** argv) { return krv::bench::reportingFailures(run, argc, argv); }
