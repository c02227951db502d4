// Real page files for the previewer and printer tests: a small report of a few pages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report.h"
#include "tests/support/titled_report.h"

namespace krv::preview::testing {

class ReportPages {
public:
    // Each page holds the title and one detail line: the given text, or "Detail of page n".
    explicit ReportPages(int pages, const std::string& detailText = {}) {
        int detail = krv::test::addTitledDetail(report_, "Item Reorder Report", 8000, [this, detailText] {
            return detailText.empty() ? "Detail of page " + std::to_string(report_.pageNumber()) : detailText;
        });
        for (int page = 0; page < pages; ++page) report_.print(detail);
        report_.endPage();
    }
    ~ReportPages() {
        for (const std::string& page : report_.pageQueue()) std::filesystem::remove(nativePath(page));
    }
    std::vector<std::string> pages() const { return report_.pageQueue().toVector().value(); }
    const report::Report& report() const { return report_; }

private:
    report::Report report_;
};

}  // namespace krv::preview::testing
