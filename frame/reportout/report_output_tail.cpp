// The output sequence after a report's data pass: preview or print, the PDF on request,
// the mail, the export and the close routine.
#include <array>
#include <string>
#include <vector>

#include "frame/reportout/report_display_strings.h"
#include "frame/reportout/report_frame.h"
#include "frame/reportout/report_output_flags.h"
#include "platform/classlib/error_class.h"
#include "platform/kits/os/process_info.h"
#include "platform/kits/preview/copies.h"
#include "platform/kits/preview/mailer.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/kits/preview/printer.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/spooled_rows.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/file_use.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/user_file.h"
#include "suite/krvmisc.h"

namespace krv {

namespace {

constexpr const char* previewIni = "DUDORODA.INI";

std::string emptyReportReason(long long records) {
    switch (records) {
    case 0: return "The primary file has no records!";
    case 1: return "Your Limits have excluded the one record!";
    case 2: return "Your Limits have excluded both records!";
    default: return ("Your Limits have excluded all " + std::to_string(records) + " records!").substr(0, 64);
    }
}

// The e-mail signature of the user signed in on this thread; the thread's user buffer is
// left as it was.
std::string currentUserSignature() {
    UserFileRecord saved = USR;
    std::string signature;
    const bool read = withFileOpen(UserFile, [&] {
        USR.UserID = GLO.USERID;
        const int found = UserFile.get(UserFileRecord::KeyUserID);
        if (found == errors::noError) signature = USR.EmailSignature.clipped();
        return found == errors::noError || found == errors::recordNotFound;
    });
    USR = saved;
    if (!read) currentErrors().ThrowFile(Msg::RecordRetrievalError, UserFile.declaration().name);
    return signature;
}

}  // namespace

void ReportFrame::nothingToPrint() {
    long long records = settings_.countFile ? settings_.countFile->records() : 0;
    std::string reason = emptyReportReason(records);
    setNothingToPreview("Nothing to Print...", reason);
    ui::message(reason, "Nothing to Print...", ui::MessageIcon::Exclamation,
                reportDisplayStrings().ButtonOk.clipped(), 1);
}

// A direct print that made no page, or never opened its report, says so in the display
// strings' own words.
void ReportFrame::nothingToPrintDirectly() {
    ReportDisplayStrings texts = reportDisplayStrings();
    ui::message(texts.NothingToPrntText.clipped(), texts.NothingToPrntTitle.clipped(), ui::MessageIcon::Exclamation,
                texts.ButtonOk.clipped(), 1);
}

void ReportFrame::printPages(long copies) {
    SpooledRows pages = report_.pageQueue();  // shares the names; copies are added to this list alone
    int saved = preview::printerCopies();
    preview::setPrinterCopies(static_cast<int>(preview::HANDLECOPIES(pages, copies)));
    // The print job (and the PDF a browser prints from) is named as the report says, else as
    // its PDF is.
    const std::string jobName = !settings_.printJobName.empty() ? settings_.printJobName
                                : !settings_.pdfName.empty()    ? settings_.pdfName
                                : !settings_.title.empty()      ? settings_.title
                                                                : settings_.procedureName;
    if (!preview::printPages(pages, jobName)) {
        ui::message(threadError().text, "Print Report", ui::MessageIcon::Exclamation);
    }
    preview::setPrinterCopies(saved);
}

void ReportFrame::ReportOutputTail() {
    if (preview_ && !runFailed_) {
        if (((status_ == ReportStatus::Completed && !nothingShown_) || partialPreview_) && endLastPage()) {
            queues_.Copy(report_);
            long answer = 0;
            if (!report_.pageQueue().empty()) {
                report_.setCopies(static_cast<int>(copies_));
                preview::PreviewArguments arguments;
                arguments.pages = report_.pageQueue();  // shared, not copied
                arguments.zoom = 100;
                arguments.report = &report_;
                arguments.iniName = previewIni;
                arguments.emailIcon = "eml.ico";
                arguments.pdfIcon = "pdf.ico";
                if (settings_.offersExport) {
                    arguments.exportIcon = "export.ico";
                    arguments.exportText = "Export This Report";
                }
                arguments.pdfText = "Generate PDF File";
                arguments.emailText = "Email Report (pdf)";
                arguments.textFileName = settings_.textFileName;
                // The previewer's options follow whether the report names a text file to it.
                arguments.numbers = settings_.textFileName.empty() ? std::array<long, 3>{1, 0, 1}
                                                                   : std::array<long, 3>{0, 76, 0};
                arguments.zoomBits = zoomBits_;
                arguments.whileShown = [this](preview::PreviewButton button) { actInPreview(button); };
                preview::PreviewFlags flags{settings_.offersExport && GLO.EXPORTME == 1, GeneratePdfFlag == 1,
                                            GLO.EMAILME == 1};
                answer = preview::PRINTPREVIEW(arguments, flags);
                if (settings_.offersExport) GLO.EXPORTME = flags.exportReport ? 1 : 0;
                GeneratePdfFlag = flags.generatePdf ? 1 : 0;
                GLO.EMAILME = flags.emailPdf ? 1 : 0;
                GLO.GLOBALRESPONSE = static_cast<std::uint8_t>(answer);
                if (answer == 1) printPages(report_.copies());
            } else {
                nothingToPrint();
            }
            status_ = static_cast<ReportStatus>(answer);
        } else if (!reportOpened_) {
            nothingToPrint();
        }
    } else if (runFailed_ || nothingShown_) {
        report_.clearPageQueue();  // a failure told already, or Esc: nothing of it goes out
    } else if (reportOpened_) {
        // A pass stopped through Cancel prints the pages made so far.
        if (endLastPage()) {
            queues_.Copy(report_);
            if (!report_.pageQueue().empty()) {
                long stored = report_.property(report::kPropStoredCopies) == 1 ? static_cast<long>(copies_) : 0;
                printPages(stored ? stored : report_.copies());
            } else {
                nothingToPrintDirectly();
            }
        }
    } else {
        nothingToPrintDirectly();
    }

    askForPdf();
    status_ = ReportStatus::Completed;
    if (queues_.NEWPREVIEWQUEUE.records() > 0 && GeneratePdfFlag == 1) writePdf();
    if (GLO.EMAILME == 1) mailPdf();
    // A PDF made from the preview counts as asked for: the next report names its pages by the hook.
    if (pdfAskedInPreview_) GeneratePdfFlag = 1;
    report_.clearPageQueue();
}

void ReportFrame::actInPreview(preview::PreviewButton button) {
    switch (button) {
    case preview::PreviewButton::GeneratePdf: pdfFromPreview(false); break;
    case preview::PreviewButton::Email: pdfFromPreview(true); break;
    case preview::PreviewButton::Export:
        if (settings_.offersExport) exportFromPreview();
        break;
    }
}

// The PDF steps of the output sequence, run while the pages stay shown; the flags are back at 0
// afterwards, so that closing the preview does not make the same PDF again.
void ReportFrame::pdfFromPreview(bool mailed) {
    GLO.EMAILME = mailed ? 1 : 0;
    GeneratePdfFlag = 1;
    askForPdf();
    if (GeneratePdfFlag == 1) {
        pdfAskedInPreview_ = true;
        if (queues_.NEWPREVIEWQUEUE.records() > 0) writePdf();
        if (mailed) mailPdf();
    }
    GLO.EMAILME = 0;
    GeneratePdfFlag = 0;
}

// The export of the close routine, run while the pages stay shown: the report's trailing rows
// go with this export only, so that another export from the same preview holds the same rows.
void ReportFrame::exportFromPreview() {
    const std::size_t printedRows = GLO.RXQUEUE.records();
    if (pass_.trailingRows) pass_.trailingRows();
    REPORTEXPORT();
    GLO.RXQUEUE.locked([printedRows](auto& rows) {
        while (rows.records() > printedRows) rows.remove(rows.records());
    });
}

void ReportFrame::askForPdf() {
    ViewPdfFlag = 0;
    if (GLO.EMAILME == 1) {
        GeneratePdfFlag = 1;  // a mailed report needs its PDF
        GLO.PDFFILENAME = mailedPdfName(GLO.PDFFILENAME.clipped());
        return;
    }
    if (GeneratePdfFlag != 1) return;
    std::optional<std::string> chosen =
        ui::askFileName("PDF File Name and Location", GLO.PDFFILENAME.clipped(), "PDF Files|*.pdf|All Files|*.*", true);
    if (!chosen) {
        GeneratePdfFlag = 0;
        return;
    }
    GLO.PDFFILENAME = *chosen;
    if (ui::message("Do you wish to view the PDF file when it is created?", "View PDF?", ui::MessageIcon::Question,
                    "&Yes|&No") == 1) {
        ViewPdfFlag = 1;
    }
}

// The PDF made only to be mailed goes under the report's file name into a private temporary
// folder of its own: it never takes the place of a file the person made, and only it goes
// once mailed. The report's own PDF name is what PDFFILENAME says again afterwards.
std::string ReportFrame::mailedPdfName(const std::string& pdfFile) {
    pdfNameBeforeMail_ = pdfFile;
    std::string error;
    mailFolder_ = TempFolder::create("krv-mail", error);
    if (!mailFolder_) {
        setDriverError(0, error, pdfFile);
        return {};  // no name: no PDF, so no mail, and the person is told
    }
    const std::size_t slash = pdfFile.find_last_of('\\');
    return modulePath(mailFolder_->string()) + "\\" + pdfFile.substr(slash == std::string::npos ? 0 : slash + 1);
}

void ReportFrame::writePdf() {
    writer_.Init(report_, GLO.PDFFILENAME.clipped(), std::nullopt, 1, 0);
    writer_.SetPaper(0, 0, std::nullopt, 0, 0);
    writer_.SetAuthor();
    writer_.SetTitle();
    writer_.SetSubject();
    writer_.SetCreator();
    writer_.SetKeywords();
    writer_.SetRun(0);
    if (ViewPdfFlag == 1) writer_.SetRun(1);
    writer_.SetOffered(GLO.EMAILME != 1);  // the mail's PDF goes to the mail alone
    pdfMade_ = writer_.Generate(queues_.NEWPREVIEWQUEUE, 1, 0, 0) == 1;
    // A mailed report says so when its PDF is missing (mailPdf); a PDF asked for on its own
    // is told here, so that a run whose file is not there never looks as if it worked.
    if (!pdfMade_ && !writer_.cancelled() && GLO.EMAILME != 1) tellPdfNotWritten();
    writer_.Reset();
}

void ReportFrame::tellPdfNotWritten() {
    const std::string file = writer_.unwrittenFile().empty() ? GLO.PDFFILENAME.clipped() : writer_.unwrittenFile();
    std::string text = "The PDF file " + file + " could not be created.";
    if (!writer_.unwrittenReason().empty()) text += "||" + writer_.unwrittenReason();
    ui::message(text, "Generate PDF File", ui::MessageIcon::Exclamation);
}

void ReportFrame::mailPdf() {
    // Only a PDF this run wrote goes out: an older file of the same name is not this report.
    if (!pdfMade_) {
        forgetMailedPdf();
        std::string text = "The PDF file was not created, so the report was not e-mailed.";
        if (!writer_.unwrittenReason().empty()) text += "||" + writer_.unwrittenReason();
        ui::message(text, "Email Report (pdf)", ui::MessageIcon::Exclamation);
        return;
    }
    const long sent = preview::RUDEZODOdovuve(2, GLO.PDFFILENAME.clipped(), MM.TOADDRESS.clipped(), MM.TONAME.clipped(),
                                              MM.SUBJECT.clipped(), currentUserSignature());
    // The mailer's reason is taken before anything else can set the thread's error.
    const std::string failure = sent == 1 || errorCode() == 0 ? std::string() : threadError().text;
    forgetMailedPdf();  // made for the mail alone: it goes once the mail is sent or not
    if (sent == 1) {
        ui::message("The report was e-mailed.", "Email Report (pdf)", ui::MessageIcon::Information);
    } else if (!failure.empty()) {
        ui::message("The report could not be e-mailed.||" + failure, "Email Report (pdf)",
                    ui::MessageIcon::Exclamation);
    }
}

void ReportFrame::forgetMailedPdf() {
    mailFolder_.reset();  // with the mailed PDF in it
    GLO.PDFFILENAME = pdfNameBeforeMail_;
}

void ReportFrame::closeRoutine() {
    if (pass_.close) pass_.close();
    closeFiles();
    if (progress_.isOpen()) progress_.close();
    if (GLO.EXPORTME == 1 && settings_.offersExport) {
        if (pass_.trailingRows) pass_.trailingRows();
        REPORTEXPORT();
    }
    GLO.GLOBALRESPONSE = static_cast<std::uint8_t>(status_ == ReportStatus{} ? 2 : static_cast<int>(status_));
    currentErrors().ClearProcedureName();
    // Whatever the run did to the current folder, the report leaves it where it found it.
    if (upper(currentFolder()) != upper(savedFolder_)) (void)setCurrentFolder(savedFolder_);
}

}  // namespace krv
