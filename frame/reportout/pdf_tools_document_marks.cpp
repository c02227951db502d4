// Bookmarks, watermarks and annotations of a tools document.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "frame/reportout/pdf_tools_document.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/paths.h"

namespace krv {

using namespace krv::pdf;

namespace {

// Title, open state, style, colour, destination and user data are given; the title as
// Windows-1252.
constexpr std::int32_t bookmarkFieldsAnsi = 125;
// This weight is set when a standard font's name ends in a Bold style.
constexpr std::int32_t boldWeight = 700;

template <std::size_t N>
void copyWide(char16_t (&target)[N], const std::u16string& text) {
    std::size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.begin(), n, target);
    target[n] = u'\0';
}

// The whole file, or nothing when it cannot be read or is empty.
std::vector<char> fileContents(const std::string& moduleName) {
    // The file is read in binary so its bytes reach the engine unchanged. A file that cannot be
    // opened gives an empty vector.
    std::ifstream in(nativePath(moduleName), std::ios::binary);
    if (!in) return {};
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::uint8_t PdfToolsDocument::SetBookmarks(const PdfBookmarkQueue& rows) {
    if (!begin()) return pdfFailed;
    // An empty list leaves the existing bookmarks in place and succeeds. Otherwise all bookmarks
    // are deleted first, and a failed delete stops before any is added.
    if (rows.records() == 0) return pdfOk;
    if (take(PXCp_BMDeleteAllItems(PDFDOC)) != pdfOk) return pdfFailed;
    // The open items from the top down, with their levels: a row goes under the nearest
    // one above its level.
    struct Open {
        std::int32_t level;
        std::int32_t item;
    };
    std::vector<Open> open;
    for (const PdfBookmarkRow& row : rows.rows()) {
        // Levels are taken by absolute value with a minimum of 1, so -2 counts as 2 and 0 as 1.
        std::int32_t level = std::max(1, row.TREELEVEL < 0 ? -row.TREELEVEL : row.TREELEVEL);
        while (!open.empty() && open.back().level >= level) open.pop_back();
        std::string title = row.TITLE.clipped();
        PdfBookmarkInfo info;
        info.mask = bookmarkFieldsAnsi;
        // titleA points into `title`, which lasts until the end of this loop pass, past the insert
        // call.
        info.titleA = title.c_str();
        info.lengthOfTitle = static_cast<std::int32_t>(title.size());
        info.open = row.BOPEN;
        info.style = row.STYLE;
        info.colour = row.COLOR;
        info.dest.destType = row.DEST.DESTTYPE;
        info.dest.mask = row.DEST.MASK;
        // Destination pages count from 1 in the rows and from 0 for the engine.
        info.dest.pageNumber = row.DEST.PAGENUMBER - 1;
        info.dest.left = static_cast<float>(row.DEST.LEFT);
        info.dest.top = static_cast<float>(row.DEST.TOP);
        info.dest.right = static_cast<float>(row.DEST.RIGHT);
        info.dest.bottom = static_cast<float>(row.DEST.BOTTOM);
        info.dest.zoom = static_cast<float>(row.DEST.ZOOM);
        std::int32_t item = 0;
        std::int32_t parent = open.empty() ? 0 : open.back().item;
        // A bookmark the engine refuses is left out; its children go under its parent.
        if (take(PXCp_BMInsertItem(PDFDOC, parent, kBookmarkLastChild, &item, &info)) == pdfOk) {
            // Only an item the engine inserted can become a parent. The final result comes from
            // answer(), not from any single insert.
            open.push_back({level, item});
        }
    }
    return answer();
}

namespace {

// The placement both kinds of watermark share.
PdfWatermarkInfo placedWatermark(const PdfWatermarkRow& row, const PdfWatermarkRange& range) {
    PdfWatermarkInfo info;
    info.placeType = row.PLACETYPE;
    info.placeOrder = row.ORDERTYPE;
    info.align = row.ALIGN;
    info.xOffset = static_cast<float>(row.HOFFSET);
    info.yOffset = static_cast<float>(row.VOFFSET);
    info.opacity = row.OPACITY;
    info.angle = static_cast<float>(row.ANGLE);
    // The single range is used only for kPlaceRanges. info keeps the range's address, so each
    // caller keeps the range alive until its engine call.
    if (row.PLACETYPE == kPlaceRanges) {
        info.numRanges = 1;
        info.ranges = &range;
    }
    return info;
}

}  // namespace

std::uint8_t PdfToolsDocument::AddTextWatermark(const PdfWatermarkRow& row, std::int32_t page) {
    if (!begin()) return pdfFailed;
    // The page, counted from 1, becomes a one-page range counted from 0: page 4 gives {3, 3}.
    PdfWatermarkRange range{page - 1, page - 1};
    PdfWatermarkInfo info = placedWatermark(row, range);
    info.type = watermarkText;
    // A standard font's style words ("Times New Roman Bold Italic") choose weight and slant.
    std::string font = StandardFontName(row.FONTNAME.clipped());
    // The longest suffix is tried first, so "X Bold Italic" is not taken as " Italic" alone. Only
    // the first match counts, and its words are cut from the font name.
    for (const char* style : {" Bold Italic", " Italic", " Bold"}) {
        if (!font.ends_with(style)) continue;
        std::string_view words(style);
        // With " Italic" alone, italic becomes 1 and the weight keeps its default. A name with no
        // style suffix keeps both defaults.
        info.fontWeight = words.find("Bold") != std::string_view::npos ? boldWeight : info.fontWeight;
        info.italic = words.find("Italic") != std::string_view::npos ? 1 : 0;
        font.resize(font.size() - words.size());
        break;
    }
    // copyWide cuts the font name and the text to fit the engine's fixed arrays.
    copyWide(info.fontName, wideText(font, 2 * font.size() + 2));
    std::string text = row.NAMETEXT.clipped();
    copyWide(info.text, wideText(text, 2 * text.size() + 2));
    info.fontSize = static_cast<float>(row.FONTSIZE);
    info.mode = row.TEXTMODE;
    info.lineWidth = static_cast<float>(row.LINEWIDTH);
    info.fillColour = row.COLOR;
    // Only the fill colour comes from the row; the stroke colour is always 0.
    info.strokeColour = 0;
    return take(PXCp_AddWatermark(PDFDOC, &info));
}

std::uint8_t PdfToolsDocument::AddImageWatermark(const PdfWatermarkRow& row, std::int32_t page) {
    if (!begin()) return pdfFailed;
    PdfWatermarkRange range{page - 1, page - 1};
    PdfWatermarkInfo info = placedWatermark(row, range);
    info.type = watermarkImage;
    std::string file = nativePath(row.NAMETEXT.clipped());
    copyWide(info.fileName, wideText(file, 2 * file.size() + 2));
    // The image page counts from 1 in the row and from 0 for the engine.
    info.imagePageNumber = row.IMAGEPAGE - 1;
    info.width = static_cast<float>(row.IMAGEWIDTH);
    info.height = static_cast<float>(row.IMAGEHEIGHT);
    info.keepAspect = row.KEEPASPECT;
    return take(PXCp_AddWatermark(PDFDOC, &info));
}

std::uint8_t PdfToolsDocument::AddAnnotation(const PdfAnnotationRow& row, std::int32_t page, const PdfRect& rect) {
    if (!begin()) return pdfFailed;
    // The rows hold Windows-1252 texts: the engine's "A" calls take them as they are.
    const PdfAnnotationInfo look = AnnotationLook(row.PIOPACITY, row.PICOLOR, row.PIFLAGS, row.PBWIDTH, row.PBTYPE,
                                                  row.PBDASHCOUNT, row.PBDASHARRAY);
    const char* title = row.PSZTITLE.c_str();
    const char* text = row.PSZANNOT.c_str();
    // The page arrives counted from 1 and goes to the engine counted from 0.
    const std::int32_t onPage = page - 1;
    switch (row.ANNOTYPE) {
        case annotation3D: {
            // The 3D data is read whole into memory; an unreadable or empty file is refused.
            std::vector<char> data = fileContents(row.ANN3D_GRP.V3DFILENAME);
            if (data.empty()) return refuse();
            return take(PXCp_Add3DAnnotationA(PDFDOC, onPage, &rect, &look, title, data.data(),
                                              static_cast<std::int32_t>(data.size()), row.ANN3D_GRP.DWANNOTOPTION));
        }
        case annotationGoto: {
            const PdfAnnotationGoto& g = row.GOTO_GRP;
            // The goto's destination page also moves from 1 to 0, while MODE and V1 to V4 are
            // passed as they are.
            return take(PXCp_AddGotoAction(PDFDOC, onPage, &rect, &look, g.PAGE - 1, g.MODE, g.V1, g.V2, g.V3, g.V4));
        }
        case annotationLaunch:
            return take(PXCp_AddLaunchActionA(PDFDOC, onPage, &rect, &look, row.LAUNCH_GRP.LPSZFILENAME.c_str(),
                                              row.LAUNCH_GRP.LPSZPARAMS.c_str(), row.LAUNCH_GRP.OPER));
        case annotationLine: {
            const PdfAnnotationLine& l = row.LINE_GRP;
            return take(PXCp_AddLineAnnotationA(PDFDOC, onPage, &rect, &look, title, text, l.PSTARTX, l.PSTARTY,
                                                l.SENDSTYLE, l.PENDX, l.PENDY, l.EENDSTYLE, l.CINTERIOR));
        }
        case annotationLink: return take(PXCp_AddLink(PDFDOC, onPage, &rect, &look, row.LPSZURL.c_str()));
        case annotationText:
            return take(PXCp_AddTextAnnotationA(PDFDOC, onPage, &rect, &look, title, text, row.TEXT_TYPE));
        // An annotation type not listed above is refused.
        default: return refuse();
    }
}

}  // namespace krv
