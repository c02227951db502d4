#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/runtime/data/data_session.h"
#include "records/records.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "suite/company_setup.h"
#include "suite/host/demo_company.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(DemoCompanyTest, MakesTheFolderAndACompanyToWorkIn) {
    TempDataFolder scratch;
    std::string folder = scratch.path() + "/data";
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder, summary));

    EXPECT_EQ(summary.folder, folder);
    EXPECT_TRUE(std::filesystem::exists(folder + "/company.db"));
    EXPECT_EQ(summary.items, 8);
    EXPECT_EQ(summary.locations, 2);
    EXPECT_EQ(summary.areas, 3);
    EXPECT_EQ(summary.stockRows, 8);
    EXPECT_EQ(summary.users, 1);
    EXPECT_EQ(suite::companyName(folder), "Demo Contractors");

    // Each item's stock adds up to its on-hand total and it sells at level 1.
    ASSERT_EQ(INMaster.open(), 0);
    ASSERT_EQ(INItem.open(), 0);
    ASSERT_EQ(INPrice.open(), 0);
    ASSERT_EQ(INMaster.setToStart(INMasterRecord::KeyItemID), 0);
    while (INMaster.next() == 0) {
        Decimal stock;
        INI.ItemID = INM.ItemID;
        INI.LocationID.clear();
        INI.BinID.clear();
        ASSERT_EQ(INItem.set(INItemRecord::KeyItemLocBin), 0);
        while (INItem.next() == 0 && INI.ItemID == INM.ItemID) stock += INI.QuantityOnHand.get();
        EXPECT_EQ(stock, INM.OnHand.get()) << INM.ItemID.clipped();
        INP.ItemID = INM.ItemID;
        INP.Level = 1;
        EXPECT_EQ(INPrice.get(INPriceRecord::KeyItemLevel), 0) << INM.ItemID.clipped();
    }
    closeSessionConnections();
}

// The start message counts what the company holds in words that agree with each count, and
// names every user.
TEST(DemoCompanyTest, ItsDescriptionCountsInWordsAndNamesEveryUser) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    EXPECT_EQ(host::describeCompany(summary), "8 items, 2 locations with 3 areas, 8 stock rows, 1 user (ADM)");
    ASSERT_EQ(UserFile.open(), 0);
    for (const char* id : {"CAT", "BOB"}) {
        UserFile.clear();
        USR.UserID = id;
        ASSERT_EQ(UserFile.add(), 0);
    }
    EXPECT_EQ(UserFile.close(), 0);
    ASSERT_TRUE(host::summarizeCompany(summary));
    EXPECT_EQ(host::describeCompany(summary),
              "8 items, 2 locations with 3 areas, 8 stock rows, 3 users (ADM, BOB, CAT)");
    host::DemoSummary single;
    single.items = single.locations = single.areas = single.stockRows = 1;
    EXPECT_EQ(host::describeCompany(single), "1 item, 1 location with 1 area, 1 stock row, 0 users");
    closeSessionConnections();
}

TEST(DemoCompanyTest, RunningItAgainKeepsWhatIsThere) {
    TempDataFolder folder;
    host::DemoSummary first;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), first));
    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    INL.Description = "Renamed by the user";
    ASSERT_EQ(INLoc.put(), 0);
    EXPECT_EQ(INLoc.close(), 0);
    ASSERT_TRUE(suite::setCompanyName(folder.path(), "Renamed Contractors"));

    host::DemoSummary second;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), second));

    EXPECT_EQ(second.items, first.items);
    EXPECT_EQ(second.stockRows, first.stockRows);
    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    EXPECT_EQ(INL.Description, "Renamed by the user");
    EXPECT_EQ(INLoc.close(), 0);
    EXPECT_EQ(suite::companyName(folder.path()), "Renamed Contractors");
}

// The year of history: every line the payables and receivables modules left names an invoice
// that is there, every inventory and sale line belongs to a posted ticket, and the
// serial-numbered item was bought in lots of one.
TEST(DemoCompanyTest, TheHistoryHangsTogether) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(openFiles({&INTkDet, &INTicket, &APInv, &ARInv, &ARDetail, &INPurch, &POMaster, &PODetail}), 0);
    const long long lines = INTkDet.records();
    int sources[4] = {};  // INV, TIK, A/P, A/R
    ASSERT_EQ(INTkDet.setToStart(INTkDetRecord::KeyDetailID), 0);
    while (INTkDet.next() == 0) {
        const std::string source = INTD.Source.clipped();
        if (source == "A/P") {
            ++sources[2];
            API.VendorID = INTD.SourceID;
            API.InvoiceNo = INTD.SourceInvoice;
            EXPECT_EQ(APInv.get(APInvRecord::KeyVendorInvoiceNo), 0) << INTD.SourceInvoice.clipped();
        } else if (source == "A/R") {
            ++sources[3];
            ARI.CustomerID = INTD.SourceID;
            ARI.InvoiceNo = INTD.SourceInvoice.clipped();
            EXPECT_EQ(ARInv.get(ARInvRecord::KeyCustomerInvoiceNo), 0) << INTD.SourceInvoice.clipped();
        } else {
            ++sources[source == "INV" ? 0 : 1];
        }
        if (source == "A/P") continue;
        INT.TicketID = INTD.TicketID;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0) << source;
        EXPECT_EQ(INT.Posted.value, 1);
    }
    for (int count : sources) EXPECT_GT(count, 0);
    EXPECT_GT(ARDetail.records(), 0);
    EXPECT_GT(PODetail.records(), 0);
    INPU.ItemID = "HTR-40";
    INPU.Date = 0;
    ASSERT_EQ(INPurch.set(INPurchRecord::KeyItemDate), 0);
    int lots = 0;
    while (INPurch.next() == 0 && INPU.ItemID == "HTR-40") {
        ++lots;
        EXPECT_NE(INPU.SerialID.get(), 0);
        EXPECT_EQ(INPU.Quantity.get(), Decimal(1));
    }
    EXPECT_EQ(lots, 4);

    // A second run adds nothing to a company that has its history.
    for (File* file : {&INTkDet, &INTicket, &APInv, &ARInv, &ARDetail, &INPurch, &POMaster, &PODetail})
        EXPECT_EQ(file->close(), 0);
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(INTkDet.open(), 0);
    EXPECT_EQ(INTkDet.records(), lines);
    EXPECT_EQ(INTkDet.close(), 0);
    closeSessionConnections();
}

// The demo company is what posting and the other modules would have left: every unit on hand
// lies in a lot at its place, the quantity on order is what open orders await, the committed
// quantity is what unposted pick lines hold, every row posting adds is numbered, and what the
// module needs to work with an item (its accounts), a ticket (its user) or a serial number
// (its movements) is there.
TEST(DemoCompanyTest, ItsFiguresAgreeAsPostingWouldLeaveThem) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(openFiles({&INMaster, &INItem, &INPurch, &INTicket, &INTkDet, &INAsHd, &POMaster, &PODetail, &Systems,
                         &INAsmbly, &JCCost}),
              0);
    using Place = std::tuple<std::string, std::string, std::string>;
    std::map<Place, Decimal> stock, committed, lots, held;
    std::map<std::string, Decimal> itemStock, itemLots, awaited;
    ASSERT_EQ(INItem.setToStart(INItemRecord::KeyItemLocBin), 0);
    while (INItem.next() == 0) {
        const Place place{INI.ItemID.clipped(), INI.LocationID.clipped(), INI.BinID.clipped()};
        stock[place] = INI.QuantityOnHand.get();
        committed[place] = INI.QuantityCommitted.get();
        itemStock[INI.ItemID.clipped()] += INI.QuantityOnHand.get();
        EXPECT_NE(INI.RecordID.get(), 0u) << std::get<0>(place);
    }
    std::set<std::int32_t> serialsInStock;
    ASSERT_EQ(INPurch.setToStart(INPurchRecord::KeyItemDate), 0);
    while (INPurch.next() == 0) {
        EXPECT_NE(INPU.RecordID.get(), 0u) << INPU.ItemID.clipped();
        const Decimal remaining = Decimal(INPU.Quantity) - Decimal(INPU.QuantityUsed);
        EXPECT_EQ(Decimal(INPU.QuantityRemaining), remaining) << INPU.ItemID.clipped();
        if (remaining.sign() <= 0) continue;
        lots[{INPU.ItemID.clipped(), INPU.LocationID.clipped(), INPU.BinID.clipped()}] += remaining;
        itemLots[INPU.ItemID.clipped()] += remaining;
        if (INPU.SerialID != 0) serialsInStock.insert(INPU.SerialID.get());
    }
    for (const auto& [place, onHand] : stock) {
        SCOPED_TRACE(std::get<0>(place) + " at " + std::get<1>(place) + "/" + std::get<2>(place));
        EXPECT_EQ(lots[place], onHand);
    }
    for (const auto& [place, remaining] : lots) EXPECT_TRUE(stock.count(place)) << std::get<0>(place);

    // Committed: the unposted pick and component lines at their source.
    std::map<std::uint32_t, bool> posted;
    std::set<std::int32_t> serialsMoved;
    ASSERT_EQ(INTicket.setToStart(INTicketRecord::KeyTicketID), 0);
    while (INTicket.next() == 0) {
        posted[INT.TicketID.get()] = INT.Posted != 0;
        EXPECT_FALSE(INT.UserID.blank()) << INT.TicketNumber.clipped();
    }
    ASSERT_EQ(INTkDet.setToStart(INTkDetRecord::KeyDetailID), 0);
    while (INTkDet.next() == 0) {
        if (posted[INTD.TicketID.get()] && INTD.SerialID != 0) serialsMoved.insert(INTD.SerialID.get());
        if (INTD.TicketID != 0 && !posted[INTD.TicketID.get()] && lineCommits(lineKind(INTD)))
            held[{INTD.ItemID.clipped(), INTD.LocationFrom.clipped(), INTD.BinFrom.clipped()}] +=
                committedQuantity(INTD);
    }
    for (const auto& [place, quantity] : committed) EXPECT_EQ(quantity, held[place]) << std::get<0>(place);
    for (std::int32_t serial : serialsInStock) EXPECT_TRUE(serialsMoved.count(serial)) << serial;

    // On order: what the open order lines await, in the item's unit; numbers above them all.
    long highestOrder = 0;
    ASSERT_EQ(POMaster.setToStart(POMasterRecord::KeyPOID), 0);
    while (POMaster.next() == 0) highestOrder = std::max(highestOrder, std::stol("0" + POM.PONumber.clipped()));
    ASSERT_EQ(PODetail.set(), 0);
    while (PODetail.next() == 0) {
        const Decimal ordered = POD.OrderQuantity;
        if (POD.InventoryFlag == 0 || ordered.isZero()) continue;
        awaited[POD.ItemID.clipped()] +=
            (ordered - Decimal(POD.QuantityReceived)) * Decimal(POD.ItemQuantity) / ordered;
    }
    ASSERT_EQ(Systems.set(), 0);
    ASSERT_EQ(Systems.next(), 0);
    EXPECT_GT(SYS.NextPONumber.get(), highestOrder);

    int assemblies = 0, bundles = 0;
    ASSERT_EQ(INMaster.setToStart(INMasterRecord::KeyItemID), 0);
    while (INMaster.next() == 0) {
        const std::string item = INM.ItemID.clipped();
        SCOPED_TRACE(item);
        EXPECT_EQ(Decimal(INM.OnHand), itemStock[item]);
        EXPECT_EQ(itemLots[item], itemStock[item]);
        EXPECT_EQ(Decimal(INM.OnOrder), awaited[item]);
        EXPECT_FALSE(INM.GLAccount.blank());
        EXPECT_FALSE(INM.IncomeAccount.blank());
        assemblies += INM.AssemblyType == "A" ? 1 : 0;
        bundles += INM.AssemblyType == "B" ? 1 : 0;
    }
    EXPECT_EQ(assemblies, 1);
    EXPECT_EQ(bundles, 1);
    EXPECT_GT(awaited["WIRE-12"], Decimal(0));

    // The bill of materials and the job scope have members, and every job budgets a bundle, so
    // that the summary form of its scope of supply lists a line above its grand total.
    EXPECT_GE(INAsmbly.records(), 4);
    std::map<std::string, bool> bundleBudgeted;
    ASSERT_EQ(JCCost.set(), 0);
    while (JCCost.next() == 0) bundleBudgeted[JCC.JobID.clipped()] |= JCC.ItemID == "BND-BATH";
    for (const char* job : {"J-1001", "J-1002", "J-1003"}) EXPECT_TRUE(bundleBudgeted[job]) << job;
    closeSessionConnections();
}

// Each item's posted moves add up to what it has on hand, as the History report lists them:
// what came in (purchases, adjustments, order receipts) less what went out (sales, removals,
// tickets to jobs and equipment); a move between places leaves the item's total as it was.
TEST(DemoCompanyTest, EachItemsMovesAddUpToItsStock) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(openFiles({&INMaster, &INTicket, &INTkDet, &PODetail}), 0);
    std::map<std::uint32_t, bool> posted;
    ASSERT_EQ(INTicket.setToStart(INTicketRecord::KeyTicketID), 0);
    while (INTicket.next() == 0) posted[INT.TicketID.get()] = INT.Posted != 0;
    std::map<std::string, Decimal> moved;
    ASSERT_EQ(INTkDet.setToStart(INTkDetRecord::KeyDetailID), 0);
    while (INTkDet.next() == 0) {
        const std::string source = INTD.Source.clipped(), type = INTD.Type.clipped();
        if (source != "A/P" && !posted[INTD.TicketID.get()]) continue;
        const Decimal quantity = INTD.ExtQuantity.get().isZero() ? INTD.Quantity.get() : INTD.ExtQuantity.get();
        const bool comesIn = source == "A/P" || type == "Add";
        const bool staysInStock = (source == "INV" || source == "TIK") && type == "Location";
        if (!staysInStock) moved[INTD.ItemID.clipped()] += comesIn ? quantity : -quantity;
    }
    ASSERT_EQ(PODetail.set(), 0);
    while (PODetail.next() == 0)
        if (POD.ItemType == "Inventory") moved[POD.ItemID.clipped()] += POD.QuantityReceived.get();
    ASSERT_EQ(INMaster.setToStart(INMasterRecord::KeyItemID), 0);
    int withHistory = 0;
    while (INMaster.next() == 0) {
        if (!moved.contains(INM.ItemID.clipped())) continue;
        ++withHistory;
        EXPECT_EQ(moved[INM.ItemID.clipped()], INM.OnHand.get()) << INM.ItemID.clipped();
    }
    EXPECT_GE(withHistory, 6);
    closeSessionConnections();
}

// A row the builder cannot read is never taken for one to add: it stops there, naming the
// file and the driver's reason, and adds nothing after it (the areas lost here stay lost).
TEST(DemoCompanyTest, AFileThatCannotBeReadStopsItNamingTheFileAndTheReason) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    runSql(folder, "DELETE FROM INBin; ALTER TABLE INLoc DROP COLUMN Description");

    EXPECT_FALSE(host::createDemoCompany(folder.path(), summary));

    EXPECT_EQ(threadError().fileName, "INLoc");
    EXPECT_THAT(threadError().driverMessage, ::testing::HasSubstr("no such column: Description"));
    ASSERT_EQ(INBin.open(), 0);
    EXPECT_EQ(INBin.records(), 0);
    EXPECT_EQ(INBin.close(), 0);
    closeSessionConnections();
}

TEST(DemoCompanyTest, AFolderThatCannotBeMadeIsReported) {
    TempDataFolder scratch;
    std::string file = scratch.path() + "/plain file";
    { std::ofstream(file) << "x"; }
    host::DemoSummary summary;
    EXPECT_FALSE(host::createDemoCompany(file + "/data", summary));
}

}  // namespace
}  // namespace krv::test
