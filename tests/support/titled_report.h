#pragma once
// A plain report for tests that need real pages: a title over one line per detail band.
#include <string>
#include <utility>

#include "platform/runtime/report/report.h"

namespace krv::test {

// Adds to `report` a header band with `title` and a detail band `detailHeight` high (thousandths
// of an inch) holding one line that prints what `line` gives; returns the detail band's number.
inline int addTitledDetail(report::Report& report, std::string title, int detailHeight, report::TextSource line) {
    report::ReportControl band;
    band.type = report::ControlType::HeaderBand;
    band.x = 500;
    band.y = 500;
    band.width = 7500;
    band.height = 400;
    int header = report.add(band);
    report::ReportControl label;
    label.parent = header;
    label.width = 3000;
    label.height = 170;
    label.text = std::move(title);
    report.add(label);
    band.type = report::ControlType::DetailBand;
    band.height = detailHeight;
    int detail = report.add(band);
    label.parent = detail;
    label.text.clear();
    label.source = std::move(line);
    report.add(label);
    return detail;
}

}  // namespace krv::test
