#include "reports/history/history_lines.h"

#include <thread>

#include "platform/runtime/data/data_session.h"
#include "tests/reports/history/history_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every item the pass hands over, as lines: the item and its opening balance, each location
// with its own, and each listed movement.
std::vector<std::string> gathered(const HistoryLimits& limits, HistoryPass* into = nullptr) {
    HistoryPass own(limits);
    HistoryPass& pass = into ? *into : own;
    std::vector<std::string> lines;
    const ReadStatus read = pass.run([&](const ItemHistory& item) {
        lines.push_back(item.itemId + " " + item.startQuantity.toString(4) + " " + item.startAmount.toString(2));
        for (const auto& [location, place] : item.locations) {
            lines.push_back("  " + location + " " + place.startQuantity.toString(4) + " " +
                            place.startAmount.toString(2));
            for (const HistoryRow& row : place.rows) {
                lines.push_back("    " + row.bin + "|" + row.vendorJob + "|" + row.description + "|" + row.type + "|" +
                                row.quantity.toString(4) + "|" + row.amount.toString(2) + "|" +
                                std::to_string(row.journal));
            }
        }
        return true;
    });
    EXPECT_FALSE(read.failed());
    return lines;
}

HistoryLimits everything() {
    return {.withInactive = true,
            .purchases = true,
            .sales = true,
            .pickTickets = true,
            .adjustments = true,
            .orderReceipts = true};
}

// What lies before the start of a date range is summed into the opening balances, what lies
// after its end is left out, and the totals are of the listed rows.
TEST_F(HistoryTest, ADateRangeSplitsOpeningBalancesFromListedMovements) {
    addItem({.id = "PIPE"});
    addLocation("MAIN", "Main Warehouse");
    for (auto [date, quantity, value] :
         {std::tuple{day(2, 15), "10", "100"}, std::tuple{day(3, 10), "4", "40"}, std::tuple{day(4, 5), "7", "70"}}) {
        addLine({.ticket = addTicket(date), .quantity = quantity, .locationTo = "MAIN", .binTo = "A1", .value = value});
    }
    HistoryLimits limits = everything();
    limits.dated = true;
    limits.dateFrom = day(3, 1);
    limits.dateTo = day(3, 31);
    EXPECT_THAT(gathered(limits),
                ElementsAre("PIPE 10.0000 100.00", "  MAIN 10.0000 100.00", "    A1||Count|Adjustment|4.0000|40.00|0"));
}

// Each source gives its own rows: a transfer on both sides, a removal, a payable and a
// receivable line with their invoices, and a purchase-order receipt at the item's place. A
// vendor that is not on file leaves a blank name, never the previous row's.
TEST_F(HistoryTest, EachSourceListsItsOwnRows) {
    addItem({.id = "PIPE"});
    INM.ItemID = "PIPE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Location = "MAIN";
    INM.Bin = "A1";
    ASSERT_EQ(INMaster.put(), 0);
    addVendor(7, "Pipe Supply");
    addCustomer(3, "Lakeside Clinic");
    APInv.clear();
    API.VendorID = 7;
    API.InvoiceNo = "P-1";
    API.JournalID = 55;
    API.InvoiceDate = day(3, 2);
    ASSERT_EQ(APInv.add(), 0);
    ARInv.clear();
    ARI.CustomerID = 3;
    ARI.InvoiceNo = "S-9";
    ARI.JournalID = 66;
    ARI.InvoiceDate = day(3, 4);
    ASSERT_EQ(ARInv.add(), 0);
    const std::uint32_t ticket = addTicket(day(3, 3), 0, true, "Truck run");
    addLine({.ticket = ticket,
             .source = "TIK",
             .type = "Location",
             .quantity = "3",
             .locationFrom = "MAIN",
             .binFrom = "A1",
             .locationTo = "TRUCK",
             .binTo = "BED",
             .unitCost = 2.5,
             .value = "9"});
    addLine(
        {.ticket = ticket, .type = "Remove", .quantity = "5", .locationFrom = "MAIN", .binFrom = "A1", .value = "50"});
    addLine({.source = "A/P",
             .type = "Location",
             .quantity = "10",
             .locationTo = "MAIN",
             .binTo = "A1",
             .unitCost = 2,
             .sourceId = 7,
             .invoice = "P-1"});
    addLine({.source = "A/P",
             .type = "Location",
             .quantity = "1",
             .locationTo = "MAIN",
             .binTo = "A1",
             .unitCost = 2,
             .sourceId = 8});
    addLine({.source = "A/R",
             .type = "Job",
             .quantity = "2",
             .locationFrom = "MAIN",
             .binFrom = "A1",
             .unitCost = 4.25,
             .sourceId = 3,
             .invoice = "S-9"});
    addLine({.source = "", .type = "Add", .quantity = "99", .locationTo = "MAIN", .binTo = "A1"});
    addOrderReceipt(day(3, 1), 7, "5001", 1.5);

    EXPECT_THAT(gathered(everything()),
                ElementsAre("PIPE 0.0000 0.00", "  MAIN 0.0000 0.00",
                            "    A1|Vendor 8|Purchase from |A/P Invoice|1.0000|2.00|0",
                            "    A1|Vendor 7|PO#: 5001  Received from Pipe Supply|Purchase Order|6.0000|9.00|0",
                            "    A1|Vendor 7|Inv#: P-1  Purchase from Pipe Supply|A/P Invoice|10.0000|20.00|55",
                            "    A1||Transfer To TRUCK BED (Truck run)|Pick Ticket|-3.0000|-9.00|0",
                            "    A1||Truck run|Adjustment|-5.0000|-50.00|0",
                            "    A1|Customer 3|Inv#: S-9  Sold to Lakeside Clinic|A/R Invoice|-2.0000|-8.50|66",
                            "  TRUCK 0.0000 0.00", "    BED||Transfer From MAIN A1|Pick Ticket|3.0000|7.50|0"));
}

// A transfer to a job names the job apart from its id; one to equipment runs "Equipment" and
// the id together, as the history has always printed it.
TEST_F(HistoryTest, ATransferNamesItsDestinationBeforeItsId) {
    addItem({.id = "PIPE"});
    const std::uint32_t ticket = addTicket(day(3, 3), 0, true, "Run");
    for (const char* type : {"Job", "Equipment"}) {
        addLine({.ticket = ticket, .source = "TIK", .type = type, .locationFrom = "MAIN", .binFrom = "A1"});
        INTD.JobID = "J-7";
        INTD.CostCode = "100";
        INTD.EquipmentID = "TRK-01";
        INTD.CostCategory = "FUEL";
        ASSERT_EQ(INTkDet.put(), 0);
    }
    EXPECT_THAT(gathered(everything()),
                ::testing::IsSupersetOf({HasSubstr("|Transfer To Job J-7 100 (Run)|"),
                                         HasSubstr("|Transfer To EquipmentTRK-01 FUEL (Run)|")}));
}

// The switches, the item and category ranges and the inactive option choose the items; an id
// after 'Z' is never left out by an open end.
TEST_F(HistoryTest, LimitsAndSwitchesChooseTheItems) {
    addItem({.id = "BOLT", .category = "HARDWARE"});
    addItem({.id = "PIPE", .category = "PLUMBING", .active = false});
    addItem({.id = "tape", .category = "hardware"});
    const std::uint32_t ticket = addTicket(day(3, 3));
    for (const char* item : {"BOLT", "PIPE", "tape"})
        addLine({.ticket = ticket, .item = item, .locationTo = "MAIN", .binTo = "A1"});
    addLine({.ticket = addTicket(day(3, 4), 0, false), .item = "BOLT", .quantity = "4", .locationTo = "MAIN"});
    struct Case {
        const char* name;
        std::function<void(HistoryLimits&)> change;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases{
        {"everything, inactive included", [](HistoryLimits&) {}, {"BOLT", "PIPE", "tape"}},
        {"inactive left out", [](HistoryLimits& l) { l.withInactive = false; }, {"BOLT", "tape"}},
        {"adjustments off", [](HistoryLimits& l) { l.adjustments = false; }, {}},
        {"an item range with an open end",
         [](HistoryLimits& l) { l.items = TextRange::of(1, "C", ""); },
         {"PIPE", "tape"}},
        {"one item", [](HistoryLimits& l) { l.items = TextRange::of(1, "PIPE", "PIPE"); }, {"PIPE"}},
        {"a category range", [](HistoryLimits& l) { l.categories = TextRange::of(1, "I", ""); }, {"PIPE", "tape"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryLimits limits = everything();
        c.change(limits);
        std::vector<std::string> items;
        for (const std::string& line : gathered(limits))
            if (line[0] != ' ') items.push_back(line.substr(0, line.find(' ')));
        EXPECT_THAT(items, ElementsAreArray(c.items));
    }
}

// A fiscal-period range: an invoice of an earlier period, and one whose invoice row is
// missing (period 0), go to the opening balance; one after the range is left out.
TEST_F(HistoryTest, AFiscalRangeSendsEarlierPeriodsToTheOpeningBalance) {
    addItem({.id = "PIPE"});
    addCustomer(3, "Lakeside Clinic");
    for (auto [number, period] : {std::pair{"S-1", 2}, std::pair{"S-2", 4}, std::pair{"S-3", 6}}) {
        ARInv.clear();
        ARI.CustomerID = 3;
        ARI.InvoiceNo = number;
        ARI.FiscalPeriod = static_cast<std::uint16_t>(period);
        ASSERT_EQ(ARInv.add(), 0);
        addLine({.source = "A/R",
                 .quantity = "1",
                 .locationFrom = "MAIN",
                 .unitCost = 1,
                 .sourceId = 3,
                 .invoice = number});
    }
    addLine({.source = "A/R", .quantity = "1", .locationFrom = "MAIN", .unitCost = 1, .sourceId = 3, .invoice = "S-0"});
    HistoryLimits limits = everything();
    limits.fiscal = true;
    limits.periodFrom = 3;
    limits.periodTo = 5;
    EXPECT_THAT(gathered(limits),
                ElementsAre("PIPE -2.0000 -2.00", "  MAIN -2.0000 -2.00",
                            "    |Customer 3|Inv#: S-2  Sold to Lakeside Clinic|A/R Invoice|-1.0000|-1.00|0"));

    // A To of 0 is a bound like any other: only what carries no period is within it.
    limits.periodFrom = 0;
    limits.periodTo = 0;
    EXPECT_THAT(gathered(limits),
                ElementsAre("PIPE 0.0000 0.00", "  MAIN 0.0000 0.00",
                            "    |Customer 3|Inv#: S-0  Sold to Lakeside Clinic|A/R Invoice|-1.0000|-1.00|0"));
}

// A posted inventory line whose extended quantity was never filled is listed with its
// quantity and written back once, after the pass; an out-of-stock quantity is negated; an
// unposted line and a payable line are left as they are.
TEST_F(HistoryTest, RepairsThePostedLinesExtendedQuantityOnceAfterThePass) {
    addItem({.id = "PIPE"});
    const std::uint32_t posted = addTicket(day(3, 3));
    const std::uint32_t filled = addLine(
        {.ticket = posted, .source = "TIK", .type = "Job", .quantity = "7", .extended = "0", .locationFrom = "MAIN"});
    const std::uint32_t negated = addLine(
        {.ticket = posted, .source = "TIK", .type = "Job", .quantity = "-2", .extended = "2", .locationFrom = "MAIN"});
    const std::uint32_t unposted = addLine({.ticket = addTicket(day(3, 3), 0, false),
                                            .source = "TIK",
                                            .type = "Job",
                                            .quantity = "5",
                                            .extended = "0",
                                            .locationFrom = "MAIN"});
    const std::uint32_t payable = addLine({.source = "A/P", .quantity = "3", .extended = "0", .locationTo = "MAIN"});
    HistoryPass pass(everything());
    EXPECT_THAT(
        gathered(everything(), &pass),
        ElementsAre("PIPE 0.0000 0.00", "  MAIN 0.0000 0.00", "    |Vendor 0|Purchase from |A/P Invoice|3.0000|0.00|0",
                    "    ||Transfer To Job   (Count)|Pick Ticket|-7.0000|0.00|0",
                    "    ||Transfer To Job   (Count)|Pick Ticket|2.0000|0.00|0"));
    EXPECT_EQ(pass.repairsPending(), 2u);
    EXPECT_TRUE(pass.repairExtendedQuantities());
    auto extended = [](std::uint32_t detail) {
        INTD.DetailID = detail;
        EXPECT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
        return INTD.ExtQuantity.get().toString(4);
    };
    EXPECT_EQ(extended(filled), "7.0000");
    EXPECT_EQ(extended(negated), "-2.0000");
    EXPECT_EQ(extended(unposted), "0.0000");
    EXPECT_EQ(extended(payable), "0.0000");
    EXPECT_EQ(pass.repairsPending(), 0u);
    EXPECT_THAT(user.messages(), IsEmpty());
}

// A line another station changes between the pass and the repair keeps that station's
// change; the repair of the others goes ahead and the failure is shown once.
TEST_F(HistoryTest, ALineChangedMeanwhileIsNotOverwrittenAndTheFailureIsShownOnce) {
    addItem({.id = "PIPE"});
    const std::uint32_t posted = addTicket(day(3, 3));
    const std::uint32_t changed = addLine(
        {.ticket = posted, .source = "TIK", .type = "Job", .quantity = "7", .extended = "0", .locationFrom = "MAIN"});
    const std::uint32_t other = addLine(
        {.ticket = posted, .source = "TIK", .type = "Job", .quantity = "4", .extended = "0", .locationFrom = "MAIN"});
    const std::uint32_t alsoChanged = addLine(
        {.ticket = posted, .source = "TIK", .type = "Job", .quantity = "1", .extended = "0", .locationFrom = "MAIN"});
    HistoryPass pass(everything());
    gathered(everything(), &pass);

    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy for the other thread
    const std::string folderPath = dataFolder();
    std::thread station([&] {
        setDataFolder(folderPath);
        ASSERT_EQ(INTkDet.open(), 0);
        for (std::uint32_t detail : {changed, alsoChanged}) {
            INTD.DetailID = detail;
            ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
            INTD.Quantity = Decimal(9);
            INTD.ExtQuantity = Decimal(9);
            ASSERT_EQ(INTkDet.put(), 0);
        }
        EXPECT_EQ(INTkDet.close(), 0);
        closeSessionConnections();
    });
    station.join();

    user.answerMessage("Record Changed By Another Station Saving INTkDet", 1);
    EXPECT_FALSE(pass.repairExtendedQuantities());
    user.expectDone();
    EXPECT_EQ(user.messages().size(), 1u);
    for (auto [detail, expected] :
         {std::pair{changed, "9.0000"}, std::pair{other, "4.0000"}, std::pair{alsoChanged, "9.0000"}}) {
        INTD.DetailID = detail;
        ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
        EXPECT_EQ(INTD.ExtQuantity.get().toString(4), expected);
    }
}

// The item and the purchase order a movement looks up are read, not guessed: a row that is
// not on file reads as blank, but one that cannot be read stops the pass with its error,
// never dropping the item's moves or moving a receipt into the opening balance.
TEST_F(HistoryTest, ALookedUpRowThatCannotBeReadStopsThePass) {
    addItem({.id = "PIPE"});
    addLine({.ticket = addTicket(day(3, 10)), .quantity = "4", .locationTo = "MAIN"});
    addOrderReceipt(day(3, 1));
    HistoryLimits movesOnly = everything();
    movesOnly.orderReceipts = false;
    struct Case {
        const char* table;
        const char* breaking;
        HistoryLimits limits;
    } cases[] = {{"POMaster", "ALTER TABLE POMaster DROP COLUMN PODate", everything()},
                 {"INMaster", "ALTER TABLE INMaster DROP COLUMN LastCost", movesOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Closed while the table is changed: a file kept open reads on from what it saw.
        for (File* file : {&INMaster, &POMaster}) (void)file->close();
        runSql(folder, c.breaking);
        EXPECT_EQ(openFiles({&INMaster, &POMaster}), 0);
        HistoryPass pass(c.limits);
        const ReadStatus read = pass.run([](const ItemHistory&) { return true; });
        ASSERT_TRUE(read.failed());
        EXPECT_EQ(read.failure().fileName, c.table);
    }
}

}  // namespace
}  // namespace krv::test
