#pragma once
// What the item-listing benchmarks share: the listing's layout (listing_layout.h), the run of
// a report through the preview to a finished PDF; figures taken in a process of their own come
// with it.
#include <string>

#include "bench/support/listing_layout.h"
#include "bench/support/own_process_figures.h"
#include "frame/reportout/report_frame.h"
#include "platform/runtime/report/report.h"

namespace krv::bench {

// Runs `frame` as a person who previews every page and asks for the PDF `pdf`; throws when
// no PDF was made. Returns the pages the preview showed.
long long runToPdf(ReportFrame& frame, const std::string& pdf);

}  // namespace krv::bench
