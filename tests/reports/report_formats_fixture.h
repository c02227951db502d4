#pragma once
// A company with items, users and saved report formats, a scripted user and a previewer that
// keeps the pages it was shown, for the tests of the saved formats and their reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/reportout/report_output_flags.h"
#include "platform/classlib/levels.h"
#include "platform/kits/preview/printer_sink.h"
#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "records/globals.h"
#include "records/records.h"
#include "records/short_write.h"
#include "tests/support/report_reading.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

// The report families several test files print.
inline constexpr const char* reorder = "IN Reorder";
inline constexpr const char* salesList = "IN Sales Level List";
inline constexpr const char* history = "IN History List";
inline constexpr const char* ranking = "IN Ranking Report";
inline constexpr const char* ticketList = "IN Ticket List";
inline constexpr const char* profit = "IN Profitability Report";

struct Item {
    const char* id;
    const char* onHand = "0";
    const char* onOrder = "0";
    const char* reorderLevel = "0";
    const char* category = "";
    bool active = true;
    const char* description = "";
    const char* unit = "EA";
};

class ReportFormatsTest : public ::testing::Test {
protected:
    ReportFormatsTest() {
        setTempFolder(temp.string());
        IniFile::setIniFolder(modulePath(temp.string()));
        GLO.USERID = "ADM";
        GLO.COMPANYID = "DEMO";
        GLO.DATAPATH = modulePath(folder.path());
        GLO.COMPANYNAME = "Korvale Test Co";
        GLO.PRINTPREVIEW = 1;
        GLO.EMAILME = 0;
        GLO.EXPORTME = 0;
        GLO.GLOBALREPORTLIMIT = 0;
        GeneratePdfFlag = 0;
        ViewPdfFlag = 0;
        GLO.RXQUEUE.free();
        reopenFiles();
        addUser("ADM");
    }
    ~ReportFormatsTest() override {
        GLO.RXQUEUE.free();
        IniFile::setIniFolder("");
        setTempFolder("");
    }

    // The files the tests read, opened again after a window closed them.
    static void reopenFiles() {
        EXPECT_EQ(openFiles({&POLimits, &MemLimit, &LimList, &UserFile, &INMaster, &DropList}), 0);
    }

    // A user with every right, or one who may only look (`readOnly`).
    static void addUser(const char* id, bool readOnly = false) {
        UserFile.clear();
        USR.UserID = id;
        USR.ItemRights = readOnly ? 0 : 1;
        USR.LocationRights = readOnly ? 0 : 1;
        EXPECT_EQ(UserFile.add(), 0);
    }

    static void removeUser(const char* id) {
        USR.UserID = id;
        ASSERT_EQ(UserFile.get(UserFileRecord::KeyUserID), 0);
        ASSERT_EQ(UserFile.remove(), 0);
    }

    static void addItem(const Item& item) {
        INMaster.clear();
        INM.ItemID = item.id;
        INM.Description = *item.description ? item.description : item.id;
        INM.Unit = item.unit;
        INM.OnHand = Decimal::fromText(item.onHand);
        INM.OnOrder = Decimal::fromText(item.onOrder);
        INM.ReOrderLevel = Decimal::fromText(item.reorderLevel);
        INM.Category = item.category;
        INM.Active = item.active ? 1 : 0;
        EXPECT_EQ(INMaster.add(), 0);
    }

    static void addCategory(const char* name) {
        DropList.clear();
        DPL.FieldName = "INM Category";
        DPL.StringVal = name;
        EXPECT_EQ(DropList.add(), 0);
    }

    // A fiscal period on file (GLFiscal open).
    static void addPeriod(int period, const char* name) {
        GLFiscal.clear();
        GLF.FiscalPeriod = static_cast<std::uint16_t>(period);
        GLF.FiscalPeriodName = name;
        EXPECT_EQ(GLFiscal.add(), 0);
    }

    // The fiscal periods a format form offers, GLFiscal closed after them: the form opens it.
    static void addPeriodsForForm(std::initializer_list<std::pair<int, const char*>> periods) {
        for (auto [period, name] : periods) addPeriod(period, name);
        EXPECT_EQ(GLFiscal.close(), 0) << "the form opens the periods itself";
    }

    // A saved format of `report` titled `title`, as `fill` sets its limits; its LimitID.
    static std::uint32_t addFormat(const char* report, const char* title, const std::function<void()>& fill = {}) {
        POLimits.clear();
        POL.Report = report;
        POL.ReportTitle = title;
        POL.UserID = "ADM";
        POL.Orientation = "P";
        if (fill) fill();
        EXPECT_EQ(POLimits.add(), 0);
        return POL.LimitID.get();
    }

    static bool readFormat(std::uint32_t limitId) {
        POLimits.clear();
        POL.LimitID = limitId;
        return POLimits.get(POLimitsRecord::KeyLimitID) == 0;
    }

    // The titles of the saved formats in LimitID order, with their owners and locks.
    static std::vector<std::string> storedFormats() {
        std::vector<std::string> rows;
        POLimits.clear();
        EXPECT_EQ(POLimits.set(POLimitsRecord::KeyLimitID), 0);
        while (POLimits.next() == 0)
            rows.push_back(POL.ReportTitle.clipped() + " | " + POL.UserID.clipped() + " | " +
                           std::to_string(POL.Locked.value));
        clearError();
        return rows;
    }

    // The favourites, in file order: user, LimitID, report name, title.
    static std::vector<std::string> favorites() {
        std::vector<std::string> rows;
        MemLimit.clear();
        EXPECT_EQ(MemLimit.set(), 0);
        while (MemLimit.next() == 0)
            rows.push_back(ML.UserID.clipped() + " " + std::to_string(ML.LimitID.get()) + " " + ML.Report.clipped() +
                           " " + ML.ReportTitle.clipped());
        clearError();
        return rows;
    }

    // Runs a report's format form for `request` on the format `limitId` (0: a new one), as its
    // browse does; the script must have been played out.
    Response runForm(void (*formProcedure)(), Request request, std::uint32_t limitId = 0) {
        if (limitId) {
            EXPECT_TRUE(readFormat(limitId));
        }
        globalRequest() = toByte(request);
        formProcedure();
        user.expectDone();
        reopenFiles();
        return responseOf(globalResponse());
    }

    // Prints the format `limitId` with `print`, as its browse does.
    void print(std::uint32_t limitId, void (*printProcedure)()) {
        GLO.REPORTFILTER = std::to_string(limitId);
        printProcedure();
        reopenFiles();
    }

    std::vector<std::vector<std::string>> previewedPages() const { return test::previewedPages(previewer); }

    // The lines of every page previewed last, one text.
    std::string pageText() const {
        std::string text;
        for (const auto& page : previewedPages())
            for (const std::string& line : page) text += line + "\n";
        return text;
    }

    TempFolder temp{"krv-report-formats"};
    TempDataFolder folder;
    ScriptedUser user;
    preview::ScriptedPreviewer previewer;
    preview::PrinterSink printer;
    preview::ScopedPreviewer previewerInstalled{previewer};
    preview::ScopedPrintService printerInstalled{printer};
};

}  // namespace krv::test
