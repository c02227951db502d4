// Generate: the status window, the page loop, batches of pages per page document, and
// the page list and name of each output file (finished in pdf_report_writer_finish.cpp).
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "frame/reportout/pdf_report_writer.h"
#include "frame/reportout/pdf_report_writer_run.h"
#include "frame/reportout/text_fit.h"
#include "platform/kits/os/file_calls.h"
#include "platform/kits/os/temp_files.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/metafile/file_output.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/property.h"
#include "platform/runtime/ui/window.h"

namespace krv {

// Finds an unused ".pdf" name in the system temporary folder. The system makes a unique ".TMP"
// name, the extension is changed to ".pdf", and that name is created exclusively. With
// keepReservation the empty file stays as the claim; otherwise it is removed and only the name is
// returned. The result is blank when the folder is unknown or all sixteen attempts fail.
std::string reserveTempPdf(bool keepReservation) {
    char folder[261] = {};
    std::uint32_t length = GetTempPathA(sizeof folder, folder);
    // A length of 0 is a failure. A length at or past the buffer's size means the folder's path
    // did not fit, so the buffer holds no folder.
    if (length == 0 || length >= sizeof folder) return {};
    // The ".TMP" file that makes a name unique goes again once its ".pdf" is made: left, one
    // would stay behind from every run until the folder ran out of names. A name whose
    // ".pdf" another run holds is passed over.
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[261] = {};
        // A unique number of 0 has the system choose the number and create the ".TMP" file, so the
        // name stays taken until it is removed below.
        if (GetTempFileNameA(folder, "pdf", 0, name) == 0) return {};
        FileNameParts parts;
        parts.Split(name, false);
        parts.SetExt(".pdf");
        std::string pdf = clippedText(longPath(parts.Merge()), 260);
        // Share mode 0 with create-new fails when the ".pdf" already exists, so a name that
        // another run holds leads to the next attempt.
        const WinHandle made = CreateFileA(pdf.c_str(), genericWrite, 0, nullptr, createNew, fileAttributeNormal, 0);
        // The ".TMP" goes whether or not the ".pdf" could be made.
        removeFile(name);
        if (made == invalidHandleValue) continue;
        CloseHandle(made);
        if (!keepReservation) removeFile(pdf);  // the name only has to be free; the file is not needed
        return pdf;
    }
    return {};
}

// Failures are ignored, so callers can clean up without checking first.
void removeFile(const std::string& name) {
    std::error_code ignored;  // gone already is as good as deleted
    std::filesystem::remove(nativePath(name), ignored);
}

// On failure the thread gets a driver error naming `to`, carrying errno (or EIO when errno stayed
// 0); noteUnwritten can then report it as the file's reason.
bool moveFile(const std::string& from, const std::string& to) {
    std::string error;
    // Cleared so that a stale errno from earlier is not blamed for this move.
    errno = 0;
    if (metafile::moveFileInto(nativePath(from), nativePath(to), error)) return true;
    setDriverError(errno ? errno : EIO, error, to);
    return false;
}

namespace {

// The status window's controls, in order.
constexpr int statusMessage = 1;
constexpr int progressBar = 2;
constexpr int pagesDone = 3;
constexpr int cancelButton = 4;
// Posted to the status window to begin the next output file.
constexpr ui::EventCode nextOutputFile = ui::privateEvent(1);
constexpr int pageTick = 10;  // hundredths of a second between pages
// How long one event of the status window waits for pages drawn on other threads.
constexpr std::chrono::milliseconds chunkWait{50};

}  // namespace

// A held page comes back first, with its marker finds renumbered to its place in the new list.
// Otherwise the next record of the queue is read, sized from the paper code when one is set, and
// scanned for markers. The result is false once the queue is used up.
bool PdfReportWriter::takePage(Run& run, PageFileQueue& pageFiles, std::int32_t pageNumber, PdfPageEntry& entry) {
    if (run.held) {
        entry = run.held->entry;
        for (WmfObjectRow found : run.held->found) {
            // For example, a page found as page 6 while the previous list held 5 pages becomes
            // page 1 of the new list.
            found.PAGENO = pageNumber;
            WPAR->WMFOBJQ->add(found);
        }
        run.held.reset();
        return true;
    }
    // inputPosition counts the records taken so far, so the next one is at inputPosition + 1.
    if (run.inputPosition >= pageFiles.records()) return false;
    pageFiles.get(++run.inputPosition);
    entry = PdfPageEntry{};
    std::string pageFile = clippedText(longPath(clip(pageFiles.buffer().FILENAME)), 260);
    // A paper code gives every page the same size and orientation before the marker scan sees it.
    if (PAPERCODE != 0) {
        entry.PWIDTH = PAPERWIDTH;
        entry.PHEIGHT = PAPERHEIGHT;
        entry.ISLANDSCAPE = static_cast<std::uint8_t>(ORIENTATION);
    }
    WPAR->WmfMarkerScan(pageFile, pageNumber, entry.PWIDTH, entry.PHEIGHT, entry.MWIDTH, entry.MHEIGHT);
    entry.FILENAME = pageFile;
    return true;
}

// The page list of the next output file holds up to pagesPerFile pages, or in carried naming it
// ends where the carried name changes. The page that changed the name is held, with its finds, for
// the next list. Then firstPage is set, the batch is capped and the file is named. The result is
// false when no page was left.
bool PdfReportWriter::BuildPageList(Run& run, PageFileQueue& pageFiles) {
    run.pageList.free();
    Queue<WmfObjectRow>& found = *WPAR->WMFOBJQ;
    found.free();
    PdfPageEntry entry;
    while (run.pageList.records() < run.pagesPerFile) {
        // Marks where this page's finds begin, so they can be moved out if the page has to wait
        // for the next file.
        const std::size_t foundBefore = found.records();
        const auto pageNumber = static_cast<std::int32_t>(run.pageList.records() + 1);
        if (!takePage(run, pageFiles, pageNumber, entry)) break;
        if (run.naming == Run::Naming::Carried) {
            std::string carried = WPAR->LastFileName();
            if (run.pageList.records() == 0) {
                run.carriedName = carried;
            } else if (carried != run.carriedName) {
                Run::HeldPage& held = run.held.emplace(Run::HeldPage{entry, {}});
                held.found.assign(found.rows().begin() + static_cast<std::ptrdiff_t>(foundBefore), found.rows().end());
                while (found.records() > foundBefore) found.remove(found.records());
                break;
            }
        }
        run.pageList.add(entry);
    }
    std::int32_t rows = static_cast<std::int32_t>(run.pageList.records());
    // The pages taken so far, less one waiting for the next file, end with this list.
    run.firstPage = run.inputPosition - (run.held ? 1 : 0) - run.pageList.records() + 1;
    // A batch larger than the list becomes the list's size, so the whole list is written as one
    // document, the same as batch 0 does.
    if (run.batch >= rows) run.batch = rows;
    if (rows > 0) nameOutputFile(run);
    return rows > 0;
}

void PdfReportWriter::nameOutputFile(Run& run) {
    switch (run.naming) {
        case Run::Naming::Single: break;
        // Example: base "report" with 120 pages at 10 per file gives 2 digits, and the third file
        // is "report_03".
        case Run::Naming::Numbered: {
            std::string number = std::to_string(++run.outputCounter);
            if (static_cast<int>(number.size()) < run.numberDigits) {
                number.insert(0, static_cast<std::size_t>(run.numberDigits) - number.size(), '0');
            }
            run.outputName.SetName(run.baseName + "_" + number);
            break;
        }
        // Listed naming takes the next row of OUTFILENAMELIST. Rows past its end give no name, and
        // such a file is not written.
        case Run::Naming::Listed: run.outputName.Split(OutputFileName(++run.outputCounter), false); break;
        case Run::Naming::Carried: run.outputName.Split(carriedFileName(run.carriedName), false); break;
    }
}

std::string PdfReportWriter::carriedFileName(std::string_view carried) const {
    if (carried.starts_with('I')) {
        // "I3" gives row 3 of the list. "Fsales" and "sales" both name sales.pdf in the default
        // folder.
        return CompletedFileName(OutputFileName(static_cast<std::int32_t>(leadingNumber(carried.substr(1)))));
    }
    if (carried.starts_with('F')) carried.remove_prefix(1);
    // Text printed on a page names a file in the output folder, never one elsewhere.
    if (carried.find_first_of("\\/") != std::string_view::npos || carried.find("..") != std::string_view::npos) {
        // A blank name leaves the file unnamed, so FinishOutputFile refuses to write it.
        return {};
    }
    return CompletedFileName(carried);
}

// Every new page document, whether begun by WritePage or by a chunk thread, gets the same
// compression, link analysis, document information and, when embedding is on, the font list.
void PdfReportWriter::setUpDocument(PdfDocument& document) const {
    SetDocumentAnnotationInfo(document, 255, 0, 0, 0, 0, 0, 0);
    document.SetCompression(VBCOMPRESS, VBTEXT, VBASCII, VCOLOR, VJPGQUAL, VINDEXED, VMONO);
    document.EnableLinkAnalyzer(VBENABLELINK);
    document.SetDocumentInfo(pdf::kInfoTitle, TITLE);
    document.SetDocumentInfo(pdf::kInfoSubject, SUBJECT);
    document.SetDocumentInfo(pdf::kInfoAuthor, AUTHOR);
    document.SetDocumentInfo(pdf::kInfoKeywords, KEYWORDS);
    document.SetDocumentInfo(pdf::kInfoCreator, CREATOR);
    if (DOEMBEDDEDFONTS == 1) {
        document.SetEmbeddingOptions(DOEMBEDALLOW, DOEMBEDFORCE, 0);
        // The no-embed list is emptied before the rows are added, so the rows alone decide.
        if (DOEMPTYEMBEDLIST == 1) document.ClearNoEmbedList();
        for (const EmbedFontRow& font : EMBEDFONTQ->rows()) {
            document.SetFontEmbedding(font.EMBEDTYPE, font.FONTNAME.clipped());
        }
    }
}

// Example with batch 3 and 7 pages: documents begin at positions 1, 4 and 7 and are written at 3,
// 6 and 7. With batch 1 each page is its own document; with batch 0 one document is written at the
// last page.
void PdfReportWriter::WritePage(Run& run, std::size_t position) {
    const std::size_t last = run.pageList.records();
    const std::size_t b = static_cast<std::size_t>(run.batch);
    PdfDocument& document = run.document;
    if (position == 1 || b == 1 || (b > 0 && position % b == 1)) {
        document.Create();
        setUpDocument(document);
    }
    // An unread page closes the document. The pageUnread flag set by notePageUnread then ends the
    // whole run.
    if (addReportPage(document, run.pageList.get(position)) == ReportPage::Unread) {
        notePageUnread(run, position);
        document.Close();
        return;
    }
    bool complete = b == 0 ? position == last : position % b == 0 || position == last;
    if (!complete) return;
    // The reserved name is kept, so no other run can take it before the document writes into it.
    std::string temporary = reserveTempPdf(true);
    if (temporary.empty() || document.Write(false, 0, -1, temporary) != pdfOk) {
        run.partUnwritten = temporary.empty() ? "no temporary file could be made" : pdf::pdfLastErrorText();
        if (!temporary.empty()) removeFile(temporary);
    } else if (writtenAsMade(run)) {
        run.finishedFile = temporary;
    } else if (run.tempFiles.AddFile(temporary) != 0) {
        run.partUnwritten = pdf::pdfLastErrorText();  // written, but it does not read back
        removeFile(temporary);
    }
    document.Close();
}

// The lambda captures this writer, so the writer must outlive the chunks; Generate's run always
// releases them first.
void PdfReportWriter::startChunks(Run& run) const {
    // The threads read the writer's settings and the page list while they draw; nothing
    // changes either until they are done.
    run.chunks =
        std::make_unique<PdfPageChunks>(run.pageList, [this](PdfDocument& document) { setUpDocument(document); });
}

void PdfReportWriter::notePageUnread(Run& run, std::size_t position) {
    run.pageUnread = true;
    unwrittenFile_ = clip(run.outputName.Merge());
    // Example: firstPage 7 and position 3 report page 9 of the report.
    unwrittenReason_ = "Page " + std::to_string(run.firstPage + position - 1) +
                       " of the report could not be read: " + pdf::pdfLastErrorText();
}

// Each call waits at most chunkWait and shows the count of drawn pages as progress. Once every
// page is drawn, the chunks are joined into a reserved temporary file that FinishOutputFile later
// names.
void PdfReportWriter::awaitChunks(Run& run) {
    const bool drawn = run.chunks->waitForPages(chunkWait);
    run.pagePosition = run.chunks->pagesDone();
    if (!drawn) return;
    // A chunk that failed fails the whole file: nothing is made to finish, as when one
    // document cannot be written, and no page is drawn again one at a time.
    run.pagePosition = run.pageList.records();
    std::string temporary = reserveTempPdf(true);
    if (run.chunks->join(temporary) == pdfOk) {
        run.finishedFile = temporary;
    } else {
        // A nonzero unreadPage is passed as a position in the page list; 0 means the join itself
        // failed.
        if (run.chunks->unreadPage() != 0) {
            notePageUnread(run, run.chunks->unreadPage());
        } else {
            run.partUnwritten = pdf::pdfLastErrorText();
        }
        removeFile(temporary);
    }
    run.chunks.reset();
}

// Only batch 0 qualifies, because batches make several documents that must be merged. ObjectCount
// 0 means no page carried a marker.
bool PdfReportWriter::writtenAsMade(const Run& run) const {
    return run.batch == 0 && WPAR->ObjectCount() == 0 && BOOKMARKS->Count() == 0 && WATERMARKS->Count() == 0 &&
           ANNOTATIONS->Count() == 0 && DOOVERLAY != 1 && VBENABLESECURITY == 0 && DSG.SOURCE == 0 && VLAYOUT == 0 &&
           VPAGEMODE == 0 && VVIEWERPREFS == 0 && VVERSION == defaultPdfVersion;
}

// The window's events drive the run. nextOutputFile builds a page list, and each timer event
// writes one page or waits for the chunks. Once every page is done, the file is finished and the
// next one is posted. Hidden with showStatus 0, the window still runs the loop. The result is
// false only after a cancel.
bool PdfReportWriter::runStatusWindow(Run& run, PageFileQueue& pageFiles, std::uint8_t showStatus) {
    ui::Window window("Please Wait...");
    window.procedureName = "PdfReportWriter.Generate";
    window.font = {.name = "MS Sans Serif", .size = 8};
    window.add(ui::ControlType::String, "?STATUSMESSAGE", "Generating PDF");
    window.add(ui::ControlType::Progress, "?PROGRESS1");
    window.add(ui::ControlType::String, "?LOC:PCTDONE");
    window.add(ui::ControlType::Button, "?CANCEL", "Cancel");
    if (showStatus == 0) window.setProperty(0, ui::prop::hide, "1");
    window.open();
    window.setTimer(0);
    window.post(nextOutputFile);
    while (auto event = window.nextEvent()) {
        if (event->code == nextOutputFile) {
            // The timer stays off while the list is built; paceTimer restarts it once the file is
            // ready.
            window.setTimer(0);
            // Begins an empty set of batch documents for this output file.
            run.tempFiles.Start(0);
            if (!BuildPageList(run, pageFiles)) break;
            window.control(statusMessage).text = "Generating PDF: " + run.outputName.NAME;
            run.pagePosition = 0;
            // Chunks are used only for a file complete as made and long enough for PdfPageChunks
            // to find them worthwhile.
            if (writtenAsMade(run) && PdfPageChunks::worthIt(run.pageList.records())) startChunks(run);
            window.paceTimer(pageTick);
        } else if (event->code == ui::EventCode::Timer) {
            window.setTimer(0);
            const std::size_t rows = run.pageList.records();
            if (run.chunks || run.pagePosition < rows) {
                if (run.chunks) {
                    awaitChunks(run);
                } else {
                    WritePage(run, ++run.pagePosition);
                }
                if (run.pageUnread) break;
                // rows is never 0 here, because an empty list ends the loop. Example: 3 of 8 pages
                // shows 37.
                window.control(progressBar).progress = static_cast<long>(run.pagePosition * 100 / rows);
                window.control(pagesDone).text =
                    "Page " + std::to_string(run.pagePosition) + " of " + std::to_string(rows);
                window.paceTimer(pageTick);
                window.display();
            } else {
                // A failed file is noted and the run goes on with the next file.
                if (!FinishOutputFile(run)) run.everyFileWritten = false;
                run.tempFiles.Finish(1);
                window.post(nextOutputFile);
            }
        } else if (event->code == ui::EventCode::Accepted && event->control == cancelButton) {
            int answer = ui::message("Do you wish to Cancel the PDF Generation?", "Cancel PDF?",
                                     ui::MessageIcon::Question, ui::button::yes | ui::button::no, ui::button::no);
            // No is the default, so dismissing the question keeps the run going.
            if (answer == ui::button::yes) {
                run.cancelled = true;
                break;
            }
        }
    }
    window.close();
    return !run.cancelled;
}

std::uint8_t PdfReportWriter::Generate(PageFileQueue& pageFiles, std::uint8_t showStatus, std::int32_t batch,
                                       std::int32_t pagesPerFile) {
    cancelled_ = false;
    unwrittenFile_.clear();
    unwrittenReason_.clear();
    unsignedFile_.clear();
    unsignedReason_.clear();
    if (pageFiles.records() == 0) return 0;
    // Generate works on the lists Init makes.
    if (!GENFILENAMELIST) return 0;
    Run run;
    // A negative batch counts as 0, one document per output file.
    run.batch = batch < 0 ? 0 : batch;
    // Carried names come first, then the name list (which needs pagesPerFile and a row), then
    // FILENAME alone or numbered.
    if (EMBEDFILENAMES == 1) {
        run.naming = Run::Naming::Carried;
        pagesPerFile = 0;  // a file ends where the carried name changes
    } else if (pagesPerFile > 0 && OUTFILENAMELIST->records() > 0) {
        run.naming = Run::Naming::Listed;
    } else {
        if (clip(FILENAME).empty()) return 0;
        run.outputName.Split(longPath(FILENAME), false);
        if (pagesPerFile > 0) {
            run.naming = Run::Naming::Numbered;
            run.baseName = run.outputName.NAME;
            // Ceiling division: 25 pages at 10 per file give 3 files and 1 digit; 120 pages give
            // 12 files and 2 digits.
            std::size_t files = (pageFiles.records() + pagesPerFile - 1) / static_cast<std::size_t>(pagesPerFile);
            run.numberDigits = static_cast<int>(std::to_string(files).size());
        }
    }
    // Of several files, which would be the one to open?
    if (run.naming != Run::Naming::Single) DORUN = 0;
    // Without pagesPerFile, every page fits one list; carried naming still ends a list at a name
    // change.
    run.pagesPerFile = pagesPerFile > 0 ? static_cast<std::size_t>(pagesPerFile) : pageFiles.records();

    // The top window's timer is put back afterwards, paced or plain as before, since the status
    // window's pacing replaces it.
    ui::Window* inForce = ui::Desktop::current().top();
    int savedTimer = inForce ? inForce->timer() : 0;
    bool savedPaced = inForce && inForce->timerPaced();
    bool finished = runStatusWindow(run, pageFiles, showStatus);
    cancelled_ = run.cancelled;
    if (run.pageUnread) run.everyFileWritten = false;
    // What the output file in progress had made when Cancel came goes: its batches and a
    // file made but not named.
    run.tempFiles.Finish(1);
    // A file made complete but left unnamed by a cancel is removed.
    if (!run.finishedFile.empty()) removeFile(run.finishedFile);
    if (inForce) savedPaced ? inForce->paceTimer(savedTimer) : inForce->setTimer(savedTimer);

    if (DORUN == 1) openResult();
    return finished && run.everyFileWritten ? 1 : 0;
}

void PdfReportWriter::openResult() {
    // Only a file this run wrote is opened: an older file of the same name is not the result.
    const std::string wanted = upper(longPath(FILENAME));
    bool written = false;
    for (const OutputFileRow& row : GENFILENAMELIST->rows()) {
        if (upper(longPath(row.FILENAME.clipped())) == wanted) written = true;
    }
    if (!written) return;
    PdfDocument document;
    document.Create();
    // Without RUNAPPNAME the file opens with the system's default program.
    if (RUNAPPNAME.empty()) {
        document.OpenResult(FILENAME, std::nullopt, 1, false, true);
    } else {
        document.OpenResult(FILENAME, RUNAPPNAME, 1, false, false);
    }
    document.Close();
}

}  // namespace krv
