/*
 * Checks the bookmark, watermark and annotation lists. Each keeps defined rows in one queue, and
 * later page calls either fill those rows or add to an output queue. Rows are addressed by number
 * from 1, and a number past the last row is ignored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/reportout/pdf_annotation_list.h"
#include "frame/reportout/pdf_bookmark_list.h"
#include "frame/reportout/pdf_watermark_list.h"

namespace krv {
namespace {

TEST(PdfMarkLists, MarkerPagesGoOnlyToRowsThatTakeThem) {
    PdfBookmarkList bookmarks;
    // These defaults give every bookmark a fit-width destination with top 700, which SetPage
    // carries into the rows.
    bookmarks.SetDefaults(pdf::kFitWidth, 0, 0, 700, 0, 0);
    bookmarks.Add("  Summary  ", 0, 1);
    bookmarks.Add("Totals", 2, 1);
    bookmarks.SetPage(1, 3, 0, "Summary of bins");  // a row without a page takes it
    // Row 2 already has page 2, so it stays unchanged and a copy for page 5 is appended. The copy
    // keeps the title "Totals", and the new title is dropped. The count therefore goes to 3: two
    // added rows and one copy.
    bookmarks.SetPage(2, 5, 1, "ignored");           // a row with one stays and is copied
    bookmarks.SetPage(9, 1, 0, "no such row");
    ASSERT_EQ(bookmarks.Count(), 3);
    const auto& rows = bookmarks.BOOKMARKSQ.rows();
    EXPECT_EQ(rows[0].TITLE.clipped(), "Summary of bins");
    EXPECT_EQ(rows[0].DEST.PAGENUMBER, 3);
    EXPECT_EQ(rows[0].DEST.DESTTYPE, pdf::kFitWidth);
    EXPECT_EQ(rows[0].DEST.TOP, 700);
    EXPECT_EQ(rows[1].DEST.PAGENUMBER, 2);
    EXPECT_EQ(rows[2].TITLE.clipped(), "Totals");
    EXPECT_EQ(rows[2].DEST.PAGENUMBER, 5);

    PdfWatermarkList watermarks;
    // Only a row placed by ranges takes pages from AddPageRange. An all-pages row and a missing
    // row 3 add nothing, so one output record remains, for page 4.
    watermarks.WMQ.add(PdfWatermarkRow{.PLACETYPE = pdf::kPlaceRanges});
    watermarks.WMQ.add(PdfWatermarkRow{.PLACETYPE = pdf::kPlaceAllPages});
    watermarks.AddPageRange(1, 4);
    watermarks.AddPageRange(2, 4);  // not a single-page watermark
    watermarks.AddPageRange(3, 4);
    ASSERT_EQ(watermarks.OUTPUTQ.records(), 1u);
    EXPECT_EQ(watermarks.OUTPUTQ.rows()[0].PAGENO, 4);

    PdfAnnotationList annotations;
    // A note's arguments: page, icon, opacity, rectangle, colour, flags, border, title, text.
    annotations.AddText(0, 3, 200, 1, 2, 20, 10, 0xFF, 4, 2, 1, 3, 5, "Title", "Text");
    ASSERT_EQ(annotations.ANNOTQ.records(), 1u);
    const PdfAnnotationRow& note = annotations.ANNOTQ.rows()[0];
    // All numeric fields are compared as one vector, so a single mismatch shows every value. The
    // colour 0xFF reads back as 255.
    EXPECT_EQ(std::vector<double>({static_cast<double>(note.PAGENO), static_cast<double>(note.TEXT_TYPE),
                                   static_cast<double>(note.PIOPACITY), note.PLEFT, note.PTOP, note.PRIGHT,
                                   note.PBOTTOM, static_cast<double>(note.PICOLOR), static_cast<double>(note.PIFLAGS),
                                   static_cast<double>(note.PBWIDTH), static_cast<double>(note.PBTYPE),
                                   static_cast<double>(note.PBDASHCOUNT), static_cast<double>(note.PBDASHARRAY)}),
              std::vector<double>({0, 3, 200, 1, 2, 20, 10, 255, 4, 2, 1, 3, 5}));
    EXPECT_EQ(note.PSZTITLE + "|" + note.PSZANNOT, "Title|Text");
    annotations.AddPlacement(1, 2, 72, -5);  // a position of 0 or below keeps the row's own
    annotations.AddPlacement(1, 0, 72, 72);
    annotations.AddPlacement(2, 1, 72, 72);
    // Of the three placements, only the first adds an output record. A second argument of 0 adds
    // none, and neither does row 2, which does not exist.
    ASSERT_EQ(annotations.OUTPUTQ.records(), 1u);
    EXPECT_EQ(annotations.OUTPUTQ.rows()[0].PLEFT, 72);
    EXPECT_EQ(annotations.OUTPUTQ.rows()[0].PTOP, 0);
    // An opacity of 51 on a 0–255 scale is kept as 51 / 255 = 0.2.
    EXPECT_EQ(annotations.SetStyle(51, 0xFF, 4, 2, 1, 3, 5), 0);
    EXPECT_FLOAT_EQ(annotations.PINFO.opacity, 0.2f);
    EXPECT_EQ(annotations.PINFO.borderWidth, 2);
}

}  // namespace
}  // namespace krv
