/*
 * Drives the PDF engine for one document. Create releases any held document and makes a new one,
 * and SetPage stores the page size in points. Then, for each page, AddPage opens it, AddImage
 * loads a file's images, PlaceImage draws them and EndPage closes it; Write saves the result. Most
 * calls return pdfFailed when begin() fails and pass the engine's code through take(). Image
 * handles of the last AddImage stay in PTRIMAGEARRAY until the next AddImage or Kill, and
 * LASTPAGEID names the page that PlaceImage and EndPage act on.
 */
#include "frame/reportout/pdf_document.h"

#include "frame/reportout/pdf_annotation_list.h"
#include "frame/reportout/text_fit.h"
#include "platform/kits/pdf/pdf_page_library.h"
#include "platform/runtime/core/paths.h"

namespace krv {

using namespace krv::pdf;

// Releases each image of the last AddImage while PDFDOC is still held, then frees the handle array
// and zeroes the count, so a second call does nothing.
void PdfDocument::freeImages() {
    // A page file's image is placed on its page only: once the page is made its memory goes.
    for (std::int32_t n = 0; PTRIMAGEARRAY && PDFDOC != 0 && n < IMAGECOUNT; ++n)
        PXC_ReleaseImage(PDFDOC, PTRIMAGEARRAY[n]);
    if (PTRIMAGEARRAY) PXC_Free(PTRIMAGEARRAY);
    PTRIMAGEARRAY = nullptr;
    IMAGECOUNT = 0;
}

void PdfDocument::Kill() {
    // Images go first because releasing them needs PDFDOC. LASTPAGEID is cleared so no later call
    // uses a page of the released document.
    freeImages();
    if (PDFDOC != 0) PXC_ReleaseDocument(PDFDOC);
    LASTPAGEID = 0;
    ClearDocument();
}

std::uint8_t PdfDocument::Create(std::optional<std::string_view> fileName, std::int32_t, std::int32_t) {
    if (PDFDOC != 0) Kill();
    begin(false);
    if (fileName) FILENAME = trimmedText(*fileName, 519);
    PdfHandle handle = 0;
    std::int32_t code = PXC_NewDocumentEx(&handle);
    if (code >= 0) PDFDOC = handle;
    return take(code);
}

std::uint8_t PdfDocument::Write(bool takeOwnName, std::int32_t flags, std::int32_t mode, std::string_view name) {
    if (!begin()) return pdfFailed;
    // The name is FILENAME from Create or the given name, clipped; an empty result is refused
    // before the engine is called.
    std::string target = clippedText(takeOwnName ? std::string_view(FILENAME) : name, 259);
    if (target.empty()) return refuse();
    // The engine works on this system's paths.
    target = nativePath(target);
    return take(PXC_WriteDocumentExA(PDFDOC, target.c_str(), 260, mode != -1 ? flags + 8 : flags, ""));
}

std::uint8_t PdfDocument::SetPage(std::int32_t orientation, std::int32_t units, double width, double height,
                                  double lrMargin, double tbMargin) {
    begin(false);
    if ((orientation != 0 && orientation != 1) || width <= 0 || height <= 0 || lrMargin < 0 || tbMargin < 0) {
        return refuse();
    }
    PAGEORIENTATION = static_cast<std::uint8_t>(orientation);
    // The scale converts to points: 8500 thousandths × 0.072 gives 612, and 210 mm × 72/25.4 gives
    // 595.276. Any other unit leaves the stored sizes as they were.
    double scale = units == unitsThousandths ? 72.0 / 1000 : units == unitsMillimetres ? 72.0 / 25.4 : 1.0;
    if (units == unitsThousandths || units == unitsMillimetres || units == unitsPoints) {
        PAGEWIDTH = width * scale;
        PAGEHEIGHT = height * scale;
        PAGELRMARGIN = lrMargin * scale;
        PAGETBMARGIN = tbMargin * scale;
    }
    PAGEINIT = 1;
    return pdfOk;
}

std::uint8_t PdfDocument::AddPage() {
    if (!begin()) return pdfFailed;
    // SetPage must have succeeded before pages can be added.
    if (PAGEINIT != 1) return refuse();
    // Orientation 1 exchanges the sides, so an A4 page of 595.276 x 841.89 is added 841.89 wide.
    bool exchanged = PAGEORIENTATION == 1;
    return take(PXC_AddPage(PDFDOC, exchanged ? PAGEHEIGHT : PAGEWIDTH, exchanged ? PAGEWIDTH : PAGEHEIGHT,
                            &LASTPAGEID),
                true);
}

std::uint8_t PdfDocument::NewPage(std::int32_t orientation, std::int32_t units, double width, double height,
                                  double lrMargin, double tbMargin) {
    // A failed SetPage ends here with pdfFailed, and no page is added.
    if (SetPage(orientation, units, width, height, lrMargin, tbMargin) != pdfOk) return pdfFailed;
    return AddPage();
}

std::uint8_t PdfDocument::AddImage(std::string_view fileName) {
    if (!begin()) return pdfFailed;
    // Loading releases the previous call's images, so image numbers refer only to the latest file.
    freeImages();
    std::string name = clippedText(fileName, 260);
    if (!name.empty()) name = nativePath(name);
    // The call with no array gives the count that sizes the array, and the third call fills it.
    std::int32_t count = PXC_AddImageExA(PDFDOC, name.c_str(), nullptr, 0);
    if (count <= 0) count = PXC_AddImageExA(PDFDOC, name.c_str(), nullptr, 0);
    if (count < 0) return take(count);
    auto* array = static_cast<PdfHandle*>(PXC_Alloc(static_cast<std::size_t>(count) * sizeof(PdfHandle)));
    if (!array) return refuse();
    std::int32_t filled = PXC_AddImageExA(PDFDOC, name.c_str(), array, count);
    if (filled < 0) {
        PXC_Free(array);
        return take(filled);
    }
    PTRIMAGEARRAY = array;
    IMAGECOUNT = count;
    return pdfOk;
}

std::int32_t PdfDocument::ImageHandle(std::int32_t n) const {
    // n counts from 1; the answer is -1 when no images are held or n is out of range.
    if (!PTRIMAGEARRAY || n < 1 || n > IMAGECOUNT) return -1;
    return PTRIMAGEARRAY[n - 1];
}

std::uint8_t PdfDocument::PlaceImage(std::int32_t n, double x, double y, double w, double h) {
    if (!begin()) return pdfFailed;
    // A page must have been added and n must name a loaded image; negative positions are refused.
    if (LASTPAGEID == 0 || x < 0 || y < 0 || n < 1 || n > IMAGECOUNT) return refuse();
    // y becomes h minus y, so y 100 with h 300 gives 200.
    if (WINCOMPATY == 1) y = h - y;
    return take(PXC_PlaceImage(LASTPAGEID, ImageHandle(n), x, y, w, h), true);
}

std::uint8_t PdfDocument::EndPage() {
    if (!begin()) return pdfFailed;
    if (PAGEINIT != 1) return refuse();
    return take(PXC_EndPage(LASTPAGEID), true);
}

std::uint8_t PdfDocument::SetCompression(std::int32_t on, std::int32_t text, std::int32_t ascii,
                                         std::int32_t colour, std::int32_t jpegQuality, std::int32_t indexed,
                                         std::int32_t monochrome) {
    if (!begin()) return pdfFailed;
    // When on is 0, pdfOk is returned without calling the engine, so its compression settings stay
    // as they were.
    if (on == 0) return pdfOk;
    return take(PXC_SetCompression(PDFDOC, text, ascii, colour, jpegQuality, indexed, monochrome), true);
}

std::uint8_t PdfDocument::EnableLinkAnalyzer(std::int32_t on) {
    if (!begin()) return pdfFailed;
    return take(PXC_EnableLinkAnalyzer(PDFDOC, on), true);
}

std::uint8_t PdfDocument::SetEmbeddingOptions(std::uint8_t allow, std::uint8_t force, std::uint8_t third) {
    if (!begin()) return pdfFailed;
    // Each option must be 0 or 1.
    if (allow > 1 || force > 1 || third > 1) return refuse();
    return take(PXC_SetEmbeddingOptions(PDFDOC, allow, force, third), true);
}

std::uint8_t PdfDocument::ClearNoEmbedList() {
    if (!begin()) return pdfFailed;
    return take(PXC_ClearNoEmbeddList(PDFDOC), true);
}

std::uint8_t PdfDocument::SetFontEmbedding(std::int32_t embedType, std::string_view fontName) {
    if (!begin()) return pdfFailed;
    std::string name = trimmedText(fontName, 127);
    // Only embed types 1 and 2 with a non-empty trimmed name reach the engine.
    if (name.empty() || (embedType != 1 && embedType != 2)) return refuse();
    return take(PXC_SetFontEmbeddA(PDFDOC, name.c_str(), embedType), true);
}

std::uint8_t PdfDocument::SetAnnotsInfo(const PdfAnnotationInfo& info) {
    if (!begin()) return pdfFailed;
    return take(PXC_SetAnnotsInfo(PDFDOC, &info));
}

std::uint8_t PdfDocument::SetDocumentInfo(std::int32_t entry, std::string_view text) {
    if (!begin()) return pdfFailed;
    return take(PXC_SetDocumentInfoA(PDFDOC, entry, clip(text).c_str()), true);
}

std::uint8_t SetDocumentAnnotationInfo(PdfDocument& document, std::int32_t opacity, std::int32_t colour,
                                       std::int32_t flags, double borderWidth, std::int32_t borderType,
                                       std::int32_t dashCount, std::int32_t dashArray) {
    // The look is built with AnnotationLook, which scales opacity from 0–255, and SetAnnotsInfo's
    // result is returned.
    return document.SetAnnotsInfo(
        AnnotationLook(opacity, colour, flags, borderWidth, borderType, dashCount, dashArray));
}

}  // namespace krv
