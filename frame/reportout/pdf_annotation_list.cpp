/*
 * Collects PDF annotations as rows and adds them to an engine document later. Each adder copies
 * the page, rectangle and look of a PdfAnnotationPlace into a new row, fills in the group for its
 * kind and appends the row to ANNOTQ. AddPlacement records extra copies of a row on given pages in
 * OUTPUTQ, and SetStyle sets PINFO, the document's default look. Apply hands the default look,
 * then the rows that have a page, then each placement to the document. It must run once the pages
 * exist, because page -1 is resolved to the document's current page count.
 */
#include "frame/reportout/pdf_annotation_list.h"

#include "frame/reportout/pdf_tools_document.h"

namespace krv {

pdf::PdfAnnotationInfo AnnotationLook(std::int32_t opacity, std::int32_t colour, std::int32_t flags,
                                      double borderWidth, std::int32_t borderType, std::int32_t dashCount,
                                      std::int32_t dashArray) {
    pdf::PdfAnnotationInfo look;
    // Opacity 0 to 255 becomes a fraction: 255 gives 1.0 and 128 about 0.502.
    look.opacity = static_cast<float>(opacity / 255.0);
    look.colour = colour;
    look.flags = flags;
    look.borderWidth = static_cast<float>(borderWidth);
    look.borderType = borderType;
    look.dashCount = dashCount;
    look.dashArray = dashArray;
    return look;
}

std::int32_t PdfAnnotationList::addRow(const PdfAnnotationRow& row) {
    ANNOTQ.add(row);
    return 0;
}

namespace {

PdfAnnotationRow rowOf(std::int32_t type, const PdfAnnotationPlace& place) {
    PdfAnnotationRow row;
    // Assigning through the base reference copies only the place fields, so the row's kind groups
    // keep their defaults until the caller fills one.
    static_cast<PdfAnnotationPlace&>(row) = place;
    row.ANNOTYPE = type;
    return row;
}

}  // namespace

std::int32_t PdfAnnotationList::Add3D(const PdfAnnotationPlace& place, const PdfAnnotation3D& data,
                                      std::string_view title) {
    PdfAnnotationRow row = rowOf(annotation3D, place);
    row.ANN3D_GRP = data;
    row.PSZTITLE = title;
    return addRow(row);
}

std::int32_t PdfAnnotationList::AddGoto(const PdfAnnotationPlace& place, const PdfAnnotationGoto& target) {
    PdfAnnotationRow row = rowOf(annotationGoto, place);
    row.GOTO_GRP = target;
    return addRow(row);
}

std::int32_t PdfAnnotationList::AddLaunch(const PdfAnnotationPlace& place, const PdfAnnotationLaunch& launch) {
    PdfAnnotationRow row = rowOf(annotationLaunch, place);
    row.LAUNCH_GRP = launch;
    return addRow(row);
}

std::int32_t PdfAnnotationList::AddLine(const PdfAnnotationPlace& place, const PdfAnnotationLine& line,
                                        std::string_view title, std::string_view text) {
    PdfAnnotationRow row = rowOf(annotationLine, place);
    row.LINE_GRP = line;
    row.PSZTITLE = title;
    row.PSZANNOT = text;
    return addRow(row);
}

std::int32_t PdfAnnotationList::AddLink(const PdfAnnotationPlace& place, std::string_view url) {
    PdfAnnotationRow row = rowOf(annotationLink, place);
    row.LPSZURL = url;
    return addRow(row);
}

std::int32_t PdfAnnotationList::AddText(std::int32_t page, std::int32_t icon, std::int32_t opacity, double left,
                                        double top, double right, double bottom, std::int32_t colour,
                                        std::int32_t flags, std::int32_t borderWidth, std::int32_t borderType,
                                        std::int32_t dashCount, std::int32_t dashArray, std::string_view title,
                                        std::string_view text) {
    // The page, rectangle and look given one by one become a place, so a note is stored like any
    // other row.
    PdfAnnotationRow row = rowOf(annotationText, {.PAGENO = page,
                                                  .PLEFT = left,
                                                  .PTOP = top,
                                                  .PRIGHT = right,
                                                  .PBOTTOM = bottom,
                                                  .PIOPACITY = opacity,
                                                  .PICOLOR = colour,
                                                  .PIFLAGS = flags,
                                                  .PBWIDTH = borderWidth,
                                                  .PBTYPE = borderType,
                                                  .PBDASHCOUNT = dashCount,
                                                  .PBDASHARRAY = dashArray});
    row.TEXT_TYPE = icon;
    row.PSZTITLE = title;
    row.PSZANNOT = text;
    return addRow(row);
}

void PdfAnnotationList::AddPlacement(std::int32_t n, std::int32_t page, double left, double top) {
    // A row number outside 1 to Count(), or a page of 0 or below, is ignored and nothing reports
    // it. The row must therefore be added before it is placed.
    if (n < 1 || static_cast<std::size_t>(n) > ANNOTQ.records() || page <= 0) return;
    // Negative positions are clamped to 0, which Apply reads as keeping the row's own position.
    OUTPUTQ.add(PdfAnnotationPlacement{n, page, left > 0 ? left : 0, top > 0 ? top : 0});
}

std::int32_t PdfAnnotationList::SetStyle(std::int32_t opacity, std::int32_t colour, std::int32_t flags,
                                         std::int32_t borderWidth, std::int32_t borderType, std::int32_t dashCount,
                                         std::int32_t dashArray) {
    PINFO = AnnotationLook(opacity, colour, flags, borderWidth, borderType, dashCount, dashArray);
    return 0;
}

std::int32_t PdfAnnotationList::Apply(PdfToolsDocument& document) {
    document.SetAnnotsInfo(PINFO);
    for (const PdfAnnotationRow& row : ANNOTQ.rows()) {
        // Rows of page 0 exist only for placements and are skipped in this pass.
        if (row.PAGENO == 0) continue;
        std::int32_t page = row.PAGENO == -1 ? document.PageCount() : row.PAGENO;
        document.AddAnnotation(row, page, {row.PLEFT, row.PTOP, row.PRIGHT, row.PBOTTOM});
    }
    for (const PdfAnnotationPlacement& placement : OUTPUTQ.rows()) {
        // PINDEX counts from 1 and was checked against the row count when the placement was added.
        const PdfAnnotationRow& row = ANNOTQ.rows()[static_cast<std::size_t>(placement.PINDEX) - 1];
        double left = placement.PLEFT != 0 ? placement.PLEFT : row.PLEFT;
        double top = placement.PTOP != 0 ? placement.PTOP : row.PTOP;
        // PRIGHT and PBOTTOM act as width and height, and the rectangle grows right and down from
        // the top. A 20 x 20 note placed at (72, 700) covers (72, 700) to (92, 680).
        document.AddAnnotation(row, placement.PAGENO, {left, top, left + row.PRIGHT, top - row.PBOTTOM});
    }
    // The answer is 0 whatever the document answered for each annotation.
    return 0;
}

}  // namespace krv
