// The finishing of each output file: the marker finds into the lists, the merge of the
// page documents, document information, viewer settings, bookmarks, watermarks,
// annotations, overlay, protection, signature, optimisation and the write.
#include <utility>
#include <vector>

#include "frame/reportout/pdf_report_writer.h"
#include "frame/reportout/pdf_report_writer_run.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"

namespace krv {

namespace {

template <class Row>
void restoreRows(Queue<Row>& queue, const std::vector<Row>& rows) {
    queue.free();
    for (const Row& row : rows) queue.add(row);
}

// What markers add to the lists belongs to the pages of one output file: the lists go
// back to what the caller gave when the file is done.
class CallersLists {
public:
    CallersLists(PdfBookmarkList& bookmarks, PdfWatermarkList& watermarks, PdfAnnotationList& annotations)
        : bookmarks_(bookmarks), watermarks_(watermarks), annotations_(annotations),
          bookmarkRows_(bookmarks.BOOKMARKSQ.rows()), watermarkPages_(watermarks.OUTPUTQ.rows()),
          annotationPlaces_(annotations.OUTPUTQ.rows()) {}
    ~CallersLists() {
        restoreRows(bookmarks_.BOOKMARKSQ, bookmarkRows_);
        restoreRows(watermarks_.OUTPUTQ, watermarkPages_);
        restoreRows(annotations_.OUTPUTQ, annotationPlaces_);
    }
    CallersLists(const CallersLists&) = delete;
    CallersLists& operator=(const CallersLists&) = delete;

private:
    PdfBookmarkList& bookmarks_;
    PdfWatermarkList& watermarks_;
    PdfAnnotationList& annotations_;
    std::vector<PdfBookmarkRow> bookmarkRows_;
    std::vector<PdfWatermarkRow> watermarkPages_;
    std::vector<PdfAnnotationPlacement> annotationPlaces_;
};

std::string_view textOf(const std::string* text) { return text ? std::string_view(*text) : std::string_view(); }

}  // namespace

void PdfReportWriter::placeFoundObjects() {
    std::int32_t type = 0, page = 0, user = 0;
    std::string text;
    double x = 0, y = 0;
    for (std::int32_t n = 1; n <= WPAR->ObjectCount(); ++n) {
        if (WPAR->GetObject(n, type, page, text, user, x, y) != 0) continue;
        switch (type) {
            case markerBookmark: BOOKMARKS->SetPage(user, page, 0, text); break;
            case markerAnnotationPlace: ANNOTATIONS->AddPlacement(user, page, x, y); break;
            case markerWatermarkPage: WATERMARKS->AddPageRange(user, page); break;
            default: break;
        }
    }
}

bool PdfReportWriter::applyFeatures(PdfToolsDocument& tools, std::string& signatureFailure) {
    if (BOOKMARKS->Count() > 0) BOOKMARKS->Apply(tools);
    if (WATERMARKS->Count() > 0) WATERMARKS->Apply(tools);
    if (ANNOTATIONS->Count() > 0) ANNOTATIONS->Apply(tools);
    // An overlay that cannot be placed leaves the file without it.
    if (DOOVERLAY == 1) tools.Overlay(PDFOLVERLAYFILE.clipped(), PDFOLVERLAYPW.view(), OVLPATTERN, OVLALIGNMENT);
    // A file asked to be protected is not written without its protection.
    bool asAsked = true;
    if (VBENABLESECURITY != 0) {
        asAsked = tools.SetSecurity(VSUSERPW.view(), VSOWNERPW.view(), VBENABLESECURITY, KEYLENGTH, PERMISSIONS) ==
                  pdfOk;
    }
    // A signature that fails leaves the file unsigned; the file is still written.
    const pdf::PdfRect signatureRect{DSG.LEFT, DSG.TOP, DSG.RIGHT, DSG.BOTTOM};
    std::uint8_t signature = pdfOk;
    if (DSG.SOURCE == 1) {
        signature =
            tools.SignWithCertificate(textOf(DSG.REASON), textOf(DSG.LOCATION), textOf(DSG.CONTACTINFO),
                                      textOf(DSG.IMAGEFILE), DSG.PCERT, DSG.PAGEINDEX, DSG.DWFLAGS, signatureRect);
    } else if (DSG.SOURCE == 2) {
        signature = tools.SignWithPfx(textOf(DSG.PFXFILE), textOf(DSG.PFXPASSWORD), textOf(DSG.REASON),
                                      textOf(DSG.LOCATION), textOf(DSG.CONTACTINFO), textOf(DSG.IMAGEFILE),
                                      DSG.PAGEINDEX, DSG.DWFLAGS, signatureRect);
    }
    if (signature != pdfOk) {
        signatureFailure = pdf::pdfLastErrorText().empty() ? "the signature failed" : pdf::pdfLastErrorText();
    }
    return asAsked;
}

bool PdfReportWriter::FinishOutputFile(Run& run) {
    CallersLists callers(*BOOKMARKS, *WATERMARKS, *ANNOTATIONS);
    clearError();  // what goes wrong with this file is its reason, not an error of before
    placeFoundObjects();
    std::string outputName = run.outputName.Merge();
    GENFILENAMELIST->buffer().FILENAME = outputName;
    // A file without a name (past the end of the name list, or refused) is not written.
    const bool named = !clip(outputName).empty();
    if (!run.partUnwritten.empty()) {
        noteUnwritten(outputName, std::exchange(run.partUnwritten, {}));
        return false;
    }
    if (!run.finishedFile.empty()) {
        // The page document wrote the whole file: it only takes its name.
        const std::string finished = std::exchange(run.finishedFile, {});
        const bool written = named && moveFile(finished, outputName);
        if (!written) removeFile(finished);
        return offered(written, outputName);
    }
    std::string target = named ? reserveTempPdf(false) : std::string();
    bool written = false;
    std::string signatureFailure;
    PdfToolsDocument tools;
    // What the merge made is finished only when it reads back: an empty document is no report.
    if (!target.empty() && run.tempFiles.Merge(target) == 0 && tools.Initialise(std::nullopt, 0) == pdfOk &&
        tools.Read(false, true, target) == pdfOk) {
        tools.SetAuthor(AUTHOR);
        tools.SetCreator(CREATOR);
        tools.SetSubject(SUBJECT);
        tools.SetTitle(TITLE);
        tools.SetKeywords(KEYWORDS);
        tools.SetSpecVersion(VVERSION);
        tools.SetPageLayout(VLAYOUT);
        tools.SetPageMode(VPAGEMODE);
        tools.SetViewerPreferences(VVIEWERPREFS);
        const bool asAsked = applyFeatures(tools, signatureFailure);
        tools.Optimize(true, true, true);
        written = asAsked && tools.Write(false, -1, 2, 1, outputName) == pdfOk;
    }
    tools.Close();
    if (!target.empty()) removeFile(target);
    if (!offered(written, outputName)) return false;
    if (signatureFailure.empty()) return true;
    if (unsignedFile_.empty()) {
        unsignedFile_ = clip(outputName);
        unsignedReason_ = signatureFailure;
    }
    return false;
}

bool PdfReportWriter::offered(bool written, const std::string& outputName) {
    if (written) {
        GENFILENAMELIST->add();
        if (offered_) ui::offerFile(nativePath(outputName));  // a browser user downloads it
    } else {
        noteUnwritten(outputName);
    }
    return written;
}

void PdfReportWriter::noteUnwritten(const std::string& outputName, std::string reason) {
    if (!unwrittenFile_.empty() || !unwrittenReason_.empty()) return;
    unwrittenFile_ = clip(outputName);
    if (!reason.empty()) {
        unwrittenReason_ = std::move(reason);
        return;
    }
    const ThreadError& why = threadError();
    unwrittenReason_ = why.code == errors::fileSystemError && !why.driverMessage.empty() ? why.driverMessage : why.text;
}

}  // namespace krv
