// A small item listing over INMaster that runs in the report frame, with everything a
// report meets around it: a data folder, the scripted user, previewer and printer, and a
// private temporary folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/reportout/report_frame.h"
#include "platform/kits/preview/printer_sink.h"
#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/report/report.h"
#include "tests/frame/reportout/reportout_test_support.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

class ItemListing {
public:
    // Four items per page; `withinLimits` false leaves every item out of the listing.
    explicit ItemListing(bool withinLimits = true);
    void run() { frame->run(); }

    report::Report report;
    int detailBand = 0;
    std::unique_ptr<ReportFrame> frame;
};

class ReportFixture {
public:
    ReportFixture();
    ~ReportFixture();

    // Items "ITEM01".."ITEMnn" described "Item number n".
    void addItems(int count);

    TempDataFolder data;
    ConfiguredTempFolder temp;
    ScriptedUser user;
    preview::ScriptedPreviewer previewer;
    preview::PrinterSink printer;
    preview::ScopedPreviewer previewerInstalled{previewer};
    preview::ScopedPrintService printerInstalled{printer};
};

}  // namespace krv::test
