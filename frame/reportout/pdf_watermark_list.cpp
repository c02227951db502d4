/*
 * Keeps a report's watermark rows and hands them to a PdfToolsDocument. AddPageRange copies a
 * single-page row from WMQ into OUTPUTQ with the page a marker gives. Apply then places the WMQ
 * rows first and the OUTPUTQ copies after them.
 */
#include "frame/reportout/pdf_watermark_list.h"

#include <array>

#include "frame/reportout/pdf_tools_document.h"
#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv {

std::string StandardFontName(std::string_view fontName) {
    static constexpr std::array<const char*, 13> standard = {
        "Courier New Bold",     "Courier New Italic",     "Courier New Bold Italic",     "Helvetica",
        "Helvetica Bold",       "Helvetica Italic",       "Helvetica Bold Italic",       "Times New Roman",
        "Times New Roman Bold", "Times New Roman Italic", "Times New Roman Bold Italic", "Symbol",
        "Zapf Dingbats"};
    // A number from 1 to 13 indexes the table from 1: "9" gives standard[8], "Times New Roman
    // Bold". When leadingNumber gives 0 the clipped name is kept, and any other number gives
    // "Arial".
    auto number = static_cast<long long>(leadingNumber(fontName));
    if (number == 0) return clip(fontName);
    if (number >= 1 && number <= static_cast<long long>(standard.size())) return standard[number - 1];
    return "Arial";
}

void PdfWatermarkList::AddPageRange(std::int32_t n, std::int32_t page) {
    if (n < 1 || static_cast<std::size_t>(n) > WMQ.records()) return;
    // n counts from 1. Only the copy gets the page, so the WMQ row itself keeps its PAGENO.
    PdfWatermarkRow copy = WMQ.rows()[static_cast<std::size_t>(n) - 1];
    if (copy.PLACETYPE != pdf::kPlaceRanges) return;
    copy.PAGENO = page;
    OUTPUTQ.add(copy);
}

std::int32_t PdfWatermarkList::Apply(PdfToolsDocument& document) {
    auto place = [&](const PdfWatermarkRow& row) {
        std::int32_t page = 0;
        if (row.PLACETYPE == pdf::kPlaceRanges) {
            if (row.PAGENO == 0) return;  // waits for a marker to give its page
            // -1 stands for the document's page count when Apply runs. Rows of other placements go
            // out with page 0.
            page = row.PAGENO == -1 ? document.PageCount() : row.PAGENO;
        }
        if (row.WMKTYPE == watermarkText) {
            document.AddTextWatermark(row, page);
        } else if (row.WMKTYPE == watermarkImage) {
            document.AddImageWatermark(row, page);
        }
    };
    // The result is 0 whatever the document's Add calls do.
    for (const PdfWatermarkRow& row : WMQ.rows()) place(row);
    for (const PdfWatermarkRow& row : OUTPUTQ.rows()) place(row);
    return 0;
}

}  // namespace krv
