#include <algorithm>
#include <ostream>
#include <utility>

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
#include "tests/reports/shared_report_rows.h"
#include "tests/reports/stock_reports_fixture.h"
#include "tests/support/raw_sql.h"
#include "tests/support/zeroed_page.h"

namespace krv::test {
namespace {

// How `table` is broken: by the SQL `breaking` run under the open files, or by its first page
// zeroed, as a damaged disk leaves it, met by connections opened after it (as a host started on
// the company meets it).
// Damage the session's connection meets on files it has open, on a page zeroed, or on tables
// changed before it opens them, as a host started on the damaged company meets them.
enum class Damage { UnderOpenFiles, PageZeroed, BeforeOpen };

// A read a report's data pass makes, broken by `damage`, which fails the reads of `table`; the
// report says so and stops, naming `table` even when it is joined to the file the report walks,
// rather than printing what it has as if it were the whole report.
struct FailedReadCase {
    const char* name;
    const char* report;
    void (*print)();
    const char* table;  // none: the control, nothing broken
    const char* breaking;
    void (*limits)() = nullptr;  // the format's limits, when the report needs some to reach the read
    void (*rows)() = nullptr;    // rows beyond the company's, when the read needs some to happen
    bool ofLimits = false;       // a read of what the format's limits name, made before anything is asked
    const char* reason = "no such column";  // the driver's, in the warning
    Damage damage = Damage::UnderOpenFiles;
};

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

// The history's payable and receivable lines: each looks up its invoice (whose period tells
// whether the line is within the range), its vendor or customer, its serial number and its
// location.
void addInvoicedMoves() {
    ASSERT_EQ(openFiles({&APInv, &APVendor, &ARCust, &INSerial}), 0);
    APVendor.clear();
    APV.VendorID = 7;
    APV.VendorName = "Pipe Supply";
    ASSERT_EQ(APVendor.add(), 0);
    ARCust.clear();
    ARC.CustomerID = 3;
    ARC.CustomerName = "Lakeside Clinic";
    ASSERT_EQ(ARCust.add(), 0);
    APInv.clear();
    API.VendorID = 7;
    API.InvoiceNo = "P-1";
    ASSERT_EQ(APInv.add(), 0);
    ARInv.clear();
    ARI.CustomerID = 3;
    ARI.InvoiceNo = "S-9";
    ASSERT_EQ(ARInv.add(), 0);
    INSerial.clear();
    INS.SerialNo = "SN-1";
    ASSERT_EQ(INSerial.add(), 0);
    const std::int32_t serial = INS.SerialID;
    for (const bool payable : {true, false}) {
        INTkDet.clear();
        INTD.Source = payable ? "A/P" : "A/R";
        INTD.ItemID = "ANCHOR";
        INTD.Quantity = Decimal(1);
        INTD.ExtQuantity = Decimal(1);
        (payable ? INTD.LocationTo : INTD.LocationFrom) = "MAIN";
        INTD.SourceID = payable ? 7 : 3;
        INTD.SourceInvoice = payable ? "P-1" : "S-9";
        INTD.SerialID = serial;
        ASSERT_EQ(INTkDet.add(), 0);
    }
}

// A posted sale of ANCHOR: the profitability report looks its item up.
void addSale() {
    ARInv.clear();
    ARI.Posted = 1;
    ARI.CustomerID = 3;
    ARI.InvoiceNo = "S-1";
    ASSERT_EQ(ARInv.add(), 0);
    ARDetail.clear();
    ARD.InvoiceID = ARI.InvoiceID.get();
    ARD.ItemID = "ANCHOR";
    ARD.Quantity = Decimal(1);
    ARD.InventoryFlag = 1;
    ASSERT_EQ(ARDetail.add(), 0);
}

// A purchase line of ANCHOR from vendor 7: the purchase information names the vendor.
void addVendorLine() {
    ASSERT_EQ(openFiles({&APVendor}), 0);
    INVendor.clear();
    INV.ItemID = "ANCHOR";
    INV.VendorID = 7;
    ASSERT_EQ(INVendor.add(), 0);
}

void historyOfInvoices() {
    POL.FullyReconciled = 1;    // payable lines
    POL.SelectedCostCodes = 1;  // receivable lines
}

// --- The Bill of Materials' item lookups ---------------------------------------------------

// KIT, the vendor bundle, of one ANCHOR.
void bundleOfAnchors() {
    vendorBundle();
    INAsmbly.clear();
    INA.ItemID = "KIT";
    INA.MemberItemID = "ANCHOR";
    INA.Quantity = 1;
    EXPECT_EQ(INAsmbly.add(), 0);
}

// Job J1: cost code 01 is the bundle KIT, 02 a loose BRACKET.
void jobOfBundles() {
    bundleOfAnchors();
    ASSERT_EQ(openFiles({&JCCost}), 0);
    JCHeader.clear();
    JCH.JobID = "J1";
    JCH.JobName = "Clinic";
    ASSERT_EQ(JCHeader.add(), 0);
    for (const auto& [code, item] : {std::pair{"01", "KIT"}, std::pair{"02", "BRACKET"}}) {
        JCCost.clear();
        JCC.JobID = "J1";
        JCC.CostCode = code;
        JCC.ItemID = item;
        JCC.Quantity = Decimal(1);
        ASSERT_EQ(JCCost.add(), 0);
    }
}

// The bill of materials of KIT alone: its walk of the items starts past ANCHOR, its member.
void kitAlone() {
    billOfMaterials();
    POL.SelectedPONumbers = 1;
    POL.POFrom = "KIT";
    POL.POTo = "KIT";
}

void jobByComponent() {
    jobScope();
    POL.SortDetail = "C";
}

// The whole row of one item can no longer be read, while a read of a few of its fields, or of
// any other row, still answers: its last cost is worked out, and the working overflows.
constexpr const char* anchorUnreadable =
    "ALTER TABLE INMaster RENAME COLUMN LastCost TO LastCostKept; ALTER TABLE INMaster ADD COLUMN LastCost "
    "GENERATED ALWAYS AS (CASE WHEN ItemID = 'ANCHOR' THEN abs(-9223372036854775807 - 1) ELSE LastCostKept END)";
constexpr const char* kitUnreadable =
    "ALTER TABLE INMaster RENAME COLUMN LastCost TO LastCostKept; ALTER TABLE INMaster ADD COLUMN LastCost "
    "GENERATED ALWAYS AS (CASE WHEN ItemID = 'KIT' THEN abs(-9223372036854775807 - 1) ELSE LastCostKept END)";

// A posted ticket without a fiscal period selling ANCHOR and BRACKET, its lines naming a ledger
// transaction of period 7, and both items' prices at level 1: the ranking notes the ticket's
// period for its write at ANCHOR's line, before it reads BRACKET's price.
void salesWithoutPeriod() {
    ASSERT_EQ(openFiles({&GLTrans}), 0);
    GLTrans.clear();
    GLT.FiscalPeriod = Decimal(7);
    GLT.FiscalPeriodName = "Jul";
    ASSERT_EQ(GLTrans.add(), 0);
    INTicket.clear();
    INT.Posted = 1;
    ASSERT_EQ(INTicket.add(), 0);
    for (const char* item : {"ANCHOR", "BRACKET"}) {
        INTkDet.clear();
        INTD.TicketID = INT.TicketID.get();
        INTD.Source = "A/R";
        INTD.ItemID = item;
        INTD.Quantity = Decimal(1);
        INTD.ExtQuantity = Decimal(1);
        INTD.GLTransID = GLT.RecordID.get();
        ASSERT_EQ(INTkDet.add(), 0);
        INPrice.clear();
        INP.ItemID = item;
        INP.Level = 1;
        INP.Price = Decimal(3);
        ASSERT_EQ(INPrice.add(), 0);
    }
}

void rankedAtLevelOne() { POL.FullyReconciled = 1; }

// BRACKET's price row can no longer be read, while every other row of the prices still answers.
constexpr const char* bracketPriceUnreadable =
    "ALTER TABLE INPrice RENAME COLUMN Price TO PriceKept; ALTER TABLE INPrice ADD COLUMN Price "
    "GENERATED ALWAYS AS (CASE WHEN ItemID = 'BRACKET' THEN abs(-9223372036854775807 - 1) ELSE PriceKept END)";

// ANCHOR's description, which the stock reports read of the items joined to the stock rows,
// cannot be worked out: it overflows.
constexpr const char* anchorDescriptionOverflows =
    "ALTER TABLE INMaster RENAME COLUMN Description TO DescriptionKept; ALTER TABLE INMaster ADD COLUMN Description "
    "GENERATED ALWAYS AS (CASE WHEN ItemID = 'ANCHOR' THEN abs(-9223372036854775807 - 1) ELSE DescriptionKept END)";

// --- Reads of the stock and serial reports --------------------------------------------------

// The serial purchase, and a line of it not yet extended on an unposted ticket of batch 5: the
// serial tracking repairs the line when nobody works in its batch, which it reads.
void serialLineInBatch() {
    serialPurchase();
    ASSERT_EQ(openFiles({&INBatch}), 0);
    INBatch.clear();
    INB.BatchID = 5;
    ASSERT_EQ(INBatch.add(), 0);
    INTicket.clear();
    INT.BatchID = 5;
    ASSERT_EQ(INTicket.add(), 0);
    INTkDet.clear();
    INTD.TicketID = INT.TicketID.get();
    INTD.ItemID = "ANCHOR";
    INTD.SerialID = static_cast<std::int32_t>(INS.SerialID.get());
    INTD.Quantity = Decimal(1);
    ASSERT_EQ(INTkDet.add(), 0);
}

// The serial purchase with its payables line never extended: the serial tracking would repair
// it, and then looks its lot and vendor up.
void unextendedSerialPurchase() {
    serialPurchase();
    INTD.ExtQuantity = Decimal(0);
    ASSERT_EQ(INTkDet.put(), 0);
}

// --- Parameter lines -----------------------------------------------------------------------

// Fiscal periods 2 to 5, as the history and the ranking keep them: a parameter line names both.
void periodsTwoToFive() {
    POL.SelectedVendors = 1;
    POL.VendorFrom = 2;
    POL.VendorTo = 5;
}

// The history of the invoiced moves over periods 2 to 5: its balances are labelled with the first.
void historyOfPeriods() {
    historyOfInvoices();
    periodsTwoToFive();
}

// Periods 2 to 5 as the ticket listing and the profitability report keep them.
void periodsAsReferences() {
    POL.SelectedRef = 1;
    POL.RefFrom = 2;
    POL.RefTo = 5;
}

// The profitability report of customer 3 alone: a parameter line names the customer.
void customerThree() {
    POL.SelectedVendors = 1;
    POL.VendorFrom = 3;
    POL.VendorTo = 3;
}

// Customer 3 on file, without a sale.
void addCustomerThree() {
    ASSERT_EQ(openFiles({&ARCust}), 0);
    ARCust.clear();
    ARC.CustomerID = 3;
    ARC.CustomerName = "Lakeside Clinic";
    ASSERT_EQ(ARCust.add(), 0);
}

// ANCHOR sells at level 1.
void pricedAnchor() {
    INPrice.clear();
    INP.ItemID = "ANCHOR";
    INP.Level = 1;
    INP.Price = Decimal(3);
    ASSERT_EQ(INPrice.add(), 0);
}

// --- The cases -------------------------------------------------------------------------------

void PrintTo(const FailedReadCase& read, std::ostream* out) { *out << read.name; }

class ReportsFailedReadTest : public StockReportsTest, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    ReportsFailedReadTest() {
        EXPECT_EQ(openFiles({&INTkDet, &INTicket, &INPrice, &INVendor, &INAsmbly, &ARInv, &ARDetail, &APVendor,
                             &INSerial, &Images, &JCHeader, &GLFiscal}),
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
    if (read.table && read.damage == Damage::PageZeroed) zeroFirstPageOf(folder, read.table);
    if (read.table && read.damage == Damage::BeforeOpen) closeSessionConnections();
    if (read.table && read.damage != Damage::PageZeroed) runSql(folder, read.breaking);
    // The Bill of Materials asks for its title once its limits are read.
    if (read.print == PrintBillOfMaterials && !(read.table && read.ofLimits))
        user.in("GetUserReportTitle").click("?OK");
    // A file the connection meets damaged as it opens it cannot be opened; one it has open fails a read.
    if (read.table)
        user.answerMessage(read.damage == Damage::BeforeOpen
                               ? "File (" + std::string(read.table) + ") could not be opened"
                               : "attempting to access a record from the " + std::string(read.table) + " file",
                           1);
    // What the reports write after a sound pass: the ticket lines' extended quantities they
    // repair and the ticket periods they fill in.
    const auto ticketsWritten = [this] {
        return sqlText(folder, "SELECT DetailID || '=' || ExtQuantity FROM INTkDet") +
               sqlText(folder, "SELECT TicketID || ':' || FiscalPeriod FROM INTicket");
    };
    const std::string ticketsBefore = ticketsWritten();
    read.print();
    user.expectDone();
    EXPECT_THAT(user.transcriptText(), ::testing::Not(::testing::HasSubstr("Nothing to Print")));
    if (!read.table) {
        EXPECT_EQ(previewer.calls().size(), 1u) << "nothing broken: the report is shown";
        return;
    }
    EXPECT_THAT(user.transcriptText(), ::testing::HasSubstr(read.reason)) << "the driver's reason";
    EXPECT_EQ(std::count_if(user.messages().begin(), user.messages().end(),
                            [](const ShownMessage& shown) {
                                return shown.request.title == "Record Retrieval Error" ||
                                       shown.request.title == "File Access Error";
                            }),
              1)
        << "one warning per stop";
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_THAT(exportRows(), ::testing::Not(::testing::Contains("Report Parameters:"))) << "nothing exported";
    EXPECT_EQ(ticketsWritten(), ticketsBefore) << "a run that stopped repairs no ticket line and fills no period";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportsFailedReadTest,
    ::testing::Values(
        FailedReadCase{"StockStatus", "IN Stock", PrintINStockStatus, "INItem",
                       "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
        FailedReadCase{"ValuationLots", "IN Value", PrintINValuation, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost"},
        // The valuation reads its stock rows on a thread of its own, which opens INItem itself.
        FailedReadCase{"ValuationStock", "IN Value", PrintINValuation, "INItem",
                       "ALTER TABLE INItem RENAME TO INItemGone; CREATE VIEW INItem AS SELECT * FROM INItemGone",
                       nullptr, nullptr, false, "views may not be indexed"},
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
        FailedReadCase{"HistoryOfInvoices", "IN History List", PrintINHistory, nullptr, "", historyOfInvoices,
                       addInvoicedMoves},
        FailedReadCase{"HistoryPayables", "IN History List", PrintINHistory, "APInv",
                       "ALTER TABLE APInv DROP COLUMN JournalID", historyOfInvoices, addInvoicedMoves},
        FailedReadCase{"HistoryReceivables", "IN History List", PrintINHistory, "ARInv",
                       "ALTER TABLE ARInv DROP COLUMN JobID", historyOfInvoices, addInvoicedMoves},
        FailedReadCase{"HistoryVendors", "IN History List", PrintINHistory, "APVendor",
                       "ALTER TABLE APVendor DROP COLUMN Phone", historyOfInvoices, addInvoicedMoves},
        FailedReadCase{"HistoryCustomers", "IN History List", PrintINHistory, "ARCust",
                       "ALTER TABLE ARCust DROP COLUMN PriceLevel", historyOfInvoices, addInvoicedMoves},
        FailedReadCase{"HistorySerials", "IN History List", PrintINHistory, "INSerial",
                       "ALTER TABLE INSerial RENAME TO INSerialGone; "
                       "CREATE VIEW INSerial AS SELECT SerialID FROM INSerialGone",
                       historyOfInvoices, addInvoicedMoves},
        FailedReadCase{"HistoryLocations", "IN History List", PrintINHistory, "INLoc",
                       "ALTER TABLE INLoc DROP COLUMN Description", historyOfInvoices, addInvoicedMoves},
        FailedReadCase{"Profitability", "IN Profitability Report", PrintINProfit, "ARDetail",
                       "ALTER TABLE ARDetail DROP COLUMN UnitCost"},
        FailedReadCase{"Ranking", "IN Ranking Report", PrintINRanking, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        // A ticket's period noted at the first item, before the second item's price fails.
        FailedReadCase{"RankingPricesAfterAPeriodNoted", "IN Ranking Report", PrintINRanking, "INPrice",
                       bracketPriceUnreadable, rankedAtLevelOne, salesWithoutPeriod, false, "integer overflow"},
        FailedReadCase{"RankingPricesControl", "IN Ranking Report", PrintINRanking, nullptr, "", rankedAtLevelOne,
                       salesWithoutPeriod},
        FailedReadCase{"TicketHistory", "IN Ticket List", PrintINTicketList, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"SalesLevels", "IN Sales Level List", PrintINSalesList, "INPrice",
                       "ALTER TABLE INPrice DROP COLUMN Unit"},
        FailedReadCase{"PurchaseInformation", "IN Purchase List", PrintINPurchaseList, "INVendor",
                       "ALTER TABLE INVendor DROP COLUMN Catalog"},
        FailedReadCase{"PurchaseInformationVendors", "IN Purchase List", PrintINPurchaseList, "APVendor",
                       "ALTER TABLE APVendor DROP COLUMN Phone", nullptr, addVendorLine},
        FailedReadCase{"ProfitabilityItems", "IN Profitability Report", PrintINProfit, "INMaster",
                       "ALTER TABLE INMaster DROP COLUMN LastCost", nullptr, addSale},
        // The user-defined limits are read before the stock.
        FailedReadCase{"CountWorksheetUserLimits", "IN Count", PrintINCountWorksheet, "LimList",
                       "ALTER TABLE LimList DROP COLUMN StringValue"},
        FailedReadCase{"PriceListing", "IN Price List", PrintINPriceList, "INPrice",
                       "ALTER TABLE INPrice DROP COLUMN Unit"},
        FailedReadCase{"SerialTracking", "IN Serial", PrintINSerial, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        FailedReadCase{"SerialByJob", "IN Serial", PrintINSerialJob, "INTkDet",
                       "ALTER TABLE INTkDet DROP COLUMN ExtQuantity"},
        // A purchase names its serial number, lot and vendor.
        FailedReadCase{"SerialTrackingNumbers", "IN Serial", PrintINSerial, "INSerial",
                       "DROP INDEX INSerial_KeySerialNo; ALTER TABLE INSerial DROP COLUMN SerialNo", nullptr,
                       serialPurchase},
        FailedReadCase{"SerialTrackingLots", "IN Serial", PrintINSerial, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, serialPurchase},
        FailedReadCase{"SerialTrackingVendors", "IN Serial", PrintINSerial, "APVendor",
                       "ALTER TABLE APVendor DROP COLUMN VendorName", nullptr, serialPurchase},
        FailedReadCase{"SerialTrackingLotsOfALineToRepair", "IN Serial", PrintINSerial, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, unextendedSerialPurchase},
        FailedReadCase{"SerialByJobNumbers", "IN Serial", PrintINSerialJob, "INSerial",
                       "DROP INDEX INSerial_KeySerialNo; ALTER TABLE INSerial DROP COLUMN SerialNo", nullptr,
                       serialPurchase},
        FailedReadCase{"SerialByJobLots", "IN Serial", PrintINSerialJob, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, serialPurchase},
        // The Bill of Materials' item lookups: a bundle's members, the items and
        // bundles the component listing names.
        FailedReadCase{"BomMembers", "IN Bill of Materials", PrintBillOfMaterials, "INMaster", anchorUnreadable,
                       kitAlone, bundleOfAnchors, false, "integer overflow"},
        FailedReadCase{"JobScopeListedItems", "IN Bill of Materials", PrintBillOfMaterials, "INMaster",
                       "ALTER TABLE INMaster DROP COLUMN LastCost", jobByComponent, jobOfBundles},
        FailedReadCase{"JobScopeListedBundles", "IN Bill of Materials", PrintBillOfMaterials, "INMaster", kitUnreadable,
                       jobByComponent, jobOfBundles, false, "integer overflow"},
        FailedReadCase{"JobScopeListedControl", "IN Bill of Materials", PrintBillOfMaterials, nullptr, "",
                       jobByComponent, jobOfBundles},
        // The valuation divides the items between its threads by their ids alone.
        FailedReadCase{
            "ValuationItems", "IN Value", PrintINValuation, "INMaster",
            "ALTER TABLE INMaster RENAME TO INMasterGone; CREATE VIEW INMaster AS SELECT * FROM INMasterGone", nullptr,
            nullptr, false, "not a table"},
        FailedReadCase{"SerialTrackingBatches", "IN Serial", PrintINSerial, "INBatch",
                       "ALTER TABLE INBatch DROP COLUMN Description", nullptr, serialLineInBatch},
        FailedReadCase{"SerialTrackingBatchesControl", "IN Serial", PrintINSerial, nullptr, "", nullptr,
                       serialLineInBatch}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

// The reads of the parameter lines and column headings: the names of the fiscal periods, of
// the customers and of the user-defined fields. A name not on file shows blank.
INSTANTIATE_TEST_SUITE_P(
    LimitLines, ReportsFailedReadTest,
    ::testing::Values(
        FailedReadCase{"HistoryPeriodNames", "IN History List", PrintINHistory, "GLFiscal",
                       "ALTER TABLE GLFiscal DROP COLUMN FiscalPeriodName", historyOfPeriods, addInvoicedMoves},
        FailedReadCase{"HistoryPeriodsNotOnFile", "IN History List", PrintINHistory, nullptr, "", historyOfPeriods,
                       addInvoicedMoves},
        FailedReadCase{"RankingPeriodNames", "IN Ranking Report", PrintINRanking, "GLFiscal",
                       "ALTER TABLE GLFiscal DROP COLUMN FiscalPeriodName", periodsTwoToFive},
        FailedReadCase{"TicketHistoryPeriodNames", "IN Ticket List", PrintINTicketList, "GLFiscal",
                       "ALTER TABLE GLFiscal DROP COLUMN FiscalPeriodName", periodsAsReferences},
        FailedReadCase{"ProfitabilityPeriodNames", "IN Profitability Report", PrintINProfit, "GLFiscal",
                       "ALTER TABLE GLFiscal DROP COLUMN FiscalPeriodName", periodsAsReferences},
        // Only the customer's own row fails to read: the sales walk, which finds no sale of
        // the customer, joins the file all the same.
        FailedReadCase{"ProfitabilityCustomerNames", "IN Profitability Report", PrintINProfit, "ARCust",
                       "ALTER TABLE ARCust RENAME TO ARCustGone; CREATE VIEW ARCust AS SELECT rowid AS rowid, "
                       "_Revision, CustomerID, json('unreadable') AS CustomerName, PriceLevel FROM ARCustGone",
                       customerThree, addCustomerThree, false, "malformed JSON"},
        FailedReadCase{"ProfitabilityCustomerNotOnFile", "IN Profitability Report", PrintINProfit, nullptr, "",
                       customerThree, addSale},
        FailedReadCase{"CountWorksheetUserFieldPrompts", "IN Count", PrintINCountWorksheet, "UserDef",
                       "ALTER TABLE UserDef DROP COLUMN U1", nullptr, redInFieldOne},
        // The items joined to the stock rows and prices the reports walk.
        FailedReadCase{"StockStatusItemsZeroed", "IN Stock", PrintINStockStatus, "INMaster", "", nullptr, nullptr,
                       false, "malformed", Damage::PageZeroed},
        FailedReadCase{"StockStatusItemsOverflow", "IN Stock", PrintINStockStatus, "INMaster",
                       anchorDescriptionOverflows, nullptr, nullptr, false, "integer overflow"},
        FailedReadCase{"CountWorksheetItemsZeroed", "IN Count", PrintINCountWorksheet, "INMaster", "", nullptr, nullptr,
                       false, "malformed", Damage::PageZeroed},
        FailedReadCase{"SalesLevelsItemsZeroed", "IN Sales Level List", PrintINSalesList, "INMaster", "", nullptr,
                       pricedAnchor, false, "malformed", Damage::PageZeroed},
        // A joined file whose column was lost before the session's connection opened it.
        FailedReadCase{"SerialTrackingLotsBeforeOpen", "IN Serial", PrintINSerial, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, serialPurchase, false, "lacks the column",
                       Damage::BeforeOpen},
        FailedReadCase{"RankingLotsBeforeOpen", "IN Ranking Report", PrintINRanking, "INPurch",
                       "ALTER TABLE INPurch DROP COLUMN UnitCost", nullptr, nullptr, false, "lacks the column",
                       Damage::BeforeOpen}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
