// Creating, reading, combining and writing documents of the tools library.
#include <qpdf/QPDFExc.hh>
#include <cstring>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/pdf_text.h"
#include "platform/kits/pdf/tools_document.h"
#include "platform/runtime/report/metafile/file_output.h"

namespace krv::pdf {

namespace {

// Only qpdf's password error counts as a password failure. Every other QPDFExc becomes a read
// error in open.
bool isPasswordFailure(const QPDFExc& e) { return e.getErrorCode() == qpdf_e_password; }

// Opens path with password; replaces the document's content on success.
std::int32_t open(ToolsDocument& document, const std::filesystem::path& path, const std::string& password) {
    // The file is read into a fresh QPDF object, and the document takes it only after processFile
    // succeeds. So a failed read leaves the document's earlier pdf, sources and outline as they
    // were.
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        // An empty password is passed as null, so qpdf tries the file without one. ReadDocumentW
        // always takes this path.
        pdf->processFile(path.c_str(), password.empty() ? nullptr : password.c_str());
    } catch (const QPDFExc& e) {
        if (isPasswordFailure(e)) {
            // Keeping the path lets CheckPassword reopen the same file. It also makes
            // FinishReadDocument report that reading is still incomplete.
            document.passwordPending = path;
            return pdfFail(kPdfPasswordNeeded, path.string() + " needs a password");
        }
        return pdfFail(kPdfErrorFileRead, e.what());
    } catch (const std::exception& e) {
        return pdfFail(kPdfErrorFileRead, e.what());
    }
    // The sources from earlier inserts, the pending path and the outline tree all belong to the
    // previous content, so each is reset here. outlineChanged starts false for the new content.
    document.pdf = std::move(pdf);
    document.sources.clear();
    document.passwordPending.reset();
    document.outline.clear();
    document.outlineTop.clear();
    document.outlineChanged = false;
    return kPdfOk;
}

}  // namespace

// If making or registering the document throws, kPdfErrorDocument is returned and *document is not
// written.
std::int32_t PXCp_Init(PdfHandle* document) {
    if (!document) return pdfFail(kPdfErrorArgument, "no place for the document handle");
    try {
        *document = toolsDocuments().add(std::make_shared<ToolsDocument>());
    } catch (const std::exception& e) {
        return pdfFail(kPdfErrorDocument, e.what());
    }
    return kPdfOk;
}

std::int32_t PXCp_Delete(PdfHandle document) {
    return toolsDocuments().remove(document) ? kPdfOk : pdfFail(kPdfErrorHandle, "no such document");
}

std::int32_t PXCp_ReadDocumentW(PdfHandle handle, const char16_t* fileName, std::int32_t /*flags*/) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        std::optional<std::filesystem::path> path = pathFromWide(fileName);
        if (!path) return pdfFail(kPdfErrorArgument, "no usable file name");
        // The flags are ignored. A protected file stops here with passwordPending set, ready for
        // CheckPassword.
        return open(document, *path, "");
    });
}

std::int32_t PXCp_CheckPassword(PdfHandle handle, const char* password, std::int32_t length) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // This is valid only after a read that stopped on a password.
        if (!document.passwordPending) return pdfFail(kPdfErrorState, "no protected file is being read");
        if (!password || length < 0) return pdfFail(kPdfErrorArgument, "no password");
        // strnlen stops at the first NUL within length. With length 8 and "abc" followed by a NUL,
        // the password is "abc". Length 0 gives an empty password, which open treats as none.
        std::string given(password, ::strnlen(password, static_cast<std::size_t>(length)));
        // The path is copied because a successful open resets passwordPending, which holds the
        // original.
        std::filesystem::path path = *document.passwordPending;
        std::int32_t result = open(document, path, given);
        // The local copy of the password is overwritten as soon as open has used it.
        std::fill(given.begin(), given.end(), '\0');
        // A password error on retry becomes kPdfPasswordRefused. passwordPending stays set, so the
        // caller can try again.
        if (result == kPdfPasswordNeeded) return pdfFail(kPdfPasswordRefused, "the password does not open " + path.string());
        if (result < 0) return result;
        // Success is split by qpdf's ownerPasswordMatched into an owner or a user password result.
        return document.pdf->ownerPasswordMatched() ? kPdfOwnerPassword : kPdfUserPassword;
    });
}

std::int32_t PXCp_FinishReadDocument(PdfHandle handle, std::int32_t /*flags*/) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // A pending path means no password has opened the file yet. Otherwise open has already
        // replaced the content, and nothing is left to do.
        if (document.passwordPending) {
            return pdfFail(kPdfPasswordNeeded, document.passwordPending->string() + " needs a password");
        }
        return kPdfOk;
    });
}

std::int32_t PXCp_GetPagesCount(PdfHandle handle, std::int32_t* count) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        if (!count) return pdfFail(kPdfErrorArgument, "no place for the count");
        *count = static_cast<std::int32_t>(document.pages().size());
        return kPdfOk;
    });
}

std::int32_t PXCp_InsertPagesTo(PdfHandle sourceHandle, PdfHandle targetHandle, const PdfPageRange* ranges,
                                std::int32_t rangeCount, std::int32_t /*flags*/) {
    // The source is looked up outside withToolsDocument so that both documents can be used
    // together. A source equal to the target is refused.
    std::shared_ptr<ToolsDocument> source = toolsDocuments().find(sourceHandle);
    if (!source || sourceHandle == targetHandle) return pdfFail(kPdfErrorHandle, "no such source document");
    return withToolsDocument(targetHandle, [&](ToolsDocument& target) {
        if (!ranges || rangeCount < 1) return pdfFail(kPdfErrorArgument, "no page ranges");
        std::vector<QPDFObjectHandle> from = source->pages();
        auto sourceCount = static_cast<std::int32_t>(from.size());
        // Every range is checked before any page is added, so a bad range later in the list leaves
        // the target unchanged. targetCount is read for each range.
        for (std::int32_t r = 0; r < rangeCount; ++r) {
            const PdfPageRange& range = ranges[r];
            auto targetCount = static_cast<std::int32_t>(target.pages().size());
            if (range.startPage < 0 || range.endPage < range.startPage || range.endPage >= sourceCount ||
                range.insertBefore < -1 || range.insertBefore >= targetCount) {
                return pdfFail(kPdfErrorArgument, "page range outside the documents");
            }
        }
        QPDFPageDocumentHelper pages(*target.pdf);
        for (std::int32_t r = 0; r < rangeCount; ++r) {
            const PdfPageRange& range = ranges[r];
            // Ranges are inclusive: start 2, end 4 copies three pages.
            for (std::int32_t p = range.startPage; p <= range.endPage; ++p) {
                QPDFPageObjectHelper page(from[p]);
                // insertBefore -1 appends each page at the end, in source order.
                if (range.insertBefore < 0) {
                    pages.addPage(page, false);
                } else {
                    // The anchor moves one place per page. With insertBefore 3 and range 5..6,
                    // page 5 goes before the old page 3 and becomes index 3. Index 4 is then the
                    // old page 3 again, so page 6 goes in front of it. The copies stay together in
                    // source order.
                    QPDFPageObjectHelper before(target.pages()[range.insertBefore + (p - range.startPage)]);
                    pages.addPageAt(page, true, before);
                }
            }
        }
        // The source's QPDF, and the ones it holds itself, are added to the target's sources. The
        // documents the copied pages came from thus stay held with the target.
        target.sources.push_back(source->pdf);
        target.sources.insert(target.sources.end(), source->sources.begin(), source->sources.end());
        return kPdfOk;
    });
}

std::int32_t PXCp_WriteDocumentW(PdfHandle handle, const char16_t* fileName, std::int32_t /*flags*/,
                                 std::int32_t keep) {
    std::int32_t result = withToolsDocument(handle, [&](ToolsDocument& document) {
        std::optional<std::filesystem::path> path = pathFromWide(fileName, 520);
        if (!path) return pdfFail(kPdfErrorArgument, "no usable file name");
        // The whole file is built in memory first, then written under a temporary name and
        // renamed.
        std::vector<std::uint8_t> bytes = document.writeToMemory();
        std::string error;
        if (!metafile::writeFileAtomically(*path, bytes, error)) return pdfFail(kPdfErrorFileWrite, error);
        return kPdfOk;
    });
    // With keep 0 the handle is removed whether or not the write succeeded. The returned code
    // still reports the write.
    if (keep == 0) toolsDocuments().remove(handle);
    return result;
}

}  // namespace krv::pdf
