#include <ostream>

#include "reports/bom/print_bill_of_materials.h"
#include "reports/history/print_in_history.h"
#include "reports/listing/print_in_loc_list.h"
#include "reports/master/print_in_master_listing.h"
#include "reports/pricelist/print_in_price_list.h"
#include "reports/profit/print_in_profit.h"
#include "reports/purchaselist/print_in_purchase_list.h"
#include "reports/ranking/print_in_ranking.h"
#include "reports/saleslist/print_in_sales_list.h"
#include "reports/serial/print_in_serial.h"
#include "reports/serial/print_in_serial_job.h"
#include "reports/stock/print_in_count_worksheet.h"
#include "reports/stock/print_in_reorder.h"
#include "reports/stock/print_in_stock_status.h"
#include "reports/stock/print_in_valuation.h"
#include "reports/ticketlist/print_in_ticket_list.h"
#include "tests/reports/stock_reports_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

// A read a report's data pass makes, broken under the open files by `breaking`, which fails
// the reads of `table`; the report says so and stops, rather than printing what it has as if
// it were the whole report.
struct FailedReadCase {
    const char* name;
    const char* report;
    void (*print)();
    const char* table;
    const char* breaking;
    void (*limits)() = nullptr;  // the format's limits, when the report needs some to reach the read
    void (*rows)() = nullptr;    // rows beyond the company's, when the read needs some to happen
    bool ofLimits = false;       // a read of what the format's limits name, made before anything is asked
};

void addVendorSeven() {
    APVendor.clear();
    APV.VendorID = 7;
    APV.VendorName = "Seven Supply";
    EXPECT_EQ(APVendor.add(), 0);
}

// KIT, a bundle bought whole from vendor 7: its own price reads its vendor lines and the vendor.
void vendorBundle() {
    INMaster.clear();
    INM.ItemID = "KIT";
    INM.AssemblyType = "B";
    INM.Active = 1;
    EXPECT_EQ(INMaster.add(), 0);
    addVendorSeven();
    INVendor.clear();
    INV.ItemID = "KIT";
    INV.VendorID = 7;
    INV.Price = Decimal(40);
    EXPECT_EQ(INVendor.add(), 0);
}

// Serial number SN-1 of the anchor, bought from vendor 7 for job J1: its lot and number on file.
void serialPurchase() {
    INMaster.clear();
    INM.ItemID = "ANCHOR";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    INSerial.clear();
    INS.SerialNo = "SN-1";
    ASSERT_EQ(INSerial.add(), 0);
    const auto serialId = static_cast<std::int32_t>(INS.SerialID.get());
    addVendorSeven();
    INTkDet.clear();
    INTD.Source = "A/P";
    INTD.SourceID = 7;
    INTD.ItemID = "ANCHOR";
    INTD.SerialID = serialId;
    INTD.JobID = "J1";
    INTD.Quantity = Decimal(1);
    INTD.ExtQuantity = Decimal(1);
    EXPECT_EQ(INTkDet.add(), 0);
    INPurch.clear();
    INPU.ItemID = "ANCHOR";
    INPU.SerialID = serialId;
    INPU.Quantity = Decimal(1);
    INPU.PurchaseAmount = Decimal(40);
    EXPECT_EQ(INPurch.add(), 0);
}

// The format's user-defined limit: field 1 holds "RED".
void redInFieldOne() {
    LimList.clear();
    LL.LimitFile = "POLimits";
    LL.LimitID = POL.LimitID;
    LL.LimitType = "INMasterUD";
    LL.NumericValue = 1;
    LL.StringValue = "RED";
    EXPECT_EQ(LimList.add(), 0);
}

void jobScope() {
    POL.Sequence = "3";
    POL.JobFrom = "J1";
}

void billOfMaterials() {
    POL.Sequence = "1";
    POL.SortDetail = "B";
}

// The supplier pricing listing of every vendor (`selection` 0), of vendors 1 to 9 (1) or of its
// vendor list (2).
template <int selection>
void vendorsListed() {
    POL.SelectedEquipment = 2;
    POL.SelectedVendors = selection;
    POL.VendorFrom = 1;
    POL.VendorTo = 9;
}

void PrintTo(const FailedReadCase& read, std::ostream* out) { *out << read.name; }

class ReportsFailedReadTest : public StockReportsTest, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    ReportsFailedReadTest() {
        EXPECT_EQ(openFiles({&INTkDet, &INTicket, &INPrice, &INVendor, &INAsmbly, &ARInv, &ARDetail, &APVendor,
                             &INSerial, &Images, &JCHeader}),
                  0);
        addItem({.id = "ANCHOR", .category = "HARDWARE", .description = "Wall anchor"});
        changeItem("ANCHOR", [] { INM.ReOrderLevel = Decimal::fromText("20"); });
        addItem({.id = "BRACKET", .category = "HARDWARE"});
        for (const char* item : {"ANCHOR", "BRACKET"}) {
            addStock(item, "MAIN", "A1", "10");
            INPurch.clear();
            INPU.ItemID = item;
            INPU.Quantity = Decimal::fromText("4");
            INPU.UnitCost = 5.0;
            EXPECT_EQ(INPurch.add(), 0);
        }
        addLocation("MAIN");
    }
};

TEST_P(ReportsFailedReadTest, IsShownAndNothingIsPrinted) {
    const FailedReadCase& read = GetParam();
    GLO.REPORTFILTER = std::to_string(addFormat(read.report, "Broken read", read.limits));
    if (read.rows) read.rows();
    runSql(folder, read.breaking);
    // The Bill of Materials asks for its title once its limits are read.
    if (read.print == PrintBillOfMaterials && !read.ofLimits) user.in("GetUserReportTitle").click("?OK");
    user.answerMessage("attempting to access a record from the " + std::string(read.table) + " file", 1);
    read.print();
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_THAT(exportRows(), ::testing::Not(::testing::Contains("Report Parameters:"))) << "nothing exported";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportsFailedReadTest,
    ::testing::Values(FailedReadCase{"StockStatus", "IN Stock", PrintINStockStatus, "INItem",
                                     "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
                      FailedReadCase{"ValuationLots", "IN Value", PrintINValuation, "INPurch",
                                     "ALTER TABLE INPurch DROP COLUMN UnitCost"},
                      // The valuation reads its stock rows on a thread of its own, which opens INItem itself.
                      FailedReadCase{
                          "ValuationStock", "IN Value", PrintINValuation, "INItem",
                          "ALTER TABLE INItem RENAME TO INItemGone; CREATE VIEW INItem AS SELECT * FROM INItemGone"},
                      FailedReadCase{"CountWorksheet", "IN Count", PrintINCountWorksheet, "INItem",
                                     "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
                      FailedReadCase{"Reorder", "IN Reorder", PrintINReorder, "INMaster",
                                     "ALTER TABLE INMaster DROP COLUMN ReOrderLevel"},
                      FailedReadCase{"BillOfMaterials", "IN Bill of Materials", PrintBillOfMaterials, "INMaster",
                                     "ALTER TABLE INMaster DROP COLUMN LastCost", [] { POL.Sequence = "1"; }},
                      // The job scope reads the components before the job's cost codes.
                      FailedReadCase{"JobScope", "IN Bill of Materials", PrintBillOfMaterials, "INAsmbly",
                                     "ALTER TABLE INAsmbly DROP COLUMN Quantity", jobScope},
                      // The bundle's own price line looks up its preferred vendor.
                      FailedReadCase{"BomVendorLines", "IN Bill of Materials", PrintBillOfMaterials, "INVendor",
                                     "ALTER TABLE INVendor DROP COLUMN Catalog", billOfMaterials, vendorBundle},
                      FailedReadCase{"BomVendors", "IN Bill of Materials", PrintBillOfMaterials, "APVendor",
                                     "ALTER TABLE APVendor DROP COLUMN VendorName", billOfMaterials, vendorBundle},
                      // The format's user-defined limits and excluded categories are list rows.
                      FailedReadCase{"BomListRows", "IN Bill of Materials", PrintBillOfMaterials, "LimList",
                                     "ALTER TABLE LimList DROP COLUMN StringValue", billOfMaterials, nullptr, true},
                      FailedReadCase{"BomUserDefinedPrompts", "IN Bill of Materials", PrintBillOfMaterials, "UserDef",
                                     "ALTER TABLE UserDef DROP COLUMN U1", billOfMaterials, redInFieldOne, true},
                      FailedReadCase{"JobScopeJob", "IN Bill of Materials", PrintBillOfMaterials, "JCHeader",
                                     "ALTER TABLE JCHeader DROP COLUMN Closed", jobScope, nullptr, true},
                      FailedReadCase{"MasterListing", "IN Master", PrintINMasterListing, "INMaster",
                                     "ALTER TABLE INMaster DROP COLUMN LastCost"},
                      FailedReadCase{"MasterListingLots", "IN Master", PrintINMasterListing, "INPurch",
                                     "ALTER TABLE INPurch DROP COLUMN UnitCost"},
                      FailedReadCase{"MasterListingVendorRange", "IN Master", PrintINMasterListing, "APVendor",
                                     "ALTER TABLE APVendor DROP COLUMN VendorName", vendorsListed<1>},
                      FailedReadCase{"MasterListingVendorList", "IN Master", PrintINMasterListing, "LimList",
                                     "ALTER TABLE LimList DROP COLUMN NumericValue", vendorsListed<2>},
                      // The supplier pricing listing names each item's first vendor.
                      FailedReadCase{"MasterListingVendorNames", "IN Master", PrintINMasterListing, "APVendor",
                                     "ALTER TABLE APVendor DROP COLUMN VendorName", vendorsListed<0>, vendorBundle},
                      FailedReadCase{"MasterListingPhotographs", "IN Master", PrintINMasterListing, "Images",
                                     "ALTER TABLE Images DROP COLUMN Description", [] { POL.SortDetail = "1"; }},
                      FailedReadCase{"LocationListing", "IN Location", PrintINLocList, "INLoc",
                                     "ALTER TABLE INLoc DROP COLUMN Description"},
                      FailedReadCase{"History", "IN History List", PrintINHistory, "INTkDet",
                                     "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
                      FailedReadCase{"Profitability", "IN Profitability Report", PrintINProfit, "ARInv",
                                     "ALTER TABLE ARDetail DROP COLUMN UnitCost"},
                      FailedReadCase{"Ranking", "IN Ranking Report", PrintINRanking, "INTkDet",
                                     "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
                      FailedReadCase{"TicketHistory", "IN Ticket List", PrintINTicketList, "INTkDet",
                                     "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
                      FailedReadCase{"SalesLevels", "IN Sales Level List", PrintINSalesList, "INPrice",
                                     "ALTER TABLE INPrice DROP COLUMN Unit"},
                      FailedReadCase{"PurchaseInformation", "IN Purchase List", PrintINPurchaseList, "INVendor",
                                     "ALTER TABLE INVendor DROP COLUMN Catalog"},
                      FailedReadCase{"PriceListing", "IN Price List", PrintINPriceList, "INPrice",
                                     "ALTER TABLE INPrice DROP COLUMN Unit"},
                      FailedReadCase{"SerialTracking", "IN Serial", PrintINSerial, "INTkDet",
                                     "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
                      FailedReadCase{"SerialByJob", "IN Serial", PrintINSerialJob, "INTkDet",
                                     "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
                      // A purchase names its serial number, lot and vendor.
                      FailedReadCase{"SerialTrackingNumbers", "IN Serial", PrintINSerial, "INSerial",
                                     "DROP INDEX INSerial_KeySerialNo; ALTER TABLE INSerial DROP COLUMN SerialNo",
                                     nullptr, serialPurchase},
                      FailedReadCase{"SerialTrackingLots", "IN Serial", PrintINSerial, "INPurch",
                                     "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, serialPurchase},
                      FailedReadCase{"SerialTrackingVendors", "IN Serial", PrintINSerial, "APVendor",
                                     "ALTER TABLE APVendor DROP COLUMN VendorName", nullptr, serialPurchase},
                      FailedReadCase{"SerialByJobNumbers", "IN Serial", PrintINSerialJob, "INSerial",
                                     "DROP INDEX INSerial_KeySerialNo; ALTER TABLE INSerial DROP COLUMN SerialNo",
                                     nullptr, serialPurchase},
                      FailedReadCase{"SerialByJobLots", "IN Serial", PrintINSerialJob, "INPurch",
                                     "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, serialPurchase}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
