// ProcessData: the report run over the procedure's data on the progress window's timer.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/report_writer/report_layout.h"
#include "platform/kits/report_writer/runtime_report.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv::reportwriter {

namespace {

// The progress window's controls, in order.
constexpr int thermometer = 1;
constexpr int counterText = 2;
constexpr int cancelButton = 3;
constexpr int tick = 1;  // hundredths of a second between batches of records
// At most this many records are read per timer event, so the window handles Cancel and Esc between
// batches rather than only after the last record.
constexpr int recordsPerTick = 50;

// One run of the report: timer events read records in batches and print them through the layout's
// bands, finish prints the closing footers and summaries, and failure_ keeps the first reason the
// run had to stop.
class ReportRun {
public:
    // The controls are added in the order the constants at the top number them. Esc is made an
    // alert key so it arrives as an AlertKey event and is handled like the Cancel button.
    ReportRun(CRuntimeReport& kit, ReportLayout& layout) : kit_(kit), layout_(layout) {
        progress_.procedureName = "ProcessData";
        progress_.caption = kit.NLS("Report Progress", "", "Caption", "Progress");
        progress_.add(ui::ControlType::Progress, "?Progress:Thermometer");
        progress_.add(ui::ControlType::String, "?Progress:Counter");
        progress_.add(ui::ControlType::Button, "?Progress:Cancel", kit.NLS("Cancel", "", "Cancel", "Progress"));
        progress_.alerts.alert(ui::key::esc);
    }

    // True when every record was read; false when the person cancelled.
    bool run() {
        progress_.open();
        progress_.paceTimer(tick);
        // A timer event whose batch ends with no failure means the data ran out, so the run is
        // finished. A failure has already closed the window through stop, leaving finished_ false,
        // and so has a confirmed cancel.
        while (auto event = progress_.nextEvent()) {
            if (event->code == ui::EventCode::Timer) {
                if (!readRecords() && failure_.empty()) {
                    finished_ = true;
                    progress_.close();
                }
            } else if ((event->code == ui::EventCode::Accepted && event->control == cancelButton) ||
                       (event->code == ui::EventCode::AlertKey && event->key == ui::key::esc)) {
                askCancel();
            }
        }
        return finished_;
    }

    void finish() {
        // With no record taken nothing prints: no footers, no summaries, no endPage.
        if (kit_.RecordCounter == 0) return;
        // The closing footers and summaries print the values of the last record taken, from its
        // snapshot.
        kit_.RestoreRecordBuffers();
        printFooters(0);
        for (int summary : layout_.summaries()) print(summary);
        if (!layout_.report().endPage()) fail();
    }

    // The reason the pages could not be written; empty when they were.
    const std::string& failure() const { return failure_; }

private:
    bool readRecords() {
        for (int n = 0; n < recordsPerTick && failure_.empty(); ++n) {
            kit_.FetchNext();
            // FetchErrorCode takes this code past the last record; the batch ends and run treats
            // it as finished.
            if (kit_.FetchErrorCode == errors::recordNotAvailable) return false;  // the last record was read
            if (kit_.FetchErrorCode != 0) {
                failRead();
                return false;
            }
            // The counter rises before takeRecord, so the first record sees 1 and skips the break
            // check.
            ++kit_.RecordCounter;
            takeRecord();
        }
        // A band that failed to print set failure_ and ended the loop early; the progress is not
        // shown then.
        if (!failure_.empty()) return false;
        showProgress();
        return true;
    }

    void takeRecord() {
        kit_.SaveRecordBuffers();
        auto& groups = layout_.groups();
        std::vector<std::string> keys;
        keys.reserve(groups.size());
        for (const ReportGroup& group : groups) keys.push_back(group.on.evaluate().toString());
        // broke becomes the outermost group whose key changed, and every group inside it breaks
        // too. With groups Category, Supplier and keys ("A","X") then ("A","Y"), broke is 1: the
        // Supplier footer prints from the previous record's buffers, then its header prints. With
        // ("B","X"), broke is 0 and both footers print, the inner one first, then both headers. On
        // the first record broke stays 0, so every header prints and every key is stored.
        std::size_t broke = 0;
        if (kit_.RecordCounter > 1) {
            while (broke < groups.size() && groups[broke].key == keys[broke]) ++broke;
            if (broke < groups.size()) {
                kit_.RestorePreviousBuffers();  // the footers show the group that ended
                printFooters(broke);
                kit_.RestoreRecordBuffers();
            }
        }
        for (std::size_t g = broke; g < groups.size(); ++g) {
            groups[g].key = keys[g];
            print(groups[g].header);
        }
        // Totals take this record before the detail bands print, so a total shown in a detail
        // already counts it; detailPrinted resets the per-detail totals only after the export row
        // is read.
        layout_.addToTotals();
        for (int detail : layout_.details()) print(detail);
        kit_.ExportRows.push_back(layout_.detailRow());
        layout_.detailPrinted();
    }

    // The footers of group `level` and the groups inside it, the innermost first.
    void printFooters(std::size_t level) {
        auto& groups = layout_.groups();
        // The g-- > level form counts down to level without wrapping the unsigned index when level
        // is 0. groupBroke follows each footer, so the footer prints the totals before they start
        // again.
        for (std::size_t g = groups.size(); g-- > level;) {
            print(groups[g].footer);
            layout_.groupBroke(g);
        }
    }

    void print(int band) {
        // Band 0 means none (a group with no header or footer). Once failure_ is set, each print
        // does nothing for the rest of the batch.
        if (band == 0 || !failure_.empty()) return;
        if (!layout_.report().print(band))
            fail();
        else
            keepWithinBounds();
    }

    // A page that cannot be written, or would pass the page files' budget, ends the run.
    void fail() {
        const ThreadError& error = threadError();
        stop(error.driverMessage.empty() ? error.text : error.text + ": " + error.driverMessage);
    }

    // A record that could not be read ends the run: the records before it are not the report.
    void failRead() {
        const ThreadError& error = threadError();
        std::string reason = error.driverMessage.empty() ? error.text : error.text + ": " + error.driverMessage;
        if (!error.fileName.empty()) reason = error.fileName + ": " + reason;
        stop(kit_.NLS("The report was stopped after " + std::to_string(kit_.RecordCounter) +
                          " records: the next could not be read.|" + reason,
                      "", "ReadFailed", "Progress"));
    }

    void stop(std::string reason) {
        // Only the first reason is kept. The window closes with finished_ false, so run reports
        // that not every record was read.
        if (!failure_.empty()) return;
        failure_ = std::move(reason);
        finished_ = false;
        progress_.close();
    }

    // A run that starts a page beyond the kit's limit ends; the report itself stops at the
    // page files' budget.
    void keepWithinBounds() {
        report::Report& report = layout_.report();
        const std::size_t pages = report.pageQueue().size();
        // With MaxPages 5000 and 5000 pages queued, a band that leaves a page open has begun page
        // 5001, which stops the run. A last band that ends exactly on page 5000 leaves no page
        // open and passes.
        if (pages >= kit_.MaxPages && report.pageOpen())
            stop(kit_.NLS("The report was stopped as it began page " + std::to_string(pages + 1) +
                              ": a report prints at most " + std::to_string(kit_.MaxPages) +
                              " pages.|Narrow its filter to print less.",
                          "", "PageLimit", "Progress"));
    }

    void showProgress() {
        // most is the larger of the expected count and the count so far, so the bar never passes
        // 100 and the counter never reads more done than in all. MaxProcessedRecords 200 with 50
        // read gives 25 and "50 of 200"; with 0 expected and 50 read, most is 50 and the bar shows
        // 100.
        const unsigned long most = std::max(kit_.MaxProcessedRecords, kit_.RecordCounter);
        progress_.control(thermometer).progress =
            most == 0 ? 0 : static_cast<long>(std::min<unsigned long>(kit_.RecordCounter * 100 / most, 100));
        progress_.control(counterText).text = std::to_string(kit_.RecordCounter) + " " +
                                              kit_.NLS("of", "", "Of", "Progress") + " " + std::to_string(most);
        progress_.display();
    }

    void askCancel() {
        // The button that the final 2 names is No. Only Yes closes the window, and it leaves
        // finished_ false, so the run counts as cancelled with no failure.
        if (ui::message(kit_.NLS("Are you sure you want to cancel the report?", "", "Question", "Cancel"),
                        kit_.NLS("Cancel Report", "", "Caption", "Cancel"), ui::MessageIcon::Question, "&Yes|&No",
                        2) == 1)
            progress_.close();
    }

    CRuntimeReport& kit_;
    ReportLayout& layout_;
    ui::Window progress_;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace

void CRuntimeReport::ProcessData() {
    // Response stays 2 unless a run completes with at least one record and its pages are taken.
    Response = 2;
    RecordCounter = 0;
    FetchErrorCode = 0;
    pages_.clear();
    // A new report for each run replaces the one before, and pages_ is cleared so the preview
    // queue never shows the pages of an earlier run.
    report_ = std::make_unique<report::Report>();
    Report = report_.get();
    Report->setPageFilesBudget(MaxPageFileBytes);
    ReportLayout layout(*Report);
    std::string error;
    std::string folder = SearchPath.clipped();
    // The layout is built, and every expression compiled, before OpenData, so a fault in the
    // design is shown without the data being opened.
    if (!layout.build(Layout, folder, error)) {
        ui::message(fileNameOf(FileName.clipped()) + "|" + error,
                    NLS("Report file not printed", "", "PrintCaption", "ReportManager"), ui::MessageIcon::Exclamation);
        return;
    }
    Report->setCopies(Copies);
    ExportHeadings = layout.detailHeadings();
    ExportRows.clear();
    TakeReport();
    if (!OpenData()) return;
    ReportRun run(*this, layout);
    const bool completed = run.run();
    if (completed) run.finish();
    // The data is closed after each run that opened it, whether it completed, was cancelled or
    // failed.
    CloseData();
    if (!run.failure().empty()) {
        ui::message(fileNameOf(FileName.clipped()) + "|" + run.failure(),
                    NLS("Report not printed", "", "PagesCaption", "ReportManager"), ui::MessageIcon::Exclamation);
        return;
    }
    // A cancelled run or one with no records ends here silently, with Response 2.
    if (!completed || RecordCounter == 0) return;
    // The page queue becomes the list of page files that PrintPreviewQueue points at; when it
    // cannot be read, the thread's error text is shown instead.
    std::optional<std::vector<std::string>> pages = Report->pageQueue().toVector();
    if (!pages) {
        ui::message(fileNameOf(FileName.clipped()) + "|" + threadError().text,
                    NLS("Report not printed", "", "PagesCaption", "ReportManager"), ui::MessageIcon::Exclamation);
        return;
    }
    pages_ = std::move(*pages);
    Response = 1;
    TakeReportAgain();
    PreviewPages();
}

}  // namespace krv::reportwriter
