#pragma once
// What the item-listing benchmarks share: the listing's layout, the run of a report through
// the preview to a finished PDF; figures taken in a process of their own come with it.
#include <functional>
#include <span>
#include <string>

#include "bench/support/own_process_figures.h"
#include "frame/reportout/report_frame.h"
#include "platform/runtime/report/report.h"

namespace krv::bench {

struct ListingColumn {
    int x, width;
    report::Align align;
};

// The listing's layout: a title, a page number, and a detail line of `columns` whose texts
// come from `cellText(column)`, `linesPerPage` of them to a page. Returns the detail band.
int buildListingLayout(report::Report& report, int linesPerPage, std::span<const ListingColumn> columns,
                       const std::function<std::string(std::size_t)>& cellText);

// Runs `frame` as a person who previews every page and asks for the PDF `pdf`; throws when
// no PDF was made. Returns the pages the preview showed.
long long runToPdf(ReportFrame& frame, const std::string& pdf);

}  // namespace krv::bench
