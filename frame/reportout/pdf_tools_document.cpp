/*
 * Manages one engine document handle, PDFDOC, from creation to writing. Initialise drops any
 * handle already held and asks the engine for a new one. Read loads a file into it, InsertPages
 * and the setters change it, and Write saves it under a name. Each call after Initialise first
 * checks begin() and returns early, without calling the engine, if that fails. Engine codes are
 * passed to take to form the uint8 results. Page numbers come in counted from 1 and are passed to
 * the engine counted from 0.
 */
#include "frame/reportout/pdf_tools_document.h"

#include "frame/reportout/text_fit.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/paths.h"

namespace krv {

using namespace krv::pdf;

void PdfToolsDocument::Kill() {
    // The engine document is deleted only if one is held; ClearDocument runs either way.
    if (PDFDOC != 0) PXCp_Delete(PDFDOC);
    ClearDocument();
}

std::uint8_t PdfToolsDocument::Initialise(std::optional<std::string_view> fileName, std::uint8_t unicode) {
    if (PDFDOC != 0) Kill();
    begin(false);
    UNICODE = unicode;
    // FILENAME is set only when a name is given, trimmed to 519 characters.
    if (fileName) FILENAME = trimmedText(*fileName, 519);
    PdfHandle handle = 0;
    std::int32_t code = PXCp_Init(&handle);
    // PDFDOC is set only when the engine code is not negative.
    if (code >= 0) PDFDOC = handle;
    return take(code);
}

std::uint8_t PdfToolsDocument::Read(bool takeOwnName, bool passwordOmitted, std::string_view fileName,
                                    std::string_view password) {
    if (!begin()) return pdfFailed;
    // With takeOwnName, the file is the one named to Initialise, and fileName is ignored.
    if (!takeOwnName) FILENAME = trimmedText(fileName, 519);
    // A blank name is refused before the engine is called.
    if (clip(FILENAME).empty()) return refuse();
    std::u16string wide = wideText(nativePath(FILENAME), 521);  // the engine works on this system's paths
    std::int32_t code = PXCp_ReadDocumentW(PDFDOC, wide.c_str(), 0);
    // For a protected file, a matched user or owner password turns the code into 0. The read is
    // then finished unless the code is kPdfPasswordRefused, in which case that code becomes the
    // result.
    if (code == kPdfPasswordNeeded) {
        if (!passwordOmitted) {
            std::string given = clip(password);
            code = PXCp_CheckPassword(PDFDOC, given.c_str(), static_cast<std::int32_t>(given.size()));
            if (code == kPdfUserPassword || code == kPdfOwnerPassword) code = 0;
        }
        if (code != kPdfPasswordRefused) code = PXCp_FinishReadDocument(PDFDOC, 0);
    }
    return take(code, true);
}

std::int32_t PdfToolsDocument::PageCount() {
    if (!begin()) return -1;
    std::int32_t count = 0;
    LASTERRORCODE = PXCp_GetPagesCount(PDFDOC, &count);
    // Any negative engine code gives -1, and the code is kept in LASTERRORCODE.
    return LASTERRORCODE < 0 ? -1 : count;
}

std::uint8_t PdfToolsDocument::InsertPages(PdfToolsDocument& source, std::int32_t insertBefore,
                                           std::int32_t firstPage, std::int32_t lastPage) {
    // Page numbers here count from 1. A source with no engine document is refused.
    if (!begin() || source.PDFDOC == 0 || firstPage < 1) return refuse();
    std::int32_t sourcePages = source.PageCount();
    // A last page of -1 means every page from firstPage onward: with firstPage 1 and a 5-page
    // source, pages 1 to 5.
    if (lastPage == -1) lastPage = sourcePages;
    // A range that runs past the source's end, or runs backwards, is refused. If the source's page
    // count fails, sourcePages is -1 and every range is refused.
    if (lastPage > sourcePages || lastPage < firstPage) return refuse();
    if (insertBefore != -1 && (insertBefore < 1 || insertBefore > PageCount())) return refuse();
    PdfPageRange range;
    // The engine counts from 0: pages 2 to 4 become 1 to 3, insertBefore 1 becomes 0, and -1 still
    // appends.
    range.startPage = firstPage - 1;
    range.endPage = lastPage - 1;
    range.insertBefore = insertBefore == -1 ? -1 : insertBefore - 1;
    range.reserved = 0;
    return take(PXCp_InsertPagesTo(source.PDFDOC, PDFDOC, &range, 1, 0));
}

std::uint8_t PdfToolsDocument::Optimize(bool fonts, bool namedDestinations, bool streamCompression) {
    if (!begin()) return pdfFailed;
    // Each step runs only if asked, and the first one that fails ends the call. If none is asked,
    // the result comes from answer().
    if (fonts && take(PXCp_OptimizeFonts(PDFDOC, 0)) != pdfOk) return pdfFailed;
    if (namedDestinations && take(PXCp_OptimizeRemoveNamedDests(PDFDOC)) != pdfOk) return pdfFailed;
    if (streamCompression) return take(PXCp_OptimizeStreamCompression(PDFDOC));
    return answer();
}

std::uint8_t PdfToolsDocument::SetDocumentInfo(std::int32_t entry, std::string_view text) {
    if (!begin()) return pdfFailed;
    std::string clipped = clip(text);
    std::u16string wide = wideText(clipped, 2 * clipped.size() + 2);
    return take(PXCp_SetDocumentInfoW(PDFDOC, entry, wide.c_str()));
}

std::uint8_t PdfToolsDocument::SetSpecVersion(std::int32_t version, std::int32_t) {
    if (!begin()) return pdfFailed;
    return take(PXCp_SetSpecVersion(PDFDOC, version));
}

std::uint8_t PdfToolsDocument::SetPageLayout(std::int32_t layout) {
    if (!begin()) return pdfFailed;
    return take(PXCp_SetPageLayout(PDFDOC, layout));
}

std::uint8_t PdfToolsDocument::SetPageMode(std::int32_t mode) {
    if (!begin()) return pdfFailed;
    return take(PXCp_SetPageMode(PDFDOC, mode));
}

std::uint8_t PdfToolsDocument::SetViewerPreferences(std::int32_t preferences) {
    if (!begin()) return pdfFailed;
    return take(PXCp_SetViewerPreferences(PDFDOC, preferences));
}

std::uint8_t PdfToolsDocument::SetAnnotsInfo(const PdfAnnotationInfo& info) {
    if (!begin()) return pdfFailed;
    return take(PXCp_SetAnnotsInfo(PDFDOC, &info));
}

std::uint8_t PdfToolsDocument::Write(bool takeOwnName, std::int32_t show, std::int32_t flags, std::int32_t keep,
                                     std::string_view name) {
    if (!begin()) return pdfFailed;
    // The target is either FILENAME or `name`, clipped to 520 characters; a blank target is
    // refused.
    std::string target = clippedText(takeOwnName ? std::string_view(FILENAME) : name, 520);
    if (target.empty()) return refuse();
    std::u16string wide = wideText(nativePath(target), 521);
    std::int32_t code = PXCp_WriteDocumentW(PDFDOC, wide.c_str(), flags, keep);
    // With keep 0 the engine gives up the document during the write, so PDFDOC is cleared even
    // when the write fails.
    if (keep == 0) PDFDOC = 0;
    if (code != 0) return refuse();
    // After a successful write, the result comes from OpenResult with the given name and show.
    return OpenResult(name, std::nullopt, show, false, true);
}

}  // namespace krv
