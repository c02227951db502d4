// Reads a report's page files for the PDF writer: the size of each page from the file's
// placeable header, and the texts on the page that begin with a registered marker.
//
// A report can print an agreed marker followed by a value ("WM#Copy"); the scan takes the
// marker off the page (a watermark marker leaves the value printed, every other kind
// blanks the whole text) and keeps the value with its page and position, for the writer
// to turn into a bookmark, an annotation position, a watermark page or an output name.
//
//     WmfMarkerParser parser;
//     parser.WMFMARKQ->add({.TYPE = markerWatermarkPage, .USER = 1, .MARKER = "WM#"});
//     parser.WmfMarkerScan(pageFile, 1, width, height, left, top);   // rewrites WM#Copy to Copy
//     parser.GetObject(1, type, page, text, user, x, y);             // 3, 1, "Copy", 1, ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

// Kinds of marker.
inline constexpr std::int32_t markerBookmark = 1;
inline constexpr std::int32_t markerAnnotationPlace = 2;
inline constexpr std::int32_t markerWatermarkPage = 3;
inline constexpr std::int32_t markerOutputName = 4;

// A marker to look for; USER is the number of the bookmark, annotation or watermark row
// it stands for.
struct WmfMarkerRow {
    std::int32_t TYPE = 0;
    std::int32_t USER = 0;
    FixedString<20> MARKER;
};

// A text found on a page of the current output file (OBJTYPE 0: recorded by PARSEALL).
// Positions in points from the page's bottom left corner.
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
    std::uint8_t PARSEALL = 0;         // 1: record every text, change nothing
    FixedString<270> LASTFILENAME;     // the value of the last output-name marker, kept across pages

    // Sizes a page in points from the page file's header: a width or height of 0 is taken
    // from the header's box. Margins become 0. Then, when markers are registered or
    // PARSEALL is 1, scans the page's text records. Returns 0, or -1 for a file that is
    // not a usable page file (no placeable header, no units per inch, an empty box), whose
    // sizes stay as they were and which is not scanned. A damaged record (shorter than
    // its head, running past the file, or a text longer than its record) ends the scan
    // of that page; what was found before it stays.
    std::int32_t WmfMarkerScan(std::string_view pageFile, std::int32_t pageNumber, double& width, double& height,
                               double& leftMargin, double& topMargin);

    std::int32_t ObjectCount() const { return static_cast<std::int32_t>(WMFOBJQ->records()); }
    // Copies row n's kind, page, text, marker number and position; -1 when n is not a row.
    std::int32_t GetObject(std::int32_t n, std::int32_t& type, std::int32_t& page, std::string& text,
                           std::int32_t& user, double& x, double& y);
    void ClearMarkers() { WMFMARKQ->free(); }
    std::string LastFileName() const { return LASTFILENAME.clipped(); }
    void Dispose();

private:
    struct Page;
    void scanRecords(std::string_view pageFile, const Page& page);
    // Records the text of WMFOBJQ's buffer at the text record's reference point.
    void AddObject(const Page& page, int x, int y);
};

}  // namespace krv
