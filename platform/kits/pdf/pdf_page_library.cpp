/*
 * Implements the page library's calls over three process-wide registries that map integer handles
 * to shared documents, open pages and loaded images. Document calls find their document through
 * withDocument and work on the PageDocument. Page calls find a PageRef, which holds its document
 * and the page's number within it. Each document lists the page and image handles it gave out, so
 * releasing it removes those too, and a page handle is dropped once its page ends or the next page
 * starts. Failures go through pdfFail with a negative code and a message.
 */
#include "platform/kits/pdf/pdf_page_library.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kits/pdf/handle_registry.h"
#include "platform/kits/pdf/page_document.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_text.h"

namespace krv::pdf {

namespace {

// Holds its document by shared pointer, so the page calls can reach and keep the document from a
// page handle alone.
struct PageRef {
    std::shared_ptr<PageDocument> document;
    std::int32_t number = 0;
};

// Function-local statics are built on first use, so no registry depends on the order in which
// other files' statics start.
HandleRegistry<PageDocument>& documents() {
    static HandleRegistry<PageDocument> registry;
    return registry;
}
HandleRegistry<PageRef>& pages() {
    static HandleRegistry<PageRef> registry;
    return registry;
}
HandleRegistry<PageImage>& images() {
    static HandleRegistry<PageImage> registry;
    return registry;
}

// Runs body on the document, or fails for an unknown handle.
template <typename Body>
std::int32_t withDocument(PdfHandle handle, Body body) {
    std::shared_ptr<PageDocument> document = documents().find(handle);
    if (!document) return pdfFail(kPdfErrorHandle, "no such document");
    return body(*document);
}

// Lets the document's page handles go.
void forgetPages(PageDocument& document) {
    for (PdfHandle page : document.pages) pages().remove(page);
    document.pages.clear();
}

bool isFlag(std::int32_t value) { return value == 0 || value == 1; }

}  // namespace

std::int32_t PXC_NewDocumentEx(PdfHandle* document) {
    if (!document) return pdfFail(kPdfErrorArgument, "no place for the document handle");
    *document = documents().add(std::make_shared<PageDocument>());
    return kPdfOk;
}

std::int32_t PXC_ReleaseDocument(PdfHandle handle) {
    return withDocument(handle, [&](PageDocument& document) {
        // Removing the document's own handle inside the body is sound, because withDocument holds
        // a shared pointer to the document until the body returns.
        for (PdfHandle image : document.images) images().remove(image);
        forgetPages(document);
        documents().remove(handle);
        return kPdfOk;
    });
}

std::int32_t PXC_SetAnnotsInfo(PdfHandle handle, const PdfAnnotationInfo* info) {
    return withDocument(handle, [&](PageDocument& document) {
        // A null info is refused before it is read; opacity must lie in 0..1.
        if (!info || info->opacity < 0 || info->opacity > 1) return pdfFail(kPdfErrorArgument, "bad annotation look");
        document.options.annotations = *info;
        return kPdfOk;
    });
}

std::int32_t PXC_SetCompression(PdfHandle handle, std::int32_t text, std::int32_t ascii, std::int32_t colour,
                                std::int32_t jpegQuality, std::int32_t indexed, std::int32_t monochrome) {
    return withDocument(handle, [&](PageDocument& document) {
        // Only the JPEG quality is checked; the other values are stored as given.
        if (jpegQuality < 0 || jpegQuality > 100) return pdfFail(kPdfErrorArgument, "JPEG quality out of range");
        PageOptions& o = document.options;
        o.compressText = text;
        o.ascii = ascii;
        o.colourCompression = colour;
        o.jpegQuality = jpegQuality;
        o.indexedCompression = indexed;
        o.monochromeCompression = monochrome;
        return kPdfOk;
    });
}

std::int32_t PXC_EnableLinkAnalyzer(PdfHandle handle, std::int32_t on) {
    return withDocument(handle, [&](PageDocument& document) {
        document.options.linkAnalyzer = on;
        return kPdfOk;
    });
}

std::int32_t PXC_SetEmbeddingOptions(PdfHandle handle, std::int32_t allow, std::int32_t force, std::int32_t reserved) {
    return withDocument(handle, [&](PageDocument& document) {
        // The reserved flag must also be 0 or 1, although it is not stored.
        if (!isFlag(allow) || !isFlag(force) || !isFlag(reserved)) {
            return pdfFail(kPdfErrorArgument, "embedding options are 0 or 1");
        }
        document.options.embedAllow = allow;
        document.options.embedForce = force;
        return kPdfOk;
    });
}

std::int32_t PXC_ClearNoEmbeddList(PdfHandle handle) {
    // Only checks the handle, so it succeeds for any known document.
    return withDocument(handle, [](PageDocument&) { return kPdfOk; });
}

std::int32_t PXC_SetFontEmbeddA(PdfHandle handle, const char* fontName, std::int32_t embedType) {
    return withDocument(handle, [&](PageDocument& document) {
        std::optional<std::string> name = utf8FromAnsi(fontName, 127);
        // embedType must be 1 or 2; an empty name or a failed conversion is refused.
        if (!name || name->empty() || (embedType != 1 && embedType != 2)) {
            return pdfFail(kPdfErrorArgument, "bad font embedding");
        }
        document.options.embeddedFonts.emplace_back(*name, embedType);
        return kPdfOk;
    });
}

std::int32_t PXC_SetDocumentInfoA(PdfHandle handle, std::int32_t entry, const char* text) {
    return withDocument(handle, [&](PageDocument& document) {
        if (entry < kInfoTitle || entry > kInfoCreator) return pdfFail(kPdfErrorArgument, "no such information entry");
        std::optional<std::string> value = utf8FromAnsi(text ? text : "");
        if (!value) return pdfFail(kPdfErrorArgument, "the text cannot be converted");
        // entry indexes the information directly, so the range check above keeps the index within
        // kInfoTitle..kInfoCreator.
        document.options.information[static_cast<std::size_t>(entry)] = *value;
        return kPdfOk;
    });
}

std::int32_t PXC_AddImageExA(PdfHandle handle, const char* fileName, PdfHandle* handles, std::int32_t count) {
    return withDocument(handle, [&](PageDocument& document) {
        std::optional<std::filesystem::path> path = pathFromAnsi(fileName, 260);
        if (!path) return pdfFail(kPdfErrorArgument, "no usable file name");
        // The image is taken in two calls. The first, without an array, loads the image and keeps
        // it as pending under its file name. A second call with the same name and an array reuses
        // that image instead of loading it again. A different name, or no pending image, loads
        // afresh.
        if (document.pendingName != path->string() || !document.pendingImage) {
            document.pendingName.clear();
            std::string error;
            document.pendingImage = loadPageImage(*path, error);
            if (!document.pendingImage) return pdfFail(kPdfErrorFileRead, error);
            document.pendingName = path->string();
        }
        // Without an array the answer is 1, the one image each file gives.
        if (!handles) return std::int32_t{1};
        if (count < 1) return pdfFail(kPdfErrorArgument, "no room for the image handle");
        handles[0] = images().add(document.pendingImage);
        document.images.push_back(handles[0]);
        // Once handed out, the image is no longer pending, so the next call for the same file
        // loads it again.
        document.pendingImage.reset();
        document.pendingName.clear();
        return std::int32_t{1};
    });
}

std::int32_t PXC_ReleaseImage(PdfHandle handle, PdfHandle image) {
    return withDocument(handle, [&](PageDocument& document) {
        auto found = std::find(document.images.begin(), document.images.end(), image);
        if (found == document.images.end()) return pdfFail(kPdfErrorHandle, "no such image");
        document.images.erase(found);
        images().remove(image);
        return kPdfOk;
    });
}

// Zero-filled memory. A request for 0 bytes asks for 1, so a usable pointer comes back rather than
// one calloc may return as null.
void* PXC_Alloc(std::size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }

void PXC_Free(void* memory) { std::free(memory); }

std::int32_t PXC_AddPage(PdfHandle handle, double width, double height, PdfHandle* page) {
    return withDocument(handle, [&](PageDocument& document) {
        if (!page) return pdfFail(kPdfErrorArgument, "no place for the page handle");
        // A shared pointer to the document for the PageRef; the body's reference alone could not
        // give one.
        std::shared_ptr<PageDocument> self = documents().find(handle);
        std::int32_t number = document.addPage(width, height);
        // A negative result from addPage is its failure code, passed on unchanged.
        if (number < 0) return number;
        // The page before, if still open, has just ended: its handle goes, so that a long
        // document holds only its open page's.
        forgetPages(document);
        *page = pages().add(std::make_shared<PageRef>(PageRef{self, number}));
        document.pages.push_back(*page);
        return kPdfOk;
    });
}

std::int32_t PXC_PlaceImage(PdfHandle page, PdfHandle image, double x, double y, double w, double h) {
    std::shared_ptr<PageRef> ref = pages().find(page);
    std::shared_ptr<PageImage> picture = images().find(image);
    if (!ref || !picture) return pdfFail(kPdfErrorHandle, "no such page or image");
    return ref->document->placeImage(ref->number, *picture, x, y, w, h);
}

std::int32_t PXC_EndPage(PdfHandle page) {
    std::shared_ptr<PageRef> ref = pages().find(page);
    if (!ref) return pdfFail(kPdfErrorHandle, "no such page");
    // Page handles are dropped only on success; after a failure the page handle is still found.
    const std::int32_t ended = ref->document->endPage(ref->number);
    if (ended == kPdfOk) forgetPages(*ref->document);  // an ended page takes nothing more
    return ended;
}

std::int32_t PXC_WriteDocumentExA(PdfHandle handle, const char* fileName, std::int32_t nameBufferSize,
                                  std::int32_t /*flags*/, const char* /*options*/) {
    return withDocument(handle, [&](PageDocument& document) {
        // A size of 0 or below is passed on as the limit 0.
        std::size_t limit = nameBufferSize > 0 ? static_cast<std::size_t>(nameBufferSize) : 0;
        std::optional<std::filesystem::path> path = pathFromAnsi(fileName, limit);
        if (!path) return pdfFail(kPdfErrorArgument, "no usable file name");
        // flags and options are not used; the status of the document's write is returned.
        return document.write(*path);
    });
}

}  // namespace krv::pdf
