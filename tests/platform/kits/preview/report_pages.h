// Real page files for the previewer and printer tests: a small report of a few pages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report.h"

namespace krv::preview::testing {

class ReportPages {
public:
    // Each page holds the title and one detail line: the given text, or "Detail of page n".
    explicit ReportPages(int pages, std::string detailText = {}) {
        using report::ControlType;
        report::ReportControl band;
        band.type = ControlType::HeaderBand;
        band.x = 500;
        band.y = 500;
        band.width = 7500;
        band.height = 400;
        int header = report_.add(band);
        report::ReportControl title;
        title.parent = header;
        title.width = 3000;
        title.height = 170;
        title.text = "Item Reorder Report";
        report_.add(title);
        band.type = ControlType::DetailBand;
        band.height = 8000;
        int detail = report_.add(band);
        report::ReportControl line = title;
        line.parent = detail;
        line.source = [this, detailText] {
            return detailText.empty() ? "Detail of page " + std::to_string(report_.pageNumber()) : detailText;
        };
        report_.add(line);
        for (int page = 0; page < pages; ++page) report_.print(detail);
        report_.endPage();
    }
    ~ReportPages() {
        for (const std::string& page : report_.pageQueue()) std::filesystem::remove(nativePath(page));
    }
    const std::vector<std::string>& pages() const { return report_.pageQueue(); }
    const report::Report& report() const { return report_; }

private:
    report::Report report_;
};

}  // namespace krv::preview::testing
