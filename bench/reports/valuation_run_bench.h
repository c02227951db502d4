#pragma once
// The Inventory Valuation of the whole bench company printed from a saved format to a PDF, as
// a person runs it (progress window, pages, PDF writer): the seconds it takes and the pages it
// made. The format is added to the company's saved formats the first time.
#include <string>

namespace krv::bench {

struct ReportRun {
    double seconds = 0;
    long long pages = 0;
};

ReportRun valuationToPdf(const std::string& folder);

}  // namespace krv::bench
