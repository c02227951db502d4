#pragma once
// A report file holding the most controls a report may hold: a page header and detail bands
// full of text controls, each with a text of `textLength` characters.
#include <string>

#include "platform/kits/report_writer/report_file.h"

namespace krv::test {

inline reportwriter::ReportFile largeReport(std::size_t textLength) {
    using namespace reportwriter;
    ReportFile report;
    report.name = "Large";
    report.bands.push_back({BandKind::PageHeader, "", 500, {}});
    while (report.bands.size() * kMaxControlsPerBand < kMaxControls + kMaxControlsPerBand) {
        BandSpec band{BandKind::Detail, "", 2000, {}};
        for (std::size_t c = 0; c < kMaxControlsPerBand; ++c) {
            ControlSpec text;
            text.text = std::string(textLength, 'w');
            text.x = static_cast<int>(c % 16) * 500;
            text.y = static_cast<int>(c / 16) * 100;
            text.width = 400;
            text.height = 100;
            band.controls.push_back(text);
        }
        report.bands.push_back(band);
    }
    return report;
}

}  // namespace krv::test
