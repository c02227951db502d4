// The heap a report holds as its page count grows: a listing of 20 lines a page, each line
// with its export row, runs through the preview to a finished PDF, once for 1,000 pages and
// once for 30,000, each in a process of its own while the heap in use is sampled. A report
// that keeps nothing per page peaks at about the same heap however long it runs. Ends with
//   ratio report_memory_growth X   (the 30,000-page peak over the 1,000-page peak; goal 1.25)
// and fails when the figure misses its goal.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/support/pdf_person.h"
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
constexpr double kGoal = 1.25;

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

report::ReportControl text(int parent, int x, int width) {
    report::ReportControl control;
    control.parent = parent;
    control.x = x;
    control.width = width;
    control.height = 140;
    control.font.face = "Arial";
    control.font.height = 111;
    return control;
}

int buildLayout(report::Report& report) {
    report::ReportControl band;
    band.type = report::ControlType::HeaderBand;
    band.x = 500;
    band.y = 300;
    band.width = 7500;
    band.height = 600;
    report::ReportControl title = text(report.add(band), 0, 4000);
    title.text = "Item Listing";
    report.add(title);
    band.type = report::ControlType::FooterBand;
    band.y = 10300;
    band.height = 300;
    report::ReportControl page = text(report.add(band), 0, 1000);
    page.special = report::Special::PageNumber;
    page.picture = "pPage: <<<#p";
    report.add(page);
    report.detailArea() = {500, 1000, 7500, kLinesPerPage * 150};
    band.type = report::ControlType::DetailBand;
    band.x = 0;
    band.y = 0;
    band.height = 150;
    const int detail = report.add(band);
    for (int column = 0; column < 4; ++column) {
        report::ReportControl cell = text(detail, column * 1800, 1700);
        cell.source = [column] { return cellText(column); };
        report.add(cell);
    }
    return detail;
}

// The listing of `pages` pages, previewed and written as a PDF, with an export row a line.
void runReport(const std::string& pdf, int pages) {
    report::Report report;
    const int detail = buildLayout(report);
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
    bench::PdfPerson person(pdf);
    ui::Desktop::current().setUser(&person);
    preview::setPreviewer(&person);
    frame.run();
    preview::setPreviewer(nullptr);
    ui::Desktop::current().setUser(nullptr);
    if (!frame.pdfMade()) throw std::runtime_error("the PDF was not made");
    if (person.pages != pages)
        throw std::runtime_error("the preview was shown " + std::to_string(person.pages) + " pages");
}

long heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// The most heap in use while `work` ran, sampled every millisecond.
long peakHeap(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::atomic<long> peak{heapInUse()};
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), heapInUse());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    sampler.join();
    return std::max(peak.load(), heapInUse());
}

// The peak heap of a run of `pages` pages in a process of its own (this program, asked with
// --peak-heap), so that no earlier run's heap hides it.
long peakInOwnProcess(const char* program, int pages) {
    const std::string command = std::string(program) + " --peak-heap " + std::to_string(pages);
    std::FILE* child = popen(command.c_str(), "r");
    long bytes = -1;
    if (!child || std::fscanf(child, "%ld", &bytes) != 1) bytes = -1;
    if (child && pclose(child) != 0) bytes = -1;
    if (bytes < 0) throw std::runtime_error("the run of " + std::to_string(pages) + " pages failed");
    return bytes;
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
        std::printf("%ld\n", peakHeap([&] { runReport(pdf, std::atoi(argv[2])); }));
        IniFile::setIniFolder("");
        return 0;
    }
    const long shortRun = peakInOwnProcess(argv[0], kShortPages);
    const long longRun = peakInOwnProcess(argv[0], kLongPages);
    const double growth = static_cast<double>(longRun) / static_cast<double>(std::max(shortRun, 1L));
    std::printf("peak heap: %d pages %.1f MB, %d pages %.1f MB; goal %.2f: %s\n", kShortPages,
                static_cast<double>(shortRun) / 1e6, kLongPages, static_cast<double>(longRun) / 1e6, kGoal,
                growth <= kGoal ? "met" : "MISSED");
    std::printf("ratio report_memory_growth %.2f\n", growth);
    return growth <= kGoal ? 0 : 1;
}

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
