/*
 * Runs a stock report's own print routine over the bench company and times it, with a given person
 * at the screen and a given previewer. runStockReport points the ini folder and the runtime
 * globals at the company, picks a saved format for every item through benchFormat, installs the
 * person and previewer, times the print and then clears them again. runnable ties each report to
 * the member name of its saved formats, its print routine and the title its PDF is named after.
 * stockReportToPdf wraps runStockReport with a person that writes the PDF, and then checks that
 * the file exists and takes its page count.
 */
#include "bench/reports/report_run_bench.h"

#include <filesystem>
#include <stdexcept>

#include "bench/support/paired_rounds.h"
#include "bench/support/pdf_person.h"
#include "frame/reportout/report_output_flags.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "records/globals.h"
#include "records/po_limits.h"
#include "reports/stock/print_in_stock_status.h"
#include "reports/stock/print_in_valuation.h"

namespace krv::bench {
namespace {

// What a run needs to know of each report.
struct RunnableReport {
    // The Report value that benchFormat looks up and writes in the saved formats.
    const char* member;
    void (*print)();
    const char* pdfName;
};

RunnableReport runnable(StockReport report) {
    switch (report) {
    case StockReport::StockStatus: return {"IN Stock", PrintINStockStatus, "Stock Status Report"};
    // Valuation breaks out to the return after the switch, so the valuation entry also serves any
    // value the switch does not name.
    case StockReport::Valuation: break;
    }
    return {"IN Value", PrintINValuation, "Inventory Valuation Report"};
}

// The LimitID of the bench's format of `member` over every item, inactive ones included.
std::uint32_t benchFormat(const char* member) {
    // POLimits is closed again at the end only if it was closed on entry.
    const bool wasOpen = POLimits.isOpen();
    if (!wasOpen && POLimits.open() != 0) throw std::runtime_error(threadError().text);
    POLimits.clear();
    POL.Report = member;
    std::uint32_t id = 0;
    // set positions the file at the first format at or after this member on the report key, and
    // next reads it. The name check turns away a record of another report that sorts after it, so
    // the first saved format of the member is reused.
    if (POLimits.set(POLimitsRecord::KeyReport) == 0 && POLimits.next() == 0 && POL.Report == member)
        id = POL.LimitID.get();
    if (id == 0) {
        POLimits.clear();
        POL.Report = member;
        POL.ReportTitle = "Every item";
        POL.UserID = "ADM";
        POL.Orientation = "P";
        POL.Unreconciled = 1;
        // The id is read back from the record after add, and that format serves every later run.
        if (POLimits.add() != 0) throw std::runtime_error(threadError().text);
        id = POL.LimitID.get();
    }
    if (!wasOpen) (void)POLimits.close();
    return id;
}

}  // namespace

ReportRun runStockReport(const std::string& folder, StockReport report, ui::UserSeam& person,
                         preview::Previewer& previewer) {
    const RunnableReport run = runnable(report);
    IniFile::setIniFolder(modulePath(folder));
    GLO.DATAPATH = modulePath(folder);
    GLO.COMPANYNAME = "Korvale Bench Co";
    GLO.USERID = "ADM";
    GLO.PRINTPREVIEW = 1;
    GLO.EMAILME = 0;
    GLO.EXPORTME = 0;
    // The format is passed to the report as its id in text.
    GLO.REPORTFILTER = std::to_string(benchFormat(run.member));
    ui::Desktop::current().setUser(&person);
    preview::setPreviewer(&previewer);
    const Timing timing = timed(run.print);
    preview::setPreviewer(nullptr);
    ui::Desktop::current().setUser(nullptr);
    IniFile::setIniFolder("");
    // Pages are left at 0 here, and stockReportToPdf fills them from the PDF person.
    return {timing.wall, 0, timing.cpu};
}

ReportRun stockReportToPdf(const std::string& folder, StockReport report) {
    const RunnableReport run = runnable(report);
    const std::string pdf = folder + "/" + run.pdfName + ".pdf";
    // A file left by an earlier run would pass for this run's.
    std::filesystem::remove(pdf);
    PdfPerson person(modulePath(pdf));
    ReportRun made = runStockReport(folder, report, person, person);
    if (!std::filesystem::exists(pdf))
        throw std::runtime_error(std::string("the PDF of ") + run.pdfName + " was not made");
    // The page count comes from the person that wrote the PDF.
    made.pages = person.pages;
    return made;
}

}  // namespace krv::bench
