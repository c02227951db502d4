// The start of a report and its data pass on the progress window's timer.
#include "frame/reportout/report_frame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_display_strings.h"
#include "frame/reportout/report_output_flags.h"
#include "frame/show_warning.h"
#include "platform/classlib/error_class.h"
#include "platform/kits/os/process_info.h"
#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_snapshot.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/globals.h"

namespace krv {

namespace {

// The progress window's controls, in order.
constexpr int thermometer = 1;
constexpr int percentText = 2;
constexpr int userText = 3;
constexpr int cancelButton = 4;
constexpr int progressTick = 1;  // hundredths of a second between batches of records
constexpr long long inputCheckSteps = 4096;  // steps of a long pass between looks at waiting input
// However slow its steps or long its pages, a run looks for waiting input at least this often
// (real milliseconds), so that a cancel is answered at once.
constexpr std::int64_t inputLookMs = 100;

constexpr int fileReadWarning = 35;
constexpr int viewOpenWarning = 36;

}  // namespace

ReportFrame::ReportFrame(report::Report& report, ReportSettings settings, ReportPass pass)
    : report_(report), settings_(std::move(settings)), pass_(std::move(pass)) {
    progress_.procedureName = settings_.procedureName;
    progress_.add(ui::ControlType::Progress, "?Progress:Thermometer");
    progress_.add(ui::ControlType::String, "?Progress:PctText");
    progress_.add(ui::ControlType::String, "?Progress:UserString");
    progress_.add(ui::ControlType::Button, "?Progress:Cancel", "Cancel");
    progress_.alerts.alert(ui::key::esc);  // Esc asks as the Cancel button does
}

ReportFrame::~ReportFrame() { report_.setPageWritten(nullptr); }

void ReportFrame::run() {
    {
        // Whoever posts meanwhile, the report's figures come from one moment of the company,
        // on every thread its pass reads with; the output sequence needs it no longer.
        ReadSnapshot moment;
        start();
        if (!runFailed_) dataPass();  // unless the pass's open met a failed read
    }
    ReportOutputTail();
    closeRoutine();
    queues_.Destroy();
}

void ReportFrame::start() {
    currentErrors().SetProcedureName(settings_.procedureName);
    LoadReportDisplayStrings("DUDORODA.INI", "", "Preview", "Do you wish to PREVIEW this Report?");
    savedFolder_ = currentFolder();
    preview::setPrinterCopies(1);
    zoomBits_ = GLO.PREVIEWZOOM == 1 ? 0x10 : GLO.PREVIEWZOOM == 2 ? 8 : 0;
    preview_ = settings_.preview.value_or(GLO.PRINTPREVIEW != 0);
    status_ = ReportStatus::NotCompleted;
    recordsPerTick_ = settings_.recordsPerTick;
    GLO.GLOBALREQUEST = 0;
    GLO.GLOBALRESPONSE = 0;
    openWatch_.emplace();
    openFiles();
    if (openFailed()) return;
    if (pass_.open) pass_.open();
    if (openFailed()) return;
    if (settings_.drivingFile) {
        fileSize_ = settings_.drivingFile->fileSize();
        long long records = settings_.drivingFile->records();
        recordBytes_ = records > 0 ? fileSize_ / records : 0;
    }

    ui::discardWaitingKeys();  // keys typed before the report started are not its answers
    ReportDisplayStrings texts = reportDisplayStrings();
    progress_.caption = preview_ ? texts.ProgWinTitlePrvw.clipped() : texts.ProgWinTitlePrnt.clipped();
    progress_.control(percentText).text = texts.ProgWinPctText.clipped();
    progress_.control(userText).text = texts.ProgWinUsrText.clipped();
    report_.setRunDate(clock().today());
    report_.setRunTime(clock().now());
    // A body that prints many pages between its progress steps (an item's whole history) is
    // still stopped as soon as the person cancels.
    report_.setPageWritten([this] { return lookForInput(); });
    inputLookedAt_ = clock().milliseconds();
}

void ReportFrame::dataPass() {
    progress_.open();
    progress_.paceTimer(progressTick);
    while (auto event = progress_.nextEvent()) {
        if (event->code == ui::EventCode::Timer) {
            if (firstPass_) firstTick();
            if (!readRecords()) {
                finishPass();
                if (!runFailed_ && !pagesLost()) stopPass(ReportStatus::Completed);
            }
        } else if (event->code == ui::EventCode::Accepted && event->control == cancelButton) {
            askCancel(false);
        } else if (event->code == ui::EventCode::AlertKey && event->key == ui::key::esc) {
            askCancel(true);
        }
    }
}

void ReportFrame::firstTick() {
    firstPass_ = false;
    if (GeneratePdfFlag == 1 && !namingHookInstalled_) {
        queues_.SetNamingHook(report_);
        namingHookInstalled_ = true;
    }
    GLO.PDFFILENAME = clip(GLO.DATAPATH.view()) + "\\" + settings_.pdfName + ".pdf";
    GLO.EMAILME = 0;
    GeneratePdfFlag = 0;
    if (!settings_.offersExport) return;  // the export request and rows stay as they were
    GLO.EXPORTME = 0;
    restartExportRows(settings_.title, settings_.columnRows);
}

void ReportFrame::openFiles() {
    for (File* file : settings_.files) {
        if (file->isOpen()) continue;
        if (file->open() != 0) {
            ShowFileWarning(Msg::OpenFailed, file->declaration().name);
            return;
        }
        openedFiles_.push_back(file);
    }
}

void ReportFrame::closeFiles() {
    for (File* file : openedFiles_) (void)file->close();
    openedFiles_.clear();
}

bool ReportFrame::readRecords() {
    if (!pass_.next) return false;  // the report prints everything in its closing step
    for (int n = 0; n < recordsPerTick_; ++n) {
        int result = pass_.next();
        if (openFailed()) return true;
        if (result == errors::recordNotAvailable) return false;
        if (result != 0) {
            // What was printed before the failed read is not the report: nothing of it is output.
            stopForFailedRead(ReadStatus::of(result).failure());
            return true;
        }
        if (!pass_.accept || pass_.accept()) {
            openReport();
            pass_.print();
            if (pagesLost() || !progress_.isOpen()) return true;  // the print step stopped the run
        }
        // A record counts on the bar once it is printed: the steps its printing runs (a saved
        // format's whole body) fill the bar from where the records before it left it.
        bytesRead_ += recordBytes_;
        showProgress();
    }
    return true;
}

void ReportFrame::openReport() {
    if (reportOpened_) return;
    reportOpened_ = true;
    copies_ = report_.copies();
}

// A report with closing bands prints them even when no record was within its limits.
void ReportFrame::finishPass() {
    if (!pass_.finish) return;
    openReport();
    if (const ReadStatus read = pass_.finish(); read.failed()) stopForFailedRead(read.failure());
}

void ReportFrame::showProgress() {
    showPercent(fileSize_ > 0 ? static_cast<int>(std::min<long long>(bytesRead_ * 100 / fileSize_, 100)) : 0);
}

bool ReportFrame::keepGoing(long long done, long long total) {
    if (!progress_.isOpen() || pagesLost()) return false;
    const bool moved = showPercent(total > 0 ? static_cast<int>(std::clamp<long long>(done * 100 / total, 0, 100)) : 0);
    if (moved || ++stepsSinceInput_ >= inputCheckSteps) return serveWaitingInput();
    return lookForInput();
}

bool ReportFrame::lookForInput() {
    if (halted_ || !progress_.isOpen()) return !halted_;
    if (clock().milliseconds() - inputLookedAt_ < inputLookMs) return true;
    return serveWaitingInput();
}

bool ReportFrame::keepGathering(long long done, long long total) { return keepGoing(done, 2 * total); }

void ReportFrame::stopForFailedRead(ThreadError failure) {
    if (failure.fileName.empty() && settings_.drivingFile) failure.fileName = settings_.drivingFile->declaration().name;
    const std::string file = failure.fileName;
    setThreadError(std::move(failure));  // the warning shows the failed read's error
    ShowFileWarning(fileReadWarning, file);
    runFailed_ = true;
    stopPass(ReportStatus::NotCompleted);
}

bool ReportFrame::openFailed() {
    if (!openWatch_ || !openWatch_->anyFailed()) return false;
    // Nothing the report would print can be read without the file; reads of it since answer
    // only that it is not open. The opener told why, or the warning does now.
    if (errorCode() != errors::noError) ShowFileWarning(Msg::OpenFailed, threadError().fileName);
    runFailed_ = true;
    stopPass(ReportStatus::NotCompleted);
    return true;
}

void ReportFrame::startedReads(int code) {
    ReadStatus read;
    if (read.took(code)) return;
    if (read.failed())
        stopForFailedRead(read.failure());
    else
        ShowPlainWarning(viewOpenWarning);
}

bool ReportFrame::pagesLost() {
    if (!report_.pageFailure()) return false;
    if (runFailed_) return true;
    runFailed_ = true;
    const ThreadError& why = *report_.pageFailure();
    if (report_.pageBudgetReached())  // the budget's own message says where and what to do
        ui::message(why.text, "Report Stopped", ui::MessageIcon::Exclamation);
    else
        ui::message(
            "A page of the report could not be written, so the report was stopped and nothing of it is "
            "shown, printed or written to a file.||" +
                (why.driverMessage.empty() ? why.text : why.driverMessage),
            "Report Stopped", ui::MessageIcon::Exclamation);
    if (progress_.isOpen()) stopPass(ReportStatus::NotCompleted);
    return true;
}

bool ReportFrame::endLastPage() {
    if (report_.endPage()) return true;
    pagesLost();
    return false;
}

// Takes the progress window's events up to its next timer tick, which comes as soon as no
// input waits: Cancel and Esc are answered as between ticks.
bool ReportFrame::serveWaitingInput() {
    stepsSinceInput_ = 0;
    inputLookedAt_ = clock().milliseconds();
    while (auto event = progress_.nextEvent()) {
        if (event->code == ui::EventCode::Timer) return true;
        if (event->code == ui::EventCode::Accepted && event->control == cancelButton) askCancel(false);
        else if (event->code == ui::EventCode::AlertKey && event->key == ui::key::esc) askCancel(true);
        if (!progress_.isOpen()) return false;
    }
    return false;
}

// `passPercent`: of the pass under way; the bar shows the share of the whole run. True when
// the pass moved on by a percent: waiting input is answered at that pace whatever the bar
// shows (a later pass may move on while the bar stands at its end).
bool ReportFrame::showPercent(int passPercent) {
    const bool moved = passPercent != passPercentShown_;
    passPercentShown_ = passPercent;
    const int percent = runProgress_.shown(passPercent);
    if (percent == percentShown_) return moved;
    percentShown_ = percent;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%3d", percent);
    progress_.control(thermometer).progress = percent;
    progress_.control(percentText).text = digits + reportDisplayStrings().ProgWinPctText.clipped();
    progress_.display();
    return moved;
}

void ReportFrame::askCancel(bool byEsc) {
    ReportDisplayStrings texts = reportDisplayStrings();
    int sure = ui::message(texts.CancelAreYouSureText.clipped(), texts.CancelAreYouSureTitle.clipped(),
                           ui::MessageIcon::Question, texts.ButtonYesNo.clipped(), 2);
    if (sure != 1) return;
    recordsPerTick_ = 1;
    if (!preview_ || report_.pageNumber() == 0) {
        nothingShown_ = byEsc;
        halted_ = true;
        stopPass(ReportStatus::NotCompleted);
        return;
    }
    int partial = ui::message(texts.CancelPrvwPartialText.clipped(), texts.CancelPrvwPartialTitle.clipped(),
                              ui::MessageIcon::Question, texts.ButtonYesNoIgnore.clipped(), 2);
    if (partial == 1) {
        partialPreview_ = true;
        halted_ = true;
        stopPass(ReportStatus::Completed);
    } else if (partial == 2) {
        nothingShown_ = byEsc;
        halted_ = true;
        stopPass(ReportStatus::NotCompleted);
    }
    // Ignore: the pass goes on, one record per tick.
}

void ReportFrame::stopPass(ReportStatus status) {
    status_ = status;
    progress_.setTimer(0);
    progress_.close();
}

}  // namespace krv
