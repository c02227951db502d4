// Reads a report's page files for the PDF writer: the size of each page from the file's
// placeable header, and (when markers are registered) the marked texts on the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

// A marker to look for: 1 bookmark, 2 annotation placement, 3 watermark page, 4 output name.
struct WmfMarkerRow {
    std::int32_t TYPE = 0;
    std::int32_t USER = 0;
    FixedString<20> MARKER;
};

// A text found on a page of the current output file.
struct WmfObjectRow {
    std::int32_t OBJTYPE = 0;
    std::int32_t PAGENO = 0;
    double XPOS = 0, YPOS = 0;
    double TOPMARGIN = 0, LEFTMARGIN = 0, PAGEWIDTH = 0, PAGEHEIGHT = 0;
    std::int32_t USER = 0;
    FixedString<20> MARKER;
    FixedString<511> TEXTFIELD;
};

class WmfMarkerParser {
public:
    std::unique_ptr<Queue<WmfMarkerRow>> WMFMARKQ = std::make_unique<Queue<WmfMarkerRow>>();
    std::unique_ptr<Queue<WmfObjectRow>> WMFOBJQ = std::make_unique<Queue<WmfObjectRow>>();
    std::int32_t LASTINDEX = 0;
    std::uint8_t PARSEALL = 0;
    FixedString<270> LASTFILENAME;

    // Sizes a page in points from the page file's header: a width or height of 0 is taken
    // from the header's box. Margins become 0. Returns 0, or -1 for a file that is not a
    // usable page file (no placeable header, no units per inch, an empty box), whose sizes
    // stay as they were.
    std::int32_t WmfMarkerScan(std::string_view pageFile, std::int32_t pageNumber, double& width, double& height,
                               double& leftMargin, double& topMargin);
};

}  // namespace krv
