/*
 * Runs the Inventory Valuation report end to end into a PDF, with a scripted person answering
 * every prompt, and returns the seconds it took and the pages it made. `valuationToPdf` sets the
 * global settings and gets the saved format's id from `benchFormat`, which reads it or adds a
 * record. It then installs `PdfPerson` as both the desktop user and the previewer, times
 * `PrintINValuation`, removes them again, and requires the PDF to exist.
 */
#include "bench/reports/valuation_run_bench.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frame/reportout/report_output_flags.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/user_seam.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"
#include "records/po_limits.h"
#include "reports/stock/print_in_valuation.h"

namespace krv::bench {
namespace {

// The person at the screen: asks for the PDF from the preview, names it, does not open it.
class PdfPerson : public ui::UserSeam, public preview::Previewer {
public:
    explicit PdfPerson(std::string pdf) : pdf_(std::move(pdf)) {}
    // Records the page count the preview was given and asks for the PDF without showing anything.
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        pages = static_cast<long long>(arguments.pages.size());
        flags.generatePdf = true;
        return 0;
    }
    void awaitInput(ui::Window& window) override {
        // Throws instead of waiting, so a report that stops for input ends the run rather than
        // hanging it.
        throw std::logic_error("the report waited for input in " + window.caption);
    }
    int messageBox(const ui::MessageRequest&) override { return 2; }  // "No" to opening the PDF
    int popup(const ui::PopupRequest&) override { return 0; }
    // Every file dialog gets the bench's PDF path.
    std::optional<std::string> fileDialog(const ui::FileRequest&) override { return pdf_; }
    long calendar(const ui::CalendarRequest&) override { return 0; }
    void notice(const ui::Notice&) override {}

    long long pages = 0;

private:
    std::string pdf_;
};

// The LimitID of the bench's valuation format of every item.
std::uint32_t benchFormat() {
    if (POLimits.open() != 0) throw std::runtime_error(threadError().text);
    POLimits.clear();
    POL.Report = "IN Value";
    std::uint32_t id = 0;
    // The key seek lands on the first record at or after "IN Value". It counts as found only if
    // that record's report really is "IN Value".
    if (POLimits.set(POLimitsRecord::KeyReport) == 0 && POLimits.next() == 0 && POL.Report == "IN Value")
        id = POL.LimitID.get();
    // With no saved format, one is added, and its LimitID is read back after `add`.
    if (id == 0) {
        POLimits.clear();
        POL.Report = "IN Value";
        POL.ReportTitle = "Every item";
        POL.UserID = "ADM";
        POL.Orientation = "P";
        POL.Unreconciled = 1;
        if (POLimits.add() != 0) throw std::runtime_error(threadError().text);
        id = POL.LimitID.get();
    }
    (void)POLimits.close();
    return id;
}

}  // namespace

ReportRun valuationToPdf(const std::string& folder) {
    IniFile::setIniFolder(modulePath(folder));
    GLO.DATAPATH = modulePath(folder);
    GLO.COMPANYNAME = "Korvale Bench Co";
    GLO.USERID = "ADM";
    GLO.PRINTPREVIEW = 1;
    GLO.EMAILME = 0;
    GLO.EXPORTME = 0;
    // The report takes the format's LimitID as text.
    GLO.REPORTFILTER = std::to_string(benchFormat());
    PdfPerson person(modulePath(folder + "/Inventory Valuation Report.pdf"));
    ui::Desktop::current().setUser(&person);
    preview::setPreviewer(&person);
    const auto start = std::chrono::steady_clock::now();
    PrintINValuation();
    // The timing covers only the report itself, not the setup or the PDF check.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    preview::setPreviewer(nullptr);
    ui::Desktop::current().setUser(nullptr);
    IniFile::setIniFolder("");
    // A report that returns without writing the PDF fails the run.
    if (!std::filesystem::exists(folder + "/Inventory Valuation Report.pdf"))
        throw std::runtime_error("the valuation PDF was not made");
    return {seconds, person.pages};
}

}  // namespace krv::bench
