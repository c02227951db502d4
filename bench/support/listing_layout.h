#pragma once
// The layout of the benchmarks' listings: a title, a page number, and a detail line of
// columns whose texts come from a function, `linesPerPage` of them to a page, every text in
// one face at 8 points.
//
//     const ListingColumn columns[] = {{0, 1100, report::Align::Left}, {1200, 900, report::Align::Right}};
//     int detail = buildListingLayout(report, {"Item Listing", "Arial"}, 60, columns, cellText);
#include <functional>
#include <span>
#include <string>

#include "frame/reportout/report_controls.h"
#include "platform/runtime/report/report.h"

namespace krv::bench {

struct ListingColumn {
    int x, width;
    report::Align align;
};

struct ListingLook {
    std::string title;
    std::string face;
};

// Adds the layout to `report`, the detail line's texts from `cellText(column)`; returns the
// detail band.
inline int buildListingLayout(report::Report& report, const ListingLook& look, int linesPerPage,
                              std::span<const ListingColumn> columns,
                              const std::function<std::string(std::size_t)>& cellText) {
    metafile::Font font;
    font.face = look.face;
    font.height = 111;
    const int header = addBand(report, report::ControlType::HeaderBand, 500, 300, 7500, 600);
    addLabel(report, header, 0, 0, 4000, look.title, font);
    const int footer = addBand(report, report::ControlType::FooterBand, 500, 10300, 7500, 300);
    report::ReportControl& page = report.control(addLabel(report, footer, 0, 0, 1000, "", font));
    page.special = report::Special::PageNumber;
    page.picture = "pPage: <<<#p";
    report.detailArea() = {500, 1000, 7500, linesPerPage * 150};
    const int detail = addBand(report, report::ControlType::DetailBand, 0, 0, 7500, 150);
    for (std::size_t c = 0; c < columns.size(); ++c)
        addBound(
            report, detail, columns[c].x, 0, columns[c].width, [c, cellText] { return cellText(c); }, font,
            columns[c].align);
    return detail;
}

}  // namespace krv::bench
