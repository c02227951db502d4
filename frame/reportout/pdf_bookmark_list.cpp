/*
 * Builds the bookmark rows for a PDF document in order and hands them all to it in one call.
 * SetDefaults empties the queue and sets the destination each later Add copies, so it must come
 * first. SetPage fills in pages by row number once they are known.
 */
#include "frame/reportout/pdf_bookmark_list.h"

#include "frame/reportout/pdf_tools_document.h"

namespace krv {

namespace {

// Left, top, right, bottom and zoom are given.
constexpr std::int32_t everyPosition = 0x3E;

}  // namespace

std::int32_t PdfBookmarkList::SetDefaults(std::int32_t fitType, float left, float right, float top, float bottom,
                                          float zoom) {
    BOOKMARKSQ.free();
    BOOKMARKINFO.FITTYPE = fitType;
    BOOKMARKINFO.LEFT = left;
    BOOKMARKINFO.RIGHT = right;
    BOOKMARKINFO.TOP = top;
    BOOKMARKINFO.BOTTOM = bottom;
    BOOKMARKINFO.ZOOM = zoom;
    return 0;
}

void PdfBookmarkList::Add(std::string_view title, std::int32_t page, std::int32_t level) {
    PdfBookmarkRow& row = BOOKMARKSQ.buffer();
    // Resetting the buffer keeps values left by an earlier get or add out of the new row.
    row = PdfBookmarkRow{};
    row.TITLE = clip(title);
    row.TREELEVEL = level;
    row.DEST.PAGENUMBER = page;
    row.DEST.DESTTYPE = BOOKMARKINFO.FITTYPE;
    row.DEST.MASK = everyPosition;
    row.DEST.LEFT = BOOKMARKINFO.LEFT;
    row.DEST.RIGHT = BOOKMARKINFO.RIGHT;
    row.DEST.TOP = BOOKMARKINFO.TOP;
    row.DEST.BOTTOM = BOOKMARKINFO.BOTTOM;
    row.DEST.ZOOM = BOOKMARKINFO.ZOOM;
    BOOKMARKSQ.add();
}

void PdfBookmarkList::SetPage(std::int32_t n, std::int32_t page, std::uint8_t keepTitle, std::string_view title) {
    // get copies row n into the buffer, so the edits below work on that copy; a row that does not
    // exist changes nothing.
    if (n < 1 || !BOOKMARKSQ.get(static_cast<std::size_t>(n))) return;
    PdfBookmarkRow& row = BOOKMARKSQ.buffer();
    if (keepTitle != 1) row.TITLE = clip(title);
    bool hadPage = row.DEST.PAGENUMBER != 0;
    row.DEST.PAGENUMBER = page;
    // A row that already had a page keeps it, and the edited buffer is appended as a new row. A
    // row without one goes back through put instead.
    if (hadPage) {
        BOOKMARKSQ.add();
    } else {
        BOOKMARKSQ.put();
    }
}

std::int32_t PdfBookmarkList::Apply(PdfToolsDocument& document) {
    // With no rows the document is not touched and -1 is returned.
    if (BOOKMARKSQ.records() == 0) return -1;
    return document.SetBookmarks(BOOKMARKSQ);
}

}  // namespace krv
