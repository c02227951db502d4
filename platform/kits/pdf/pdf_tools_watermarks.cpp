// Watermarks: a text or picture drawn once and placed on chosen pages.
#include <qpdf/QPDFPageObjectHelper.hh>

#include "platform/kits/pdf/form_placement.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/watermark_page.h"

namespace krv::pdf {

namespace {

// The pages (from 0) a watermark goes on, or nothing when a range is bad.
std::optional<std::vector<std::int32_t>> chosenPages(const PdfWatermarkInfo& w, std::int32_t count) {
    std::vector<std::int32_t> chosen;
    switch (w.placeType) {
        case kPlaceAllPages:
        case kPlaceOddPages:
        case kPlaceEvenPages:
            // For kPlaceOddPages the pages with an even index are kept, since index 0 is page one.
            // With 5 pages, odd gives 0, 2, 4 and even gives 1, 3.
            for (std::int32_t p = 0; p < count; ++p) {
                if (w.placeType == kPlaceAllPages || (p % 2 == 0) == (w.placeType == kPlaceOddPages)) chosen.push_back(p);
            }
            break;
        // With no pages these give 0 or -1. The caller's empty check rejects that case.
        case kPlaceFirstPage: chosen.push_back(0); break;
        case kPlaceLastPage: chosen.push_back(count - 1); break;
        case kPlaceRanges:
            if (!w.ranges || w.numRanges < 1) return std::nullopt;
            for (std::int32_t r = 0; r < w.numRanges; ++r) {
                const PdfWatermarkRange& range = w.ranges[r];
                // Ranges are inclusive and checked against the page count. Ranges are not merged,
                // so a page in two ranges is listed twice.
                if (range.loPage < 0 || range.hiPage < range.loPage || range.hiPage >= count) return std::nullopt;
                for (std::int32_t p = range.loPage; p <= range.hiPage; ++p) chosen.push_back(p);
            }
            break;
        default: return std::nullopt;
    }
    return chosen;
}

// Where a width by height watermark goes on a page by the alignment and offsets.
QPDFObjectHandle::Rectangle position(const PdfWatermarkInfo& w, const QPDFObjectHandle::Rectangle& page,
                                     double width, double height) {
    // Columns and rows of the alignments 0 to 8: 0 left/bottom, 1 centre, 2 right/top.
    static const int column[] = {1, 0, 1, 2, 2, 2, 1, 0, 0};
    static const int row[] = {1, 2, 2, 2, 1, 0, 0, 0, 1};
    // An alignment outside 0 to 8 is treated as 0, which centres the watermark.
    int a = w.align >= 0 && w.align <= 8 ? w.align : 0;
    // Example: a page from 0 to 612 with a 100-wide mark and column 1 gives x = 256 plus the
    // offset. Column 2 gives 512, flush right.
    double x = page.llx + (page.urx - page.llx - width) * column[a] / 2.0 + w.xOffset;
    double y = page.lly + (page.ury - page.lly - height) * row[a] / 2.0 + w.yOffset;
    return {x, y, x + width, y + height};
}

// Keeps the drawn bytes and the QPDF that parses them in one object, so both live as long as any
// owner does.
struct MemoryPdf {
    std::vector<std::uint8_t> bytes;
    QPDF pdf;
};

}  // namespace

std::int32_t PXCp_AddWatermark(PdfHandle handle, const PdfWatermarkInfo* watermark) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // The record's declared size must match exactly. Otherwise it is rejected, as a null
        // record is.
        if (!watermark || watermark->size != static_cast<std::int32_t>(1280)) {
            return pdfFail(kPdfErrorArgument, "no watermark record");
        }
        std::vector<QPDFObjectHandle> pages = document.pages();
        std::optional<std::vector<std::int32_t>> chosen =
            chosenPages(*watermark, static_cast<std::int32_t>(pages.size()));
        // The pages.empty check also catches the first-page and last-page cases, which chosenPages
        // does not test against a zero count.
        if (!chosen || pages.empty()) return pdfFail(kPdfErrorArgument, "watermark pages outside the document");
        auto drawn = std::make_shared<MemoryPdf>();
        std::string error;
        drawn->bytes = drawWatermarkPage(*watermark, error);
        if (drawn->bytes.empty()) return pdfFail(kPdfErrorArgument, error);
        drawn->pdf.processMemoryFile("watermark", reinterpret_cast<const char*>(drawn->bytes.data()),
                                     drawn->bytes.size());
        // An aliasing pointer: it points at the QPDF but owns the whole MemoryPdf, so the bytes
        // stay alive while source is held.
        std::shared_ptr<QPDF> source(drawn, &drawn->pdf);
        // The watermark is imported once as a form, and that same form is placed on every chosen
        // page.
        QPDFObjectHandle form = importPageAsForm(document, source, source->getAllPages().front());
        auto [width, height] = formSize(form);
        for (std::int32_t p : *chosen) {
            // Each page is positioned by its own media box, so pages of different sizes each get
            // their own placement.
            QPDFObjectHandle::Rectangle box = QPDFPageObjectHelper(pages[p]).getMediaBox().getArrayAsRectangle();
            placeForm(document, pages[p], form, position(*watermark, box, width, height), false,
                      watermark->placeOrder == kPlaceBehind);
        }
        return kPdfOk;
    });
}

}  // namespace krv::pdf
