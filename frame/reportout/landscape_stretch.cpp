/*
 * Lays a report out again for landscape in one pass over its controls, scaling each position, and
 * each width above 10, by 1.3; the header band's x is saved first and restored afterwards.
 */
#include "frame/reportout/landscape_stretch.h"

namespace krv {

namespace {

constexpr int widened = 2500;
constexpr double stretch = 1.3;

int stretched(int value) { return static_cast<int>(value * stretch); }

}  // namespace

void LandscapeStretch(report::Report& report, int footerBand) {
    report.setProperty(report::kPropLandscape, 1);
    report.detailArea().width += widened;
    report.detailArea().height -= widened;
    int header = 0;
    for (int n = 1; n <= report.controlCount() && header == 0; ++n)
        if (report.control(n).type == report::ControlType::HeaderBand) header = n;
    const int headerX = header ? report.control(header).x : 0;
    if (header) report.control(header).x = 0;
    report.control(footerBand).y -= widened;
    for (int n = 1; n <= report.controlCount(); ++n) {
        report::ReportControl& control = report.control(n);
        control.x = stretched(control.x);
        // The results are truncated: a control at x 1001 with width 2000 moves to 1301 and grows
        // to 2600, while one 8 wide keeps its width.
        if (control.width > 10) control.width = stretched(control.width);
    }
    if (header) report.control(header).x = headerX;
}

}  // namespace krv
