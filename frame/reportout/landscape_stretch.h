#pragma once
// A portrait report laid out again for a landscape page, before anything is printed: the
// page turns, the detail area grows 2500 wider and 2500 shorter (thousandths of an inch),
// the page footer band rises by 2500, and every control moves 1.3 times further right and,
// when wider than 10, grows 1.3 times wider; the page header band keeps its place.
//
//     if (POL.Orientation == "L") LandscapeStretch(report, footer);
#include "platform/runtime/report/report.h"

namespace krv {

void LandscapeStretch(report::Report& report, int footerBand);

}  // namespace krv
