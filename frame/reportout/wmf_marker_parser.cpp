/*
 * Sizes a page from its placeable header and can walk the page's records for text-output records.
 * Each text is either recorded as it stands (PARSEALL 1) or matched against WMFMARKQ's markers in
 * queue order. A match is recorded with its position in points and then blanked in the page file
 * itself. WMFOBJQ's buffer is the handoff: scanRecords fills its text fields, and AddObject adds
 * the page and position before adding the row. GetObject reads rows back by 1-based number.
 */
#include "frame/reportout/wmf_marker_parser.h"

#include <array>
#include <span>
#include <vector>

#include "platform/runtime/data/dos_file.h"
#include "platform/runtime/report/metafile/little_endian.h"

namespace krv {

using metafile::get16;
using metafile::get32;
using metafile::getSigned16;

namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::size_t placeableHeaderBytes = 22;
// Records begin at byte 40, after the 22-byte placeable header and the 18-byte standard header.
constexpr std::size_t firstRecord = placeableHeaderBytes + 18;  // after the standard header
constexpr std::size_t recordHeadBytes = 6;                       // size in words, function
constexpr std::uint32_t smallestRecordWords = 3;
constexpr std::uint16_t extTextOut = 0x0A32;
constexpr std::uint16_t textOpaque = 2, textClipped = 4;  // either one brings a rectangle
constexpr std::size_t textRectangleBytes = 8;

}  // namespace

struct WmfMarkerParser::Page {
    std::int32_t number = 0;
    double width = 0, height = 0, leftMargin = 0, topMargin = 0;
    int left = 0, top = 0;
    double pointsPerUnit = 0;
};

std::int32_t WmfMarkerParser::WmfMarkerScan(std::string_view pageFile, std::int32_t pageNumber, double& width,
                                            double& height, double& leftMargin, double& topMargin) {
    std::array<std::uint8_t, placeableHeaderBytes> header{};
    if (readBytes(pageFile, 0, header.data(), header.size()) != 0) return -1;
    if (get32(header, 0) != placeableKey) return -1;
    int left = getSigned16(header, 6), top = getSigned16(header, 8);
    int right = getSigned16(header, 10), bottom = getSigned16(header, 12);
    std::uint16_t unitsPerInch = get16(header, 14);
    if (unitsPerInch == 0 || right <= left || bottom <= top) return -1;
    // Example: a box from 0 to 8500 at 1000 units per inch gives 8500 × 72 / 1000 = 612 points. A
    // width the caller already set is kept.
    if (width == 0) width = (right - left) * 72.0 / unitsPerInch;
    if (height == 0) height = (bottom - top) * 72.0 / unitsPerInch;
    leftMargin = 0;
    topMargin = 0;
    if (PARSEALL == 1 || WMFMARKQ->records() > 0) {
        // pointsPerUnit turns header units into points; the margins passed are the zeros just set.
        scanRecords(pageFile, Page{pageNumber, width, height, leftMargin, topMargin, left, top, 72.0 / unitsPerInch});
    }
    return 0;
}

void WmfMarkerParser::scanRecords(std::string_view pageFile, const Page& page) {
    long long fileSize = fileBytes(pageFile);
    if (fileSize < static_cast<long long>(firstRecord)) return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
    if (readBytes(pageFile, 0, bytes.data(), bytes.size()) != 0) return;
    const std::span<const std::uint8_t> all(bytes);
    std::size_t position = firstRecord;
    while (position + recordHeadBytes <= bytes.size()) {
        std::uint32_t words = get32(all, position);
        std::uint16_t function = get16(all, position + 4);
        if (function == 0 || words < smallestRecordWords) return;
        // Record sizes count 16-bit words, so a record of 5 words spans 10 bytes. The second test
        // catches a size that wraps around past the end of size_t.
        const std::size_t recordEnd = position + 2 * static_cast<std::size_t>(words);
        if (recordEnd > bytes.size() || recordEnd < position) return;
        if (function != extTextOut) {
            position = recordEnd;
            continue;
        }
        // y, x, string length, options, the rectangle when the options bring one, the string.
        std::size_t parameters = position + recordHeadBytes;
        if (parameters + 8 > recordEnd) return;
        int y = getSigned16(all, parameters), x = getSigned16(all, parameters + 2);
        std::size_t length = get16(all, parameters + 4);
        std::uint16_t options = get16(all, parameters + 6);
        // With either option bit set, an 8-byte rectangle comes before the string, which moves its
        // start from parameters + 8 to parameters + 16.
        std::size_t stringAt = parameters + 8 + ((options & (textOpaque | textClipped)) ? textRectangleBytes : 0);
        if (stringAt + length > recordEnd) return;
        std::string text(reinterpret_cast<const char*>(bytes.data() + stringAt), length);

        WmfObjectRow& found = WMFOBJQ->buffer();
        // The buffer is reset for every text record, so no field of the previous find carries into
        // this one.
        found = WmfObjectRow{};
        if (PARSEALL == 1) {
            found.TEXTFIELD = clip(text);
            AddObject(page, x, y);
        } else {
            const WmfMarkerRow* taken = nullptr;
            // The first registered marker, in queue order, that begins the text wins; a blank
            // marker never matches.
            for (const WmfMarkerRow& marker : WMFMARKQ->rows()) {
                const std::string wanted = marker.MARKER.clipped();
                if (!wanted.empty() && std::string_view(text).starts_with(wanted)) {
                    taken = &marker;
                    break;
                }
            }
            if (taken) {
                std::string value = clip(std::string_view(text).substr(taken->MARKER.clipped().size()));
                found.OBJTYPE = taken->TYPE;
                found.MARKER = taken->MARKER.clipped();
                found.USER = taken->USER;
                found.TEXTFIELD = value;
                // An output-name marker only sets LASTFILENAME and adds no row; every other kind
                // adds a row with its position on the page.
                if (taken->TYPE == markerOutputName) {
                    LASTFILENAME = value;
                } else {
                    AddObject(page, x, y);
                }
                // The marker leaves the page: a watermark marker's value stays printed, any
                // other marked text is blanked whole.
                std::string printed(length, ' ');
                // Example: "WM#Copy" (7 bytes) becomes "Copy   ", and other marked text becomes 7
                // blanks. The length stays the same, so the record's layout is unchanged.
                if (taken->TYPE == markerWatermarkPage) printed.replace(0, value.size(), value);
                // A page whose marker cannot be taken off keeps it; the value is still used.
                (void)writeBytes(pageFile, stringAt, printed.data(), printed.size());
            }
        }
        position = recordEnd;
    }
}

void WmfMarkerParser::AddObject(const Page& page, int x, int y) {
    WmfObjectRow& row = WMFOBJQ->buffer();
    row.PAGENO = page.number;
    // Y is flipped because points are measured from the bottom. With height 792, top 0, y 1000 and
    // 0.072 points per unit, YPOS is 792 − 72 = 720.
    row.XPOS = (x - page.left) * page.pointsPerUnit + page.leftMargin;
    row.YPOS = page.height - (y - page.top) * page.pointsPerUnit - page.topMargin;
    row.TOPMARGIN = page.topMargin;
    row.LEFTMARGIN = page.leftMargin;
    row.PAGEWIDTH = page.width;
    row.PAGEHEIGHT = page.height;
    WMFOBJQ->add();
}

std::int32_t WmfMarkerParser::GetObject(std::int32_t n, std::int32_t& type, std::int32_t& page, std::string& text,
                                        std::int32_t& user, double& x, double& y) {
    // Rows are numbered from 1. When the get fails, the outputs and LASTINDEX are left untouched.
    if (n < 1 || !WMFOBJQ->get(static_cast<std::size_t>(n))) return -1;
    const WmfObjectRow& row = WMFOBJQ->buffer();
    type = row.OBJTYPE;
    page = row.PAGENO;
    text = row.TEXTFIELD.clipped();
    user = row.USER;
    x = row.XPOS;
    y = row.YPOS;
    LASTINDEX = n;
    return 0;
}

// Frees both the registered markers and the found texts; LASTFILENAME and LASTINDEX keep their
// values.
void WmfMarkerParser::Dispose() {
    WMFMARKQ->free();
    WMFOBJQ->free();
}

}  // namespace krv
