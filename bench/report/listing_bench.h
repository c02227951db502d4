#pragma once
// What the item-listing benchmarks share: the listing's layout, the run of a report through
// the preview to a finished PDF, and figures taken in a process of their own.
#include <functional>
#include <span>
#include <string>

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

// The highest value of `measure` while `work` ran, sampled every millisecond.
long peakWhile(const std::function<long()>& measure, const std::function<void()>& work);

// The number this program prints when run again as `program flag pages`, so that no earlier
// run's memory hides what one run of `pages` pages needs. Throws when that run fails.
long figureFromOwnProcess(const char* program, const char* flag, int pages);

// What `run` returns, or 1 with its failure's text on the standard error when it throws.
int reportingFailures(int (*run)(int, char**), int argc, char** argv);

}  // namespace krv::bench
