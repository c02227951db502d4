// The bookmarks (outline) the PDF writer adds to each output file. Rows go in order;
// their levels make the tree: a row deeper than the one before it becomes its child, a
// row at a higher level closes the deeper ones.
//
//     PdfBookmarkList bookmarks;
//     bookmarks.SetDefaults(pdf::kFitPage, 0, 0, 0, 0, 0);
//     bookmarks.Add("Summary", 1, 1);
//     bookmarks.Add("Details", 2, 2);     // a child of Summary
//     bookmarks.Apply(toolsDocument);
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

class PdfToolsDocument;

// Where a bookmark leads: fit type, which positions are given, the page (from 1; 0 not
// yet known) and the positions.
struct PdfBookmarkDestination {
    std::int32_t DESTTYPE = 0;
    std::int32_t MASK = 0;
    std::int32_t PAGENUMBER = 0;
    double LEFT = 0, TOP = 0, RIGHT = 0, BOTTOM = 0, ZOOM = 0;
};

struct PdfBookmarkRow {
    FixedString<512> TITLE{};
    std::int32_t TREELEVEL = 0;  // 1 top; the sign is ignored and 0 counts as 1
    std::int32_t BOPEN = 0, STYLE = 0, COLOR = 0;
    PdfBookmarkDestination DEST;
};

using PdfBookmarkQueue = Queue<PdfBookmarkRow>;

// The destination new bookmarks get.
struct PdfBookmarkDefaults {
    std::int32_t MASK = 0;
    std::int32_t FITTYPE = 0;
    float LEFT = 0, RIGHT = 0, TOP = 0, BOTTOM = 0, ZOOM = 0;
};

class PdfBookmarkList {
public:
    PdfBookmarkDefaults BOOKMARKINFO;
    PdfBookmarkQueue BOOKMARKSQ;

    // Empties the list and sets the destination of new bookmarks; 0.
    std::int32_t SetDefaults(std::int32_t fitType, float left, float right, float top, float bottom, float zoom);
    void Add(std::string_view title, std::int32_t page, std::int32_t level);
    // Gives row n a page (and, unless keepTitle is 1, the title); a row that has a page
    // already stays and a copy of it with the new page is added.
    void SetPage(std::int32_t n, std::int32_t page, std::uint8_t keepTitle, std::string_view title);
    std::int32_t Count() const { return static_cast<std::int32_t>(BOOKMARKSQ.records()); }
    void Clear() { BOOKMARKSQ.free(); }
    // Replaces the document's bookmarks with the rows; -1 when there are none.
    std::int32_t Apply(PdfToolsDocument& document);
};

}  // namespace krv
