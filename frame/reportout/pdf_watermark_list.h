// The watermarks the PDF writer adds to each output file: texts or pictures on every
// page, chosen pages, or (placement type 5) one page, which a page marker can give.
//
//     PdfWatermarkList watermarks;
//     PdfWatermarkRow& copy = watermarks.WMQ.buffer();
//     copy = {.PLACETYPE = pdf::kPlaceRanges, .PAGENO = -1, .FONTNAME = "9", .FONTSIZE = 48, .NAMETEXT = "COPY"};
//     watermarks.WMQ.add();                // on the last page, in Times New Roman Bold
//     watermarks.Apply(toolsDocument);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

class PdfToolsDocument;

inline constexpr std::uint8_t watermarkText = 0;
inline constexpr std::uint8_t watermarkImage = 1;

struct PdfWatermarkRow {
    FixedString<40> DESCRIPTION{};
    std::uint8_t WMKTYPE = watermarkText;
    std::int32_t PLACETYPE = 0;  // the engine's placement; 5: the one page PAGENO
    std::uint8_t ORDERTYPE = 0;  // in front of or behind the page
    std::int32_t OPACITY = 0;
    std::int32_t ALIGN = 0;
    double HOFFSET = 0, VOFFSET = 0;
    std::int32_t PAGENO = 0;     // placement 5: the page, -1 the last, 0 not yet known
    FixedString<127> FONTNAME{};  // a font, or a standard-font number "1" to "13"
    std::int32_t FONTSIZE = 0;
    std::int32_t TEXTMODE = 0;
    double LINEWIDTH = 0;
    std::int32_t COLOR = 0;
    std::int32_t IMAGEPAGE = 0;  // from 1
    std::int32_t IMAGEWIDTH = 0, IMAGEHEIGHT = 0;
    std::int32_t KEEPASPECT = 0;
    std::int32_t ANGLE = 0;
    FixedString<255> NAMETEXT{};  // the text, or the picture file
};

using PdfWatermarkQueue = Queue<PdfWatermarkRow>;

// The font a watermark's FONTNAME stands for: a number picks a standard font (9 "Times
// New Roman Bold"; numbers outside 1 to 13 "Arial"), any other name is kept.
std::string StandardFontName(std::string_view fontName);

class PdfWatermarkList {
public:
    PdfWatermarkQueue WMQ;
    PdfWatermarkQueue OUTPUTQ;  // single-page copies that markers placed

    std::int32_t Count() const { return static_cast<std::int32_t>(WMQ.records()); }
    // A copy of row n on page `page`, when row n is a single-page watermark.
    void AddPageRange(std::int32_t n, std::int32_t page);
    // Adds every watermark whose page is known, then the placed copies; a watermark the
    // engine refuses is left out. 0.
    std::int32_t Apply(PdfToolsDocument& document);
};

}  // namespace krv
