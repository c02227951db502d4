// A 1,000-page item listing as a person runs it: the report frame reads 60,000 items from
// a company's database on the real clock, formats their decimals, writes page files, and
// the PDF writer turns them into a finished PDF (status window and all). Next to it, cairo
// draws the same texts straight into a PDF. Ends with
//   report pages per second X
//   ratio report_frame_vs_cairo X   (seconds for the whole report, ours / cairo direct)
#include <cairo-pdf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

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
constexpr int kLinesPerPage = 60;
constexpr int kItems = kPages * kLinesPerPage;
constexpr const char* kQuantityPicture = "@n-14.4";
constexpr const char* kCostPicture = "@n-12.2";

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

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

struct Column {
    int x, width;
    report::Align align;
};
const Column kColumns[] = {{0, 1100, report::Align::Left}, {1150, 3300, report::Align::Left},
                           {4500, 500, report::Align::Left}, {5050, 1200, report::Align::Right},
                           {6300, 1100, report::Align::Right}};

report::ReportControl text(int parent, int x, int width, report::Align align) {
    report::ReportControl control;
    control.parent = parent;
    control.x = x;
    control.width = width;
    control.height = 140;
    control.align = align;
    control.font.face = "Arial";
    control.font.height = 111;
    return control;
}

// The listing's layout: a title, a page number, and one detail line per item.
int buildLayout(report::Report& report) {
    report::ReportControl band;
    band.type = report::ControlType::HeaderBand;
    band.x = 500;
    band.y = 300;
    band.width = 7500;
    band.height = 600;
    int header = report.add(band);
    report::ReportControl title = text(header, 0, 4000, report::Align::Left);
    title.text = "Item Listing";
    report.add(title);
    band.type = report::ControlType::FooterBand;
    band.y = 10300;
    band.height = 300;
    int footer = report.add(band);
    report::ReportControl page = text(footer, 0, 1000, report::Align::Left);
    page.special = report::Special::PageNumber;
    page.picture = "pPage: <<<#p";
    report.add(page);
    report.detailArea() = {500, 1000, 7500, kLinesPerPage * 150};
    band.type = report::ControlType::DetailBand;
    band.x = 0;
    band.y = 0;
    band.height = 150;
    int detail = report.add(band);
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        report::ReportControl cell = text(detail, kColumns[c].x, kColumns[c].width, kColumns[c].align);
        cell.source = [c] { return lineText(c); };
        report.add(cell);
    }
    return detail;
}

double runReport(const std::string& pdf) {
    report::Report report;
    int detail = buildLayout(report);
    const ReportSettings settings{.procedureName = "PrintItemListing", .pdfName = "Item Listing", .title = "Item Listing",
                                  .drivingFile = &INMaster, .countFile = &INMaster};
    ReportPass pass;
    pass.open = [] {
        if (INMaster.open() != 0 || INMaster.setToStart(INMasterRecord::KeyItemID) != 0) {
            std::fprintf(stderr, "INMaster: %s\n", krv::threadError().text.c_str());
            std::exit(1);
        }
    };
    pass.next = [] { return INMaster.next(); };
    pass.print = [&] { report.print(detail); };
    pass.close = [] { check(INMaster.close()); };
    ReportFrame frame(report, settings, pass);

    bench::PdfPerson person(pdf);
    ui::Desktop::current().setUser(&person);
    preview::setPreviewer(&person);
    auto start = std::chrono::steady_clock::now();
    frame.run();
    double taken = seconds(start);
    preview::setPreviewer(nullptr);
    ui::Desktop::current().setUser(nullptr);
    if (!frame.pdfMade()) throw std::runtime_error("the PDF was not made");
    return taken;
}

// The same texts at the same places, drawn by cairo into one PDF.
double cairoDirect(const std::string& pdf) {
    auto start = std::chrono::steady_clock::now();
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
    return seconds(start);
}

}  // namespace

int main() {
    test::TempDataFolder folder;
    IniFile::setIniFolder(modulePath(folder.path()));
    GLO.DATAPATH = modulePath(folder.path());
    GLO.COMPANYNAME = "Korvale Bench Co";
    GLO.PRINTPREVIEW = 1;
    GLO.EMAILME = 0;
    GLO.EXPORTME = 0;
    buildItems();

    const std::string ourPdf = folder.path() + "/Item Listing.pdf";
    const std::string cairoPdf = folder.path() + "/cairo.pdf";
    // Best of three for each, taking turns, so that a busy machine weighs on both alike.
    double ours = 1e9, cairo = 1e9;
    for (int round = 0; round < 3; ++round) {
        ours = std::min(ours, runReport(modulePath(ourPdf)));
        cairo = std::min(cairo, cairoDirect(cairoPdf));
        std::printf("round %d: report %.2f s, cairo direct %.2f s\n", round + 1, ours, cairo);
    }
    IniFile::setIniFolder("");
    std::printf("report pages per second %.0f\n", kPages / ours);
    std::printf("ratio report_frame_vs_cairo %.2f\n", ours / cairo);
    return 0;
}
