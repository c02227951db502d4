// A 1,000-page item listing as a person runs it: the report frame reads 60,000 items from
// a company's database on the real clock, formats their decimals, writes page files, and
// the PDF writer turns them into a finished PDF (status window and all). Next to it, in
// the same round, cairo draws the same texts straight into a PDF. Then the listing runs
// again for 250 pages and for 1,000 while the process's resident memory is sampled. Ends
// with
//   ratio report_frame_vs_cairo X     (ours divided by cairo direct; goal 1.5)
//   report pages per second X         (the listing's pages over the median of ours' processor
//                                      time, every thread's; goal at least 250; the pages over
//                                      its wall time printed beside it)
//   ratio pdf_memory_growth X         (the peak memory a 1,000-page run adds over what a
//                                      250-page run adds; flat in the page count, goal 1.5)
// and fails when a figure misses its goal.
#include <cairo-pdf.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/report/listing_bench.h"
#include "bench/support/paired_rounds.h"
#include "bench/support/pdf_person.h"
#include "frame/reportout/report_frame.h"
#include "frame/reportout/report_output_flags.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/desktop.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace krv;

constexpr int kPages = 1000;
constexpr int kShortPages = 250;
constexpr int kRounds = 5;
constexpr int kLinesPerPage = 60;
constexpr int kItems = kPages * kLinesPerPage;
constexpr const char* kQuantityPicture = "@n-14.4";
constexpr const char* kCostPicture = "@n-12.2";

void check(int code) {
    if (code != 0) throw std::runtime_error(threadError().text);
}

std::string itemId(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "PF%07d", n);
    return id;
}

void buildItems() {
    check(INMaster.open());
    check(beginTransaction(5, {&INMaster}));
    for (int n = 0; n < kItems; ++n) {
        INMaster.clear();
        INM.ItemID = itemId(n);
        INM.Description = "Galvanised pipe fitting, 3/4 inch, item " + std::to_string(n % 977);
        INM.Unit = "EA";
        INM.OnHand = Decimal::fromParts(n * 37 % 1000000, 4);
        INM.LastCost = Decimal::fromParts(n * 53 % 100000, 2);
        check(INMaster.add());
    }
    check(commitTransaction());
    check(INMaster.close());
}

// The text of column `column` of the current item's line, as the report prints it.
std::string lineText(std::size_t column) {
    switch (column) {
        case 0: return INM.ItemID.clipped();
        case 1: return INM.Description.clipped();
        case 2: return INM.Unit.clipped();
        case 3: return formatPicture(INM.OnHand.get(), kQuantityPicture);
        default: return formatPicture(INM.LastCost.get(), kCostPicture);
    }
}

const bench::ListingColumn kColumns[] = {{0, 1100, report::Align::Left},
                                         {1150, 3300, report::Align::Left},
                                         {4500, 500, report::Align::Left},
                                         {5050, 1200, report::Align::Right},
                                         {6300, 1100, report::Align::Right}};

// The process's resident memory in bytes.
long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The most resident memory `work` added while it ran, sampled every millisecond.
long peakAdded(const std::function<void()>& work) {
    const long before = residentBytes();
    return bench::peakWhile(residentBytes, work) - before;
}

// The listing of the first `pages` pages of items, through the preview to the PDF.
void runReport(const std::string& pdf, int pages) {
    report::Report report;
    const int detail = bench::buildListingLayout(report, {"Item Listing", "Arial"}, kLinesPerPage, kColumns, lineText);
    const ReportSettings settings{.procedureName = "PrintItemListing", .pdfName = "Item Listing", .title = "Item Listing",
                                  .drivingFile = &INMaster, .countFile = &INMaster};
    ReportPass pass;
    int lines = 0;
    pass.open = [] {
        if (INMaster.open() != 0 || INMaster.setToStart(INMasterRecord::KeyItemID) != 0) {
            std::fprintf(stderr, "INMaster: %s\n", krv::threadError().text.c_str());
            std::exit(1);
        }
    };
    pass.next = [&] { return lines++ < pages * kLinesPerPage ? INMaster.next() : int(errors::recordNotAvailable); };
    pass.print = [&] { report.print(detail); };
    pass.close = [] { check(INMaster.close()); };
    ReportFrame frame(report, settings, pass);
    bench::runToPdf(frame, pdf);
}

// The same texts at the same places, drawn by cairo into one PDF.
void cairoDirect(const std::string& pdf) {
    check(INMaster.open());
    check(INMaster.setToStart(INMasterRecord::KeyItemID));
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    const double point = 0.072;  // thousandths of an inch to points
    for (int page = 1; page <= kPages; ++page) {
        cairo_move_to(cr, 500 * point, 300 * point + 8);
        cairo_show_text(cr, "Item Listing");
        for (int line = 0; line < kLinesPerPage; ++line) {
            check(INMaster.next());
            for (std::size_t c = 0; c < std::size(kColumns); ++c) {
                const std::string cell = lineText(c);
                cairo_text_extents_t extents;
                double x = (500 + kColumns[c].x) * point;
                if (kColumns[c].align == report::Align::Right) {
                    cairo_text_extents(cr, cell.c_str(), &extents);
                    x += kColumns[c].width * point - extents.x_advance;
                }
                cairo_move_to(cr, x, (1000 + line * 150) * point + 8);
                cairo_show_text(cr, cell.c_str());
            }
        }
        cairo_move_to(cr, 500 * point, 10300 * point + 8);
        cairo_show_text(cr, ("Page: " + std::to_string(page)).c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    check(INMaster.close());
    if (!ok) throw std::runtime_error("cairo could not write the PDF");
}

int run(int argc, char** argv) {
    test::TempDataFolder folder;
    IniFile::setIniFolder(modulePath(folder.path()));
    GLO.DATAPATH = modulePath(folder.path());
    GLO.COMPANYNAME = "Korvale Bench Co";
    GLO.PRINTPREVIEW = 1;
    GLO.EMAILME = 0;
    GLO.EXPORTME = 0;
    buildItems();

    const std::string ourPdf = folder.path() + "/Item Listing.pdf";
    if (argc == 3 && std::string(argv[1]) == "--peak-memory") {
        std::printf("%ld\n", peakAdded([&] { runReport(modulePath(ourPdf), std::atoi(argv[2])); }));
        return 0;
    }
    const std::string cairoPdf = folder.path() + "/cairo.pdf";
    bench::PairedRatio versusCairo("report_frame_vs_cairo", 1.5);
    std::vector<double> oursWall, oursProcessor;
    for (int round = 1; round <= kRounds; ++round) {
        bench::Timing ours, cairo;
        auto oursSide = [&] { ours = bench::timed([&] { runReport(modulePath(ourPdf), kPages); }); };
        auto cairoSide = [&] { cairo = bench::timed([&] { cairoDirect(cairoPdf); }); };
        if (round % 2) {
            oursSide();
            cairoSide();
        } else {
            cairoSide();
            oursSide();
        }
        versusCairo.add(ours, cairo);
        oursWall.push_back(ours.wall);
        oursProcessor.push_back(ours.cpu);
        std::printf("round %d: report %.2f s (processor %.2f s), cairo direct %.2f s (%.2f s)\n", round, ours.wall,
                    ours.cpu, cairo.wall, cairo.cpu);
    }
    IniFile::setIniFolder("");
    const long shortRun = bench::figureFromOwnProcess(argv[0], "--peak-memory", kShortPages);
    const long longRun = bench::figureFromOwnProcess(argv[0], "--peak-memory", kPages);

    // On processor time, so that other work on the machine does not decide it.
    const double pagesPerSecond = kPages / bench::median(oursProcessor);
    const double memoryGrowth = static_cast<double>(longRun) / static_cast<double>(std::max(shortRun, 1L));
    versusCairo.report();
    std::printf("peak memory added: %d pages %.1f MB, %d pages %.1f MB; goal 1.50: %s\n", kShortPages,
                static_cast<double>(shortRun) / 1e6, kPages, static_cast<double>(longRun) / 1e6,
                memoryGrowth <= 1.5 ? "met" : "MISSED");
    std::printf("report pages per second %.0f of processor time (%.0f of wall time); goal at least 250: %s\n",
                pagesPerSecond, kPages / bench::median(oursWall), pagesPerSecond >= 250 ? "met" : "MISSED");
    versusCairo.ratioLine();
    std::printf("ratio pdf_memory_growth %.2f\n", memoryGrowth);
    return versusCairo.met() && pagesPerSecond >= 250 && memoryGrowth <= 1.5 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return krv::bench::reportingFailures(run, argc, argv); }
