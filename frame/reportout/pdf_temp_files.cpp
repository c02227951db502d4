/*
 * Keeps a list of PDF files for one output file and joins them into that file. Start empties the
 * list and opens it. AddFile checks that a file exists, reads it through a tools document, and
 * lists it with its page count only if the read succeeds. Merge copies a lone file as it is;
 * otherwise it reads the first file, appends the pages of each later one, adds bookmarks,
 * optimises and writes the target. Finish can delete the listed files before closing the list.
 * AddFile, Merge and Finish refuse while DONEINIT is not 1, so Start must come first.
 */
#include "frame/reportout/pdf_temp_files.h"

#include <filesystem>
#include <system_error>

#include "frame/reportout/pdf_tools_document.h"
#include "frame/reportout/text_fit.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

// A path that clips to nothing gives an empty string without passing through nativePath or
// modulePath.
std::string longPath(std::string_view path) {
    std::string clipped = clip(path);
    return clipped.empty() ? std::string{} : modulePath(nativePath(clipped));
}

namespace {

// The error code is ignored, so a path that cannot be examined counts as missing. A folder also
// counts as missing, because is_regular_file is false for it.
bool fileExists(std::string_view name) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(nativePath(name), ignored);
}

// Initialise drops any engine document the object already holds, so the same object can be read
// again. The password is offered only when the row did not omit it.
std::uint8_t readRow(PdfToolsDocument& document, const PdfTempFileRow& row) {
    document.Initialise();
    return document.Read(false, row.PDFPASSOMITTED == 1, row.PDFFILENAME.clipped(), row.PDFPASSWORD.clipped());
}

// A single file is the merge as it is; a copy that fails (the disk full, the file gone) says
// why, for the caller must not take the target for the file.
std::int32_t copyOnly(const PdfTempFileRow& row, const std::string& target) {
    // With overwrite_existing, a file already at the target is replaced. The error_code overload
    // reports failure through `failed` instead of throwing.
    const std::string from = nativePath(row.PDFFILENAME.clipped());
    std::error_code failed;
    std::filesystem::copy_file(from, nativePath(target), std::filesystem::copy_options::overwrite_existing, failed);
    if (!failed) return 0;
    setDriverError(failed.value(), "cannot copy " + from + " to " + nativePath(target) + ": " + failed.message(),
                   target);
    return -1;
}

}  // namespace

// Only the queue is made here. DONEINIT 0 makes AddFile, Merge and Finish refuse until Start.
void PdfTempFiles::Construct() {
    FNQ = std::make_unique<Queue<PdfTempFileRow>>();
    DONEINIT = 0;
}

void PdfTempFiles::Start(std::uint8_t addBookmarks) {
    // Rows left from an earlier output file are dropped before the flag opens the list.
    FNQ->free();
    DONEINIT = 1;
    ADDBOOKMARKS = addBookmarks;
}

std::int32_t PdfTempFiles::AddFile(std::string_view name, std::optional<std::string_view> password,
                                   std::optional<std::string_view> bookmark) {
    // A name that is not an existing regular file is refused before any row is touched.
    if (DONEINIT != 1 || !fileExists(name)) return -1;
    // The row is filled in the queue's buffer but joins the list only through add below. A file
    // that does not read is never listed.
    PdfTempFileRow& row = FNQ->buffer();
    row = PdfTempFileRow{};
    row.PDFFILENAME = longPath(name);
    // PDFPASSOMITTED is 1 only when no password was passed at all. An empty password that is
    // passed still counts as given.
    row.PDFPASSOMITTED = password ? 0 : 1;
    if (password) row.PDFPASSWORD = *password;
    if (bookmark) row.PDFBOOKMARK = *bookmark;
    PdfToolsDocument document;
    // On a failed read the result is the engine's last error. On success it is 0, and only then is
    // the page count stored.
    std::int32_t result = readRow(document, row) == pdfOk ? 0 : document.LastError();
    if (result == 0) {
        row.PDFPAGECOUNT = document.PageCount();
        FNQ->add();
    }
    return result;
}

std::int32_t PdfTempFiles::Merge(std::string_view target) {
    // An unopened or empty list gives -1 without touching the target.
    if (DONEINIT != 1 || FNQ->records() == 0) return -1;
    // The target is clipped to 260 characters, the size of a PDFFILENAME field.
    std::string targetName = clippedText(longPath(target), 260);
    PdfBookmarkList bookmarks;
    bookmarks.SetDefaults(pdf::kFitPage, 0, 0, 0, 0, 0);
    // With one file no engine document is opened. The file is copied byte for byte, so it gets no
    // bookmarks and no optimisation.
    if (FNQ->records() == 1) return copyOnly(FNQ->rows()[0], targetName);
    // The first file's pages open the document; each further file may mark where its own begin.
    PdfToolsDocument merged;
    // If the first file no longer reads, the merge ends with the engine's error and nothing is
    // written.
    if (readRow(merged, FNQ->rows()[0]) != pdfOk) return merged.LastError();
    std::int32_t result = 0;
    // The loop stops at the first failure, and result keeps that file's read error or the insert's
    // error.
    for (std::size_t n = 1; n < FNQ->records() && result == 0; ++n) {
        const PdfTempFileRow& row = FNQ->rows()[n];
        // The bookmark is added before the file's pages go in, so PageCount() + 1 is the file's
        // first page. After a first file of 3 pages, the second file's bookmark points at page 4.
        if (marksFile(row)) bookmarks.Add(row.PDFBOOKMARK.clipped(), merged.PageCount() + 1, 1);
        PdfToolsDocument next;
        if (readRow(next, row) != pdfOk) {
            result = next.LastError();
        } else if (merged.InsertPages(next, -1, 1, -1) != pdfOk) {
            result = merged.LastError();
        }
    }
    merged.Optimize(true, true, true);
    // Bookmarks are applied only when every file went in and at least one file named a bookmark.
    if (result == 0 && bookmarks.Count() > 0 && bookmarks.Apply(merged) != pdfOk) result = merged.LastError();
    // The target is written only if every earlier step gave 0. With keep 1, merged keeps its
    // engine document for its own destructor to release.
    if (result == 0) result = merged.Write(false, -1, 2, 1, targetName) == pdfOk ? 0 : merged.LastError();
    return result;
}

bool PdfTempFiles::marksFile(const PdfTempFileRow& row) const {
    // Both must hold: bookmarks were asked for in Start, and the row's title is not blank.
    return ADDBOOKMARKS == 1 && !row.PDFBOOKMARK.clipped().empty();
}

void PdfTempFiles::Finish(std::uint8_t deleteFiles) {
    if (DONEINIT != 1) return;
    // Rows are taken from the front one at a time, and each file is removed before its row.
    if (deleteFiles == 1) {
        while (FNQ->records() > 0) {
            std::error_code ignored;  // a file already gone needs no deleting
            std::filesystem::remove(nativePath(FNQ->rows()[0].PDFFILENAME.clipped()), ignored);
            FNQ->remove(1);
        }
    }
    // Without deleting, the files stay on disk and only the list is dropped. Either way, DONEINIT
    // 0 closes the list until the next Start.
    FNQ->free();
    DONEINIT = 0;
}

}  // namespace krv
