#pragma once
// Short forms for laying out a report's bands and controls in code: a band, a constant text,
// a bound text, a rule line.
//
//     int detail = addBand(report, report::ControlType::DetailBand, 0, 0, 7500, 180);
//     addLabel(report, detail, 0, 0, 900, "Total:", font);
//     addBound(report, detail, 6700, 0, 800, bindValue(total, "@n-14.2"), font, report::Align::Right);
#include <string>
#include <utility>

#include "platform/runtime/report/report.h"

namespace krv {

inline int addBand(report::Report& report, report::ControlType type, int x, int y, int width, int height) {
    report::ReportControl band;
    band.type = type;
    band.x = x;
    band.y = y;
    band.width = width;
    band.height = height;
    return report.add(band);
}

inline int addLabel(report::Report& report, int band, int x, int y, int width, std::string text,
                    const metafile::Font& font, report::Align align = report::Align::Left) {
    report::ReportControl label;
    label.parent = band;
    label.x = x;
    label.y = y;
    label.width = width;
    label.height = font.height + 30;
    label.font = font;
    label.align = align;
    label.text = std::move(text);
    return report.add(label);
}

inline int addBound(report::Report& report, int band, int x, int y, int width, report::TextSource source,
                    const metafile::Font& font, report::Align align = report::Align::Left) {
    int number = addLabel(report, band, x, y, width, "", font, align);
    report.control(number).source = std::move(source);
    return number;
}

inline int addRule(report::Report& report, int band, int x, int y, int width) {
    report::ReportControl line;
    line.type = report::ControlType::Line;
    line.parent = band;
    line.x = x;
    line.y = y;
    line.width = width;
    return report.add(line);
}

}  // namespace krv
