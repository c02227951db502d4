// The frame every report procedure runs in: the start of the report, the data pass on the
// progress window's timer with its Cancel button, and the output sequence
// (ReportOutputTail) that previews or prints the pages, writes the PDF on request, mails
// it, exports the rows and cleans up. A report gives only its layout, its data pass and the
// values below. Its start and data pass read one moment of the company (read_snapshot.h).
//
//     ReportFrame frame(report, settings, pass);
//     frame.run();   // GLOBALRESPONSE is set when it returns
//
// A report that reads its own rows (a listing printed whole, a form of one record) sets no
// `next` and prints everything in `finish`:
//
//     ReportFrame(report, {.procedureName = "PrintPickTicket", .files = {&INTicket, &INTkDet}},
//                 {.finish = [&] { return printEverything(); }}).run();   // its ReadStatus
//
// A step that works through many rows at once (gathering, sorting) keeps the progress bar
// moving and the Cancel button and Esc answered by asking the frame as it goes:
//
//     for (long long n = 0; n < rows; ++n) {
//         if (!frame.keepGoing(n, rows)) return;   // the person cancelled the run
//         ...
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/reportout/pdf_report_writer.h"
#include "frame/reportout/report_page_queues.h"
#include "frame/reportout/run_progress.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/ui/window.h"

namespace krv {

// What a report hands to the frame.
struct ReportSettings {
    std::string procedureName{};   // "PrintINAdjustProof"
    std::string pdfName{};         // the default PDF is DATAPATH\<pdfName>.pdf
    std::string title{};           // second heading row of the export
    std::string printJobName{};    // the print job's name; blank: as the PDF is named
    std::vector<std::string> columnRows{};   // tab-separated column headings, none to three rows, after
                                             // the company, the title and an empty row of the export
    std::string textFileName{};    // the previewer's text-file argument: blank or "~" + a name
    File* drivingFile = nullptr;   // the file the pass reads; its size drives the percentage
    File* countFile = nullptr;     // its number of records explains an empty report
    std::vector<File*> files{};    // opened for the run when closed (one that cannot be is named in
                                   // the standard warning and ends the run), closed after it
    int recordsPerTick = 25;
    bool offersExport = true;      // false: no export button, and EXPORTME and the export rows are
                                   // left alone
    std::optional<bool> preview{}; // previews (true) or prints directly (false) as the report's own
                                   // question chose; unset: GLO:PRINTPREVIEW decides
};

// The report's own data pass.
struct ReportPass {
    std::function<void()> open{};          // opens the report's files and view (warnings its own;
                                           // its start's code goes to the frame's startedReads); a
                                           // file it could not open ends the run there
    std::function<int()> next{};           // reads the next record: 0, 33 at the end, else an error
                                           // (the thread's error names the file that failed);
                                           // unset: the report reads no records, `finish` prints it all
    std::function<bool()> accept{};        // the record is within the report's limits (all when unset)
    std::function<void()> print{};         // prints the record and adds its export row
    std::function<ReadStatus()> finish{};  // prints the closing bands (totals) once the pass reached its
                                           // end, also when no record was within the limits (optional);
                                           // a failed read it answers ends the run as `next`'s does
    std::function<void()> trailingRows{};  // export rows after the printed ones (optional)
    std::function<void()> close{};         // closes the report's files
};

// Per-run state of a report.
enum class ReportStatus { Completed = 1, NotCompleted = 2 };

class ReportFrame {
public:
    ReportFrame(report::Report& report, ReportSettings settings, ReportPass pass);
    ~ReportFrame();
    ReportFrame(const ReportFrame&) = delete;
    ReportFrame& operator=(const ReportFrame&) = delete;

    // The whole report: start, data pass, output sequence, close routine.
    void run();

    void ReportOutputTail();

    // From inside a step of the data pass: shows `done` of `total` of the step on the progress
    // bar (which runs once over the whole run, see run_progress.h) and
    // answers the Cancel button and Esc waiting meanwhile. False once the run has stopped
    // (cancelled, or ended for a partial preview): the step should return at once.
    bool keepGoing(long long done, long long total);
    // The same for a step that gathers rows which a later step prints: the gathering fills
    // half of what the bar has left, so that the printing has the other half, and the bar
    // never reads 100% while pages are still to be made.
    bool keepGathering(long long done, long long total);
    // From inside a step of the data pass that met a failed read: shows its error (the
    // driver's reason with it) in the record retrieval warning, naming its file (the driving
    // file when it names none), and ends the run with nothing previewed, printed, written or
    // mailed. A failed read of `next` or `finish` ends the run so as well. Called from the
    // pass's `open`, it ends the run before the data pass starts.
    void stopForFailedRead(ThreadError failure);
    // From the pass's `open`: takes what the start of its reads answered (the set of its file
    // or view). A failed read ends the run there; any other code but 0 shows the view open
    // warning, and the pass reads on without its limits.
    void startedReads(int code);

    int recordsPerTick() const { return recordsPerTick_; }
    bool pdfMade() const { return pdfMade_; }
    bool stoppedAtFailure() const { return runFailed_; }  // told; nothing was output
    ReportPageQueues& pageQueues() { return queues_; }

private:
    void start();
    void dataPass();
    void firstTick();
    bool readRecords();           // false when the pass has ended
    void openReport();
    void finishPass();
    void showProgress();
    bool showPercent(int passPercent);
    bool serveWaitingInput();
    // Serves waiting input when a look is due (a while since the last); false once the run stopped.
    bool lookForInput();
    void askCancel(bool byEsc);
    void stopPass(ReportStatus status);
    // Once a page of the report could not be written (or would pass the page files' budget):
    // tells why and ends the run with nothing printed (the pages made are not the whole
    // report); true then.
    bool pagesLost();
    // Ends the report's last page; false (told as pagesLost tells it) when it was not written.
    bool endLastPage();
    void nothingToPrint();
    void nothingToPrintDirectly();
    void printPages(long copies);
    void askForPdf();
    void writePdf();
    void tellPdfNotWritten();
    void mailPdf();
    std::string mailedPdfName(const std::string& pdfFile);
    // Removes the PDF made for the mail and gives PDFFILENAME back the report's name.
    void forgetMailedPdf();
    void actInPreview(preview::PreviewButton button);
    void pdfFromPreview(bool mailed);
    void exportFromPreview();
    void closeRoutine();
    void openFiles();
    void closeFiles();
    // Once a file of the run could not be opened (at its start or during its pass), ends the
    // run with nothing output, the failure told once; true then.
    bool openFailed();

    report::Report& report_;
    ReportSettings settings_;
    ReportPass pass_;
    PdfReportWriter writer_;
    ReportPageQueues queues_;
    ui::Window progress_;
    std::vector<File*> openedFiles_;   // the report's files this run opened
    std::optional<TempFolder> mailFolder_;  // holds the PDF made for the mail until it is sent
    std::string pdfNameBeforeMail_;
    std::string savedFolder_;  // the current folder when the report started, made current again at its end

    ReportStatus status_ = ReportStatus::NotCompleted;
    bool preview_ = true;
    bool reportOpened_ = false;
    bool partialPreview_ = false;
    bool namingHookInstalled_ = false;
    bool firstPass_ = true;
    bool nothingShown_ = false;  // stopped by Esc: no page is shown or printed
    bool runFailed_ = false;     // a failed read or a page not written ended the run: nothing is output
    int recordsPerTick_ = 25;
    std::optional<File::FailedOpenWatch> openWatch_;  // the failed opens since the run started
    long long bytesRead_ = 0;
    long long fileSize_ = 0;
    long long recordBytes_ = 0;
    RunProgress runProgress_;
    int percentShown_ = -1;
    int passPercentShown_ = -1;
    long long stepsSinceInput_ = 0;
    std::int64_t inputLookedAt_ = 0;  // clock milliseconds of the latest look for waiting input
    bool halted_ = false;             // the person stopped the run: nothing more is printed
    double copies_ = 1;
    long zoomBits_ = 0;
    bool pdfMade_ = false;
    bool pdfAskedInPreview_ = false;  // a PDF was asked for (or mailed) with the pages still shown
};

}  // namespace krv
