/*
 * ItemListTest builds a fresh company for each test in its constructor. It sets up a temporary
 * folder and ini folder, four items, one vendor line for PIPE, an ADM user with item and location
 * rights, and the demo report files under Reports, which REPORTSEARCHPATH then points at. Its
 * helpers print a named report through PrintItemListFM and read, write and patch report files
 * there, and its destructor resets the shared globals it changed.
 */
#pragma once
// A company with a few items and vendor lines, the shipped report files in its Reports
// folder, a scripted user and a previewer that keeps the pages it was shown, for the tests of
// the user-designed item list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kits/preview/printer_sink.h"
#include "platform/kits/preview/scripted_previewer.h"
#include "platform/kits/report_writer/frb_globals.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "records/globals.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/itemlist/print_item_list_fm.h"
#include "suite/host/demo_reports.h"
#include "tests/support/report_reading.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

// One item row of the fixture, given as text; onHand and lastCost go through Decimal::fromText.
struct ListedItem {
    const char* id;
    const char* description;
    const char* category;
    const char* onHand;
    const char* lastCost;
};

class ItemListTest : public ::testing::Test {
protected:
    ItemListTest() {
        setTempFolder(temp.string());
        IniFile::setIniFolder(modulePath(temp.string()));
        GLO.DATAPATH = modulePath(folder.path());
        GLO.COMPANYNAME = "Korvale Test Co";
        GLO.PREVIEWZOOM = 0;
        // The files are opened only for the adds and are closed again afterwards, so each print
        // opens them itself.
        EXPECT_EQ(openFiles({&INMaster, &INVendor}), 0);
        // The grouped list values each item at OnHand times LastCost: BOLT 10 × 2 = 20, NAIL 100 ×
        // 0.05 = 5, PIPE 5 × 4 = 20 and DRILL 1 × 80 = 80.
        for (const ListedItem& item : {ListedItem{"BOLT", "Hex bolt", "HARDWARE", "10", "2"},
                                       ListedItem{"NAIL", "Box of nails", "HARDWARE", "100", "0.05"},
                                       ListedItem{"PIPE", "Copper pipe", "PLUMBING", "5", "4"},
                                       ListedItem{"DRILL", "Cordless drill", "TOOLS", "1", "80"}}) {
            INMaster.clear();
            INM.ItemID = item.id;
            INM.Description = item.description;
            INM.Category = item.category;
            INM.OnHand = Decimal::fromText(item.onHand);
            INM.LastCost = Decimal::fromText(item.lastCost);
            EXPECT_EQ(INMaster.add(), 0);
        }
        INVendor.clear();
        // The single vendor line ties vendor 7 to PIPE, which the vendor filter in the print tests
        // picks out.
        INV.RecordID = 1;
        INV.ItemID = "PIPE";
        INV.VendorID = 7;
        INV.Catalog = "CU-PIPE-10";
        EXPECT_EQ(INVendor.add(), 0);
        EXPECT_EQ(INMaster.close(), 0);
        EXPECT_EQ(INVendor.close(), 0);
        // The user designs and uploads report files: they hold every right.
        GLO.USERID = "ADM";
        EXPECT_EQ(openFiles({&UserFile}), 0);
        UserFile.clear();
        USR.UserID = "ADM";
        USR.ItemRights = 1;
        USR.LocationRights = 1;
        EXPECT_EQ(UserFile.add(), 0);
        std::string error;
        EXPECT_TRUE(host::writeDemoReports(folder.path(), error)) << error;
        // The search path is the Reports folder that writeDemoReports filled, given without a
        // trailing backslash.
        FRB::REPORTSEARCHPATH = GLO.DATAPATH.clipped() + "\\Reports";
        // An edit action of 0 makes PrintItemListFM print rather than open the designer.
        FRB::REPORTEDITACTION = 0;
        FRB::USESAVEDDEVMODE = 0;
    }
    ~ItemListTest() override {
        // The edit action is cleared again in case a test left a designer choice pending.
        FRB::REPORTEDITACTION = 0;
        IniFile::setIniFolder("");
        setTempFolder("");
    }

    // Prints the report file `name` of the Reports folder.
    void print(const std::string& name) {
        FRB::REPORTFILENAME = name;
        PrintItemListFM();
    }

    // Writes a report file into the Reports folder.
    void writeReport(const std::string& name, const std::string& text) const {
        // Binary mode keeps the text's bytes exactly, line ends included.
        std::ofstream(reportPath(name), std::ios::binary) << text;
    }
    std::string readReport(const std::string& name) const {
        std::ifstream in(reportPath(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string reportPath(const std::string& name) const {
        return (std::filesystem::path(folder.path()) / "Reports" / name).string();
    }
    // A shipped report file's text with each `from` replaced by its `to`.
    static std::string shipped(std::string_view file,
                               std::initializer_list<std::pair<std::string, std::string>> changes = {}) {
        std::string text(host::demoReportText(file));
        // Only the first occurrence of each `from` is replaced; a `from` that is not found fails
        // the test and leaves the text unchanged.
        for (const auto& [from, to] : changes) {
            const auto at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        return text;
    }

    std::vector<std::vector<std::string>> previewedPages() const { return test::previewedPages(previewer); }

    TempFolder temp{"krv-item-list"};
    TempDataFolder folder;
    ScriptedUser user;
    preview::ScriptedPreviewer previewer;
    preview::PrinterSink printer;
    // These are declared after the previewer and printer they install, so they are destroyed first
    // and the services are removed before the objects they refer to go.
    preview::ScopedPreviewer previewerInstalled{previewer};
    preview::ScopedPrintService printerInstalled{printer};
};

}  // namespace krv::test
