#pragma once
// A stock report of the whole bench company printed from a saved format to a PDF, as a person
// runs it (progress window, pages, PDF writer): the seconds it takes and the pages it made.
// The report's format is added to the company's saved formats the first time.
#include <string>

namespace krv::preview {
class Previewer;
}
namespace krv::ui {
class UserSeam;
}

namespace krv::bench {

struct ReportRun {
    double seconds = 0;
    long long pages = 0;
    double processorSeconds = 0;  // the process's, every thread's
};

// The stock reports run so.
enum class StockReport { Valuation, StockStatus };

ReportRun stockReportToPdf(const std::string& folder, StockReport report);

// The same run with `person` at the screen and `previewer` showing the pages (`pages` stays 0:
// the previewer knows what it showed).
ReportRun runStockReport(const std::string& folder, StockReport report, ui::UserSeam& person,
                         preview::Previewer& previewer);

}  // namespace krv::bench
