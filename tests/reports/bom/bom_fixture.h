/*
 * Builds a Bill of Materials test company on the report-format fixture. Static helpers each clear
 * one record buffer, fill it and add a row, failing the test unless the add returns 0.
 * addBomFormat saves a format with the report type and sort preset ahead of the caller's changes,
 * and printed runs PrintBillOfMaterials on it and returns only the detail export rows. The bundle
 * files are opened again after each print.
 */
#pragma once
// A company with bundles, their components, vendors and a job's budget, for the tests of the
// Bill of Materials: items are added with their kind and default price, members with their
// quantity per unit, vendor lines with their priority and price.
#include <string>
#include <vector>

#include "reports/bom/get_user_report_title.h"
#include "reports/bom/print_bill_of_materials.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {

struct BomItem {
    const char* id;
    const char* kind = "N";          // 'B' bundle, 'A' assembly
    const char* defaultPrice = "0";
    const char* category = "";
    const char* description = "";
    const char* unit = "EA";
};

class BomTest : public ReportFormatsTest {
protected:
    BomTest() { reopenBomFiles(); }

    // Static so printed can call it after every print, and tests after their own reopenFiles.
    static void reopenBomFiles() {
        EXPECT_EQ(openFiles({&INAsmbly, &INVendor, &APVendor, &JCHeader, &JCCost, &INMasterAlias}), 0);
    }

    static void addBomItem(const BomItem& item) {
        INMaster.clear();
        INM.ItemID = item.id;
        // A blank description becomes the id plus " desc", the text such as "BOLT desc" that the
        // report rows show.
        INM.Description = *item.description ? item.description : (std::string(item.id) + " desc").c_str();
        INM.Unit = item.unit;
        INM.AssemblyType = item.kind;
        INM.DefaultPurchasePrice = Decimal::fromText(item.defaultPrice);
        INM.Category = item.category;
        INM.Active = 1;
        ASSERT_EQ(INMaster.add(), 0);
    }

    static void addMember(const char* parent, const char* member, double quantity) {
        INAsmbly.clear();
        INA.ItemID = parent;
        INA.MemberItemID = member;
        INA.Quantity = quantity;
        ASSERT_EQ(INAsmbly.add(), 0);
    }

    static void addVendor(std::uint32_t id, const char* name) {
        APVendor.clear();
        APV.VendorID = id;
        APV.VendorName = name;
        ASSERT_EQ(APVendor.add(), 0);
    }

    static void addVendorLine(const char* item, std::uint32_t vendor, int priority, const char* price,
                              const char* catalog = "") {
        INVendor.clear();
        INV.ItemID = item;
        INV.VendorID = vendor;
        INV.Priority = static_cast<unsigned>(priority);
        INV.Price = Decimal::fromText(price);
        INV.Catalog = catalog;
        ASSERT_EQ(INVendor.add(), 0);
    }

    static void addJob(const char* id, const char* name) {
        JCHeader.clear();
        JCH.JobID = id;
        JCH.JobName = name;
        ASSERT_EQ(JCHeader.add(), 0);
    }

    static void addCostCode(const char* job, const char* code, const char* item, const char* quantity,
                            const char* budget, const char* description = "") {
        JCCost.clear();
        JCC.JobID = job;
        JCC.CostCode = code;
        JCC.ItemID = item;
        JCC.Quantity = Decimal::fromText(quantity);
        JCC.CURRENTBUDGET = Decimal::fromText(budget);
        // A blank description falls back to the cost code.
        JCC.Description = *description ? description : code;
        ASSERT_EQ(JCCost.add(), 0);
    }

    // Files a list row under the format's LimitID for POLimits; the number goes in as a 32-bit
    // value, such as the 11 or 12 of an INMasterUD row.
    static void addListRow(std::uint32_t limitId, const char* type, const char* text, long number = 0) {
        LimList.clear();
        LL.LimitFile = "POLimits";
        LL.LimitID = limitId;
        LL.LimitType = type;
        LL.StringValue = text;
        LL.NumericValue = static_cast<std::int32_t>(number);
        ASSERT_EQ(LimList.add(), 0);
    }

    // A Bill of Materials format as `fill` sets it.
    static std::uint32_t addBomFormat(const char* title, const std::function<void()>& fill) {
        // Sequence "1" and SortDetail "B" are set before fill, so fill can override them, for
        // example with SortDetail "C" or an empty Sequence.
        return addFormat("IN Bill of Materials", title, [&] {
            POL.Sequence = "1";
            POL.SortDetail = "B";
            fill();
        });
    }

    // Prints the format, keeping the title offered; the export rows after the heading rows.
    // `nothingToPrint` is the message expected when nothing is listed.
    std::vector<std::string> printed(std::uint32_t limitId, const char* nothingToPrint = nullptr) {
        // Empties the export queue so the rows read below come from this print only.
        GLO.RXQUEUE.free();
        // The click is queued before print runs, keeping the title the dialog offers.
        user.in("GetUserReportTitle").click("?OK");
        if (nothingToPrint) user.answerMessage(nothingToPrint, 1);
        print(limitId, PrintBillOfMaterials);
        reopenBomFiles();
        user.expectDone();
        std::vector<std::string> rows = exportRows();
        // Cuts "Report Parameters:", the row before it and all that follows, then skips the four
        // heading rows, leaving an empty list when no detail row remains.
        const auto parameters = std::find(rows.begin(), rows.end(), "Report Parameters:");
        if (parameters != rows.end()) rows.erase(parameters - 1, rows.end());
        return rows.size() > 4 ? std::vector<std::string>(rows.begin() + 4, rows.end()) : std::vector<std::string>{};
    }
};

}  // namespace krv::test
