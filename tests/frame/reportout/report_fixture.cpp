/*
 * Builds the test item listing and the environment its reports run in. ItemListing adds a titled
 * detail band to its report and wires a ReportPass that opens INMaster by item ID, reads every
 * record, prints each accepted one with an export row and closes the file. ReportFixture points
 * the INI folder and data path at its temporary folders and sets the globals for a run that
 * previews without email, export or PDF. addItems fills INMaster with numbered items.
 */
#include "tests/frame/reportout/report_fixture.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_output_flags.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "tests/support/titled_report.h"

namespace krv::test {

ItemListing::ItemListing(bool withinLimits) {
    // The band number is kept in detailBand for tests and in a local so the print step can capture
    // it by value.
    int detail = detailBand = addTitledDetail(report, "Item Listing", 2000,
                                              [] { return INM.ItemID.clipped() + " " + INM.Description.clipped(); });

    const ReportSettings settings{.procedureName = "PrintItemListing", .pdfName = "Item Listing", .title = "Item Listing",
                                  .columnRows = {"Item ID\tDescription"}, .textFileName = "~KRVIN.TXT",
                                  .drivingFile = &INMaster, .countFile = &INMaster};
    ReportPass pass;
    pass.open = [] {
        EXPECT_EQ(INMaster.open(), 0);
        EXPECT_EQ(INMaster.setToStart(INM.KeyItemID), 0);
    };
    pass.next = [] { return INMaster.next(); };
    // Every record is still read; with withinLimits false each one is refused, so nothing prints.
    pass.accept = [withinLimits] { return withinLimits; };
    // The print step captures this, so the listing must stay at its address while frame runs.
    pass.print = [this, detail] {
        report.print(detail);
        addExportRow(INM.ItemID.clipped() + "\t" + INM.Description.clipped());
    };
    pass.close = [] { EXPECT_EQ(INMaster.close(), 0); };
    frame = std::make_unique<ReportFrame>(report, settings, pass);
}

ReportFixture::ReportFixture() {
    IniFile::setIniFolder(modulePath(temp.path().string()));
    GLO.DATAPATH = modulePath(data.path());
    GLO.COMPANYNAME = "Korvale Test Co";
    GLO.USERID = "ABC";
    GLO.PRINTPREVIEW = 1;
    GLO.EMAILME = 0;
    GLO.EXPORTME = 0;
    GeneratePdfFlag = 0;
    ViewPdfFlag = 0;
}

// The INI folder is reset so later tests do not read from this fixture's removed temporary folder.
ReportFixture::~ReportFixture() { IniFile::setIniFolder(""); }

void ReportFixture::addItems(int count) {
    ASSERT_EQ(INMaster.open(), 0);
    for (int n = 1; n <= count; ++n) {
        INMaster.clear();
        char id[16];
        // The %02d format pads to two digits, so IDs run ITEM01 to ITEM09 and then ITEM10, keeping
        // key order equal to n up to 99.
        std::snprintf(id, sizeof id, "ITEM%02d", n);
        INM.ItemID = id;
        INM.Description = "Item number " + std::to_string(n);
        ASSERT_EQ(INMaster.add(), 0);
    }
    EXPECT_EQ(INMaster.close(), 0);
}

}  // namespace krv::test
