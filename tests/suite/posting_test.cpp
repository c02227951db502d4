#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <thread>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/data/data_session.h"
#include "records/lot_consumption.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "suite/user_record.h"
#include "suite_fixture.h"
#include "tests/support/raw_sql.h"
#include "tests/support/stock_fixtures.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr long ticketDate = 80000;

class Posting : public SuiteTest {
protected:
    Posting() {
        openStockFiles();
        setCostingMethod('F');
        EXPECT_TRUE(suite::keepUserRecord("ADM", {.items = true}));
    }

    // An adjustment outside batches taking 3 bolts from MAIN/A1; its ticket.
    static std::uint32_t addRemovalOfThreeBolts() {
        const std::uint32_t ticket = addTicket(adjustmentBatchID, "", ticketDate);
        primeLine(ticket, "Remove", "BOLT", "3");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        saveLine();
        return ticket;
    }

    void addBatch(std::uint16_t id) {
        INBatch.clear();
        INB.BatchID = id;
        INB.SortID = id;
        ASSERT_EQ(INBatch.add(), 0);
    }

    std::string ticketState(std::uint32_t ticket) {
        INTicket.clear();
        INT.TicketID = ticket;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        return INT.Posted ? "posted" : "open";
    }

    // "unit cost/value/source" of a line.
    std::string lineValue(std::uint32_t detail) {
        fetchLine(detail);
        return Decimal::fromDouble(INTD.UnitCost, 4).toString() + "/" + Decimal(INTD.NetSalesPrice).toString() + "/" +
               INTD.Source.clipped();
    }

    // Each lot of `item` as "date quantity@cost amount place serial".
    std::vector<std::string> lotRows(const char* item) {
        std::vector<std::string> rows;
        INPurch.clear();
        INPU.ItemID = item;
        if (INPurch.set(INPurchRecord::KeyItemDate) != 0) return rows;
        while (INPurch.next() == 0 && INPU.ItemID == item)
            rows.push_back(std::to_string(INPU.Date.get()) + " " + Decimal(INPU.Quantity).toString() + "@" +
                           Decimal::fromDouble(INPU.UnitCost, 4).toString() + " " + Decimal(INPU.Amount).toString() +
                           " " + INPU.LocationID.clipped() + "/" + INPU.BinID.clipped() + " " +
                           std::to_string(INPU.SerialID.get()));
        return rows;
    }

    // A filled assembly building `quantity` of `item` at MAIN/B2 on `ticket`; its RecordID.
    static std::uint32_t filledAssembly(std::uint32_t ticket, const char* item, const char* quantity) {
        const std::uint32_t header = addAssemblyHeader(ticket, item, quantity, "MAIN", "B2");
        INAH.Filled = 1;
        EXPECT_EQ(INAsHd.put(), 0);
        return header;
    }

    // A component of `header` taking `perAssembly` of `item` (`extended` in all) from MAIN/A1;
    // its DetailID.
    static std::uint32_t addComponent(std::uint32_t header, const char* item, const char* perAssembly,
                                      const char* extended) {
        primeLine(0, "", item, perAssembly);
        INTD.AssemblyID = header;
        INTD.ExtQuantity = Decimal::fromText(extended);
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        return saveLine();
    }

    void post(std::uint8_t kind, const std::vector<int>& tagged = {}) {
        for (int batch : tagged) GLO.TAGQUE.add(TagQueueRow{batch});
        GLO.POSTTYPE = kind;
        POSTINGCONTROL();
    }
};

TEST_F(Posting, AdjustmentsMoveOnHandAndLotsExactly) {
    addLot({"BOLT", 79100, "4", 5.0});
    addLot({"BOLT", 79200, "10", 6.0});
    addStock("BOLT", "MAIN", "A1", "14");
    addBatch(3);
    addBatch(7);

    const std::uint32_t removal = addTicket(adjustmentBatchID, "", ticketDate);
    primeLine(removal, "Remove", "BOLT", "8");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    const std::uint32_t removed = saveLine();

    const std::uint32_t addition = addTicket(adjustmentBatchID, "", ticketDate);
    primeLine(addition, "Add", "BOLT", "5");
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "B2";  // no stock row there yet
    INTD.UnitCost = 7.25;
    INTD.NetSalesPrice = Decimal::fromText("36.25");
    INTD.Source = "A/P";  // a source of its own is kept
    const std::uint32_t added = saveLine();

    const std::uint32_t inTaggedBatch = addTicket(7, "", ticketDate);
    primeLine(inTaggedBatch, "Remove", "BOLT", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    saveLine();

    const std::uint32_t otherBatch = addTicket(3, "", ticketDate);
    primeLine(otherBatch, "Remove", "BOLT", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    saveLine();
    const std::uint32_t pickInTaggedBatch = addTicket(7, "T", ticketDate);

    post(PostingKind::adjustments, {7});

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "5/0");  // 14 - 8 - 1
    EXPECT_EQ(stockAt("BOLT", "MAIN", "B2"), "5/0");
    EXPECT_THAT(lotRows("BOLT"), ElementsAre("79100 4@5 0 MAIN/A1 0", "79200 10@6 0 MAIN/A1 0",
                                             "80000 5@7.25 36.25 MAIN/B2 0"));
    EXPECT_THAT(lotsOf("BOLT"), ElementsAre("4 4 0 - 0", "10 5 0 - 0", "5 0 0 - 0"));
    EXPECT_EQ(lineValue(removed), "5.5/44/INV");  // 4 at 5.00 and 4 at 6.00
    EXPECT_EQ(lineValue(added), "7.25/36.25/A/P");
    EXPECT_EQ(ticketState(removal), "posted");
    EXPECT_EQ(ticketState(inTaggedBatch), "posted");
    EXPECT_EQ(ticketState(otherBatch), "open");
    EXPECT_EQ(ticketState(pickInTaggedBatch), "open");
    INB.BatchID = 7;
    ASSERT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
    EXPECT_EQ(INB.DateLastPosting.get(), clock().today());

    // Posting again finds nothing left and changes nothing, not even POSTTYPE.
    post(PostingKind::adjustments, {});
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "5/0");
    EXPECT_EQ(GLO.POSTTYPE, PostingKind::adjustments);
}

// Without its costing method a removal would be valued by none: a method that cannot be read
// stops the posting before anything moves.
TEST_F(Posting, ACostingMethodThatCannotBeReadPostsNothing) {
    addLot({"BOLT", 79100, "10", 5.0});
    addStock("BOLT", "MAIN", "A1", "10");
    const std::uint32_t ticket = addRemovalOfThreeBolts();
    runSql(folder, "ALTER TABLE Systems DROP COLUMN CostingMethod");
    user.answerMessage("attempting to access a record from the Systems file", 1);

    post(PostingKind::adjustments);

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::adjustments);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Posting Failed");
    EXPECT_EQ(user.messages()[0].request.text,
              "Error: (no such column: t0.CostingMethod (1)) attempting to access a record from the Systems file.  "
              "Nothing was posted.");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "10/0");
    EXPECT_EQ(ticketState(ticket), "open");
}

TEST_F(Posting, AFailureRollsEverythingBackAndLeavesThePostingTypeAlone) {
    addLot({"BOLT", 79100, "10", 5.0});
    addStock("BOLT", "MAIN", "A1", "10");
    const std::vector<std::uint32_t> tickets{addRemovalOfThreeBolts(), addRemovalOfThreeBolts()};
    // The second ticket cannot be marked posted, after the first one's stock and lots moved.
    runSql(folder, "CREATE TRIGGER refuse BEFORE UPDATE ON INTicket WHEN NEW.TicketID = " +
                        std::to_string(tickets[1]) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    user.answerMessage("Saving INTicket", 1);

    post(PostingKind::adjustments);

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::adjustments);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Posting Failed");
    EXPECT_THAT(user.messages()[0].request.text, HasSubstr("(refused ("));  // the driver's reason
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "10/0");
    EXPECT_THAT(lotsOf("BOLT"), ElementsAre("10 0 0 - 0"));
    EXPECT_EQ(ticketState(tickets[0]), "open");
    EXPECT_EQ(lineValue(tickets[0]), "0/0/");

    runSql(folder, "DROP TRIGGER refuse");
    post(PostingKind::adjustments);
    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "4/0");
}

TEST_F(Posting, PickTicketsReleaseCommitmentsSendStockOnAndBuildAssemblies) {
    addLot({"PIPE", 79100, "10", 2.0});
    addStock("PIPE", "MAIN", "A1", "10", "7");
    const std::int32_t serial = addSerial("SN-1");
    addLot({"SAW", 79100, "1", 80.0, "0", serial});
    addLot({"SAW", 79200, "1", 90.0});
    addStock("SAW", "MAIN", "A1", "2", "1");
    addBatch(5);
    const std::uint32_t pick = addTicket(5, "T", ticketDate);
    primeLine(pick, "Location", "PIPE", "3");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = "TRUCK";
    INTD.BinTo = "T1";
    INTD.Filled = 1;
    const std::uint32_t moved = saveLine();
    primeLine(pick, "Job", "SAW", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.SerialID = serial;
    INTD.Filled = 1;
    const std::uint32_t sawLine = saveLine();
    setLotHold("SAW", serial, "T", sawLine);

    const std::uint32_t assemblyTicket = addTicket(5, "A", ticketDate);
    INAsHd.clear();
    INAH.TicketID = assemblyTicket;
    INAH.ItemID = "KIT";
    INAH.Quantity = Decimal(2);
    INAH.Location = "MAIN";
    INAH.Bin = "B2";
    INAH.Filled = 1;
    ASSERT_EQ(INAsHd.add(), 0);
    primeLine(0, "", "PIPE", "2");
    INTD.AssemblyID = INAH.RecordID;
    INTD.ExtQuantity = Decimal(4);  // 2 per kit, 2 kits
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    const std::uint32_t component = saveLine();

    post(PostingKind::pickTickets, {5});

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "3/0");  // 10 - 3 - 4, all 7 committed released
    EXPECT_EQ(stockAt("PIPE", "TRUCK", "T1"), "3/0");
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "1/0");
    EXPECT_EQ(stockAt("KIT", "MAIN", "B2"), "2/0");
    EXPECT_EQ(lineValue(moved), "2/6/TIK");
    EXPECT_EQ(lineValue(sawLine), "80/80/TIK");  // its own serial lot, not the newer plain one
    EXPECT_EQ(lineValue(component), "2/8/TIK");
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 1 0 - 0", "1 0 0 - 0"));  // used, hold released
    EXPECT_THAT(lotRows("PIPE"), ElementsAre("79100 10@2 0 MAIN/A1 0", "80000 3@2 6 TRUCK/T1 0"));
    EXPECT_THAT(lotRows("KIT"), ElementsAre("80000 2@4 8 MAIN/B2 0"));
    EXPECT_EQ(ticketState(pick), "posted");
    EXPECT_EQ(ticketState(assemblyTicket), "posted");
}

// A bundle is picked as its members: each leaves its own place (a sub-bundle taken apart in
// turn) and arrives where the line sends it; the bundle itself gets no stock row.
TEST_F(Posting, ABundleLineMovesItsMembersStockAndLeavesNoRowOfTheBundle) {
    ASSERT_EQ(openFiles({&INAsmbly}), 0);
    auto member = [](const char* bundle, const char* item, double quantity) {
        INAsmbly.clear();
        INA.ItemID = bundle;
        INA.MemberItemID = item;
        INA.Quantity = quantity;
        ASSERT_EQ(INAsmbly.add(), 0);
    };
    auto item = [](const char* id, const char* type, const char* location, const char* bin) {
        addItem(id);
        INM.AssemblyType = type;
        INM.Location = location;
        INM.Bin = bin;
        ASSERT_EQ(INMaster.put(), 0);
    };
    item("KIT", "B", "", "");
    item("PIPE", "N", "MAIN", "A1");
    item("CAPS", "B", "", "");
    item("CAP", "N", "MAIN", "B2");
    member("KIT", "PIPE", 2);
    member("KIT", "CAPS", 1);
    member("CAPS", "CAP", 4);
    addLot({"PIPE", 79100, "10", 2.0});
    addLot({"CAP", 79100, "20", 0.5, "0", 0, "MAIN", "B2"});
    addStock("PIPE", "MAIN", "A1", "10");
    addStock("CAP", "MAIN", "B2", "20");
    addBatch(5);
    const std::uint32_t pick = addTicket(5, "T", ticketDate);
    primeLine(pick, "Location", "KIT", "3");
    INTD.LocationTo = "TRUCK";
    INTD.BinTo = "T1";
    INTD.Filled = 1;
    const std::uint32_t line = saveLine();

    post(PostingKind::pickTickets, {5});

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "4/0");   // 3 kits of 2
    EXPECT_EQ(stockAt("CAP", "MAIN", "B2"), "8/0");    // 3 kits of 1 set of 4
    EXPECT_EQ(stockAt("PIPE", "TRUCK", "T1"), "6/0");
    EXPECT_EQ(stockAt("CAP", "TRUCK", "T1"), "12/0");
    EXPECT_EQ(stockAt("KIT", "", ""), "none");
    EXPECT_EQ(stockAt("KIT", "TRUCK", "T1"), "none");
    EXPECT_EQ(lineValue(line), "6/18/TIK");   // 6 pipes at 2 and 12 caps at 0.50, per kit
    EXPECT_EQ(ticketState(pick), "posted");
}

// A lot held for another unposted line's serial number is that line's: a line without a
// serial number passes it over, and the holding line still finds it.
TEST_F(Posting, AHeldLotIsNotConsumedByAnotherLinesPosting) {
    const std::int32_t serial = addSerial("SN-1");
    addLot({"SAW", 79100, "1", 80.0, "0", serial});
    addLot({"SAW", 79200, "1", 90.0});
    addStock("SAW", "MAIN", "A1", "2");
    const std::uint32_t waiting = addTicket(3, "T", ticketDate);   // a batch not posted now
    primeLine(waiting, "Job", "SAW", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.SerialID = serial;
    INTD.Filled = 1;
    const std::uint32_t holder = saveLine();
    setLotHold("SAW", serial, "T", holder);

    const std::uint32_t removal = addTicket(adjustmentBatchID, "", ticketDate);
    primeLine(removal, "Remove", "SAW", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    const std::uint32_t removed = saveLine();

    post(PostingKind::adjustments);

    EXPECT_EQ(lineValue(removed), "90/90/INV");   // FIFO, past the older held lot
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 1 T " + std::to_string(holder), "1 1 0 - 0"));
    post(PostingKind::pickTickets, {3});
    EXPECT_EQ(lineValue(holder), "80/80/TIK");
}

// A pick ticket posts what was tagged as filled: the lines not filled stay in the batch on a
// ticket of their own under the same number, still committed, and a ticket with nothing
// filled waits whole; the user is told of both, and of a place the posting took below zero.
TEST_F(Posting, APartlyFilledPickTicketPostsItsFilledLinesAndSaysWhatItLeft) {
    addLot({"PIPE", 79100, "10", 2.0});
    addStock("PIPE", "MAIN", "A1", "10", "4");
    addLot({"COPPER", 79100, "40", 17.8});
    addStock("COPPER", "MAIN", "A1", "40", "60");
    addBatch(5);
    const std::uint32_t ticket = addTicket(5, "T", ticketDate);
    INT.TicketNumber = "1001";
    ASSERT_EQ(INTicket.put(), 0);
    primeLine(ticket, "Job", "PIPE", "4");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.Filled = 1;
    const std::uint32_t filled = saveLine();
    primeLine(ticket, "Job", "COPPER", "60");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    const std::uint32_t notFilled = saveLine();
    const std::uint32_t untouched = addTicket(5, "T", ticketDate);
    primeLine(untouched, "Job", "PIPE", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    saveLine();
    user.answerMessage("is posted in part", 1);

    post(PostingKind::pickTickets, {5});

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "6/0");
    EXPECT_EQ(stockAt("COPPER", "MAIN", "A1"), "40/60");  // not picked yet: still committed
    EXPECT_EQ(ticketState(ticket), "posted");
    EXPECT_EQ(ticketState(untouched), "open");
    fetchLine(notFilled);
    const std::uint32_t rest = INTD.TicketID;
    EXPECT_NE(rest, ticket);
    EXPECT_EQ(ticketState(rest), "open");
    EXPECT_EQ(INT.TicketNumber, "1001");
    EXPECT_EQ(INT.BatchID, 5);
    EXPECT_EQ(INT.Status, 1);
    fetchLine(filled);
    EXPECT_EQ(INTD.TicketID, ticket);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Posting Notes");
    EXPECT_THAT(user.messages()[0].request.text,
                HasSubstr("Pick ticket 1001 is posted in part: 1 line not tagged as filled stay in batch 5"));
    EXPECT_THAT(user.messages()[0].request.text,
                HasSubstr("Pick ticket " + std::to_string(untouched) + " is not posted: none of its lines"));

    // Once filled, the rest posts; taking more than there is says so.
    fetchLine(notFilled);
    INTD.Filled = 1;
    ASSERT_EQ(INTkDet.put(), 0);
    user.answerMessage("below zero", 1);
    post(PostingKind::pickTickets, {5});  // tagged a second time: still posted once
    EXPECT_EQ(stockAt("COPPER", "MAIN", "A1"), "-20/0");
    EXPECT_EQ(ticketState(rest), "posted");
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[1].request.title, "Stock Below Zero");
    EXPECT_THAT(user.messages()[1].request.text,
                HasSubstr("COPPER at location MAIN, area A1 is below zero: -20 on hand."));
}

// An assembly ticket posts its filled assemblies; the others wait with their components.
TEST_F(Posting, AnAssemblyTicketPostsItsFilledAssemblies) {
    addLot({"PIPE", 79100, "10", 2.0});
    addStock("PIPE", "MAIN", "A1", "10", "4");
    addBatch(5);
    const std::uint32_t ticket = addTicket(5, "A", ticketDate);
    std::uint32_t headers[2] = {};
    for (int n = 0; n < 2; ++n) {
        headers[n] = addAssemblyHeader(ticket, "KIT", "1", "MAIN", "B2");
        INAH.Filled = n == 0 ? 1 : 0;
        ASSERT_EQ(INAsHd.put(), 0);
        primeLine(0, "", "PIPE", "2");
        INTD.AssemblyID = headers[n];
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        saveLine();
    }
    user.answerMessage("1 assembly not tagged as filled", 1);

    post(PostingKind::pickTickets, {5});

    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "8/2");  // the waiting assembly's components stay committed
    EXPECT_EQ(stockAt("KIT", "MAIN", "B2"), "1/0");
    EXPECT_EQ(ticketState(ticket), "posted");
    INAH.RecordID = headers[1];
    ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
    EXPECT_NE(INAH.TicketID, ticket);
    EXPECT_EQ(ticketState(INAH.TicketID), "open");
}

// Lots are consumed where the line takes its stock; a move carries its cost to the lot it
// makes, and stock no lot covers is valued at the item's own cost, so that an assembly's lot
// costs what its components did.
TEST_F(Posting, LotsAreTakenAtTheLinesOwnPlaceAndCostsTravelWithTheStock) {
    setCostingMethod('A');
    addItem("PIPE", 0, 2.10, "2.10");
    addLot({"PIPE", 79100, "100", 2.10, "0", 0, "MAIN", "A1"});
    addStock("PIPE", "MAIN", "A1", "100");
    addLot({"PIPE", 79500, "5", 9.0, "0", 0, "TRUCK", "BED"});  // newer, elsewhere
    addStock("PIPE", "TRUCK", "BED", "5");
    addStock("PIPE", "SHOP", "S1", "8");  // stock without a lot
    addBatch(5);
    const std::uint32_t assembly = addTicket(5, "A", ticketDate);
    const std::uint32_t component = addComponent(filledAssembly(assembly, "KIT", "2"), "PIPE", "3", "6");
    const std::uint32_t pick = addTicket(5, "T", ticketDate);
    primeLine(pick, "Location", "PIPE", "4");
    INTD.LocationFrom = "SHOP";
    INTD.BinFrom = "S1";
    INTD.LocationTo = "TRUCK";
    INTD.BinTo = "T2";
    INTD.Filled = 1;
    const std::uint32_t moved = saveLine();

    post(PostingKind::pickTickets, {5});

    EXPECT_EQ(lineValue(component), "2.1/12.6/TIK");  // MAIN/A1's lot, not TRUCK/BED's newer one
    EXPECT_EQ(lineValue(moved), "2.1/8.4/TIK");       // no lot at SHOP: the item's cost
    // SHOP had no lot: what left it is a lot of nothing used beyond it
    EXPECT_THAT(lotsOf("PIPE"), ElementsAre("100 6 0 - 0", "5 0 0 - 0", "0 4 0 - 0", "4 0 0 - 0"));
    EXPECT_THAT(lotRows("KIT"), ElementsAre("80000 2@6.3 12.6 MAIN/B2 0"));
    EXPECT_THAT(lotRows("PIPE").back(), HasSubstr("4@2.1 8.4 TRUCK/T2"));
}

// New stock rows and lots get record numbers of their own.
TEST_F(Posting, RowsThePostingAddsAreNumbered) {
    addStock("PIPE", "MAIN", "A1", "10");
    const std::uint32_t addition = addTicket(adjustmentBatchID, "", ticketDate);
    for (const char* bin : {"B1", "B2"}) {
        primeLine(addition, "Add", "PIPE", "5");
        INTD.LocationTo = "MAIN";
        INTD.BinTo = bin;
        saveLine();
    }
    post(PostingKind::adjustments);
    std::set<std::uint32_t> stockRows, lots;
    ASSERT_EQ(INItem.setToStart(INItemRecord::KeyItemLocBin), 0);
    while (INItem.next() == 0) stockRows.insert(INI.RecordID.get());
    ASSERT_EQ(INPurch.setToStart(INPurchRecord::KeyItemDate), 0);
    while (INPurch.next() == 0) lots.insert(INPU.RecordID.get());
    EXPECT_EQ(stockRows.size(), 3u);
    EXPECT_EQ(stockRows.count(0), 0u);
    EXPECT_EQ(lots.size(), 2u);
    EXPECT_EQ(lots.count(0), 0u);
}

// The item's own On Hand moves with its places in the same posting; a header whose line is
// still being entered stays unposted.
TEST_F(Posting, TheItemsOwnOnHandMovesWithItsPlacesAndAnEmptyHeaderWaits) {
    addLot({"BOLT", 79100, "14", 5.0});
    addStock("BOLT", "MAIN", "A1", "14");
    addStock("PIPE", "MAIN", "A1", "10");
    for (const char* item : {"BOLT", "PIPE"}) {
        INMaster.clear();
        INM.ItemID = item;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        INM.OnHand = Decimal(std::string_view(item) == "BOLT" ? 14 : 10);
        ASSERT_EQ(INMaster.put(), 0);
    }
    const std::uint32_t removal = addTicket(adjustmentBatchID, "", ticketDate);
    primeLine(removal, "Remove", "BOLT", "8");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    saveLine();
    const std::uint32_t addition = addTicket(adjustmentBatchID, "", ticketDate);
    primeLine(addition, "Add", "PIPE", "5");
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "B2";
    saveLine();
    const std::uint32_t beingEntered = addTicket(adjustmentBatchID, "", ticketDate);

    post(PostingKind::adjustments);

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    auto onHand = [](const char* item) {
        INMaster.clear();
        INM.ItemID = item;
        EXPECT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        return Decimal(INM.OnHand).toString();
    };
    EXPECT_EQ(onHand("BOLT"), "6");
    EXPECT_EQ(onHand("PIPE"), "15");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "6/0");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "B2"), "5/0");
    EXPECT_EQ(ticketState(beingEntered), "open");
}

// A ticket saved before its numbers were checked, with a number its field cannot hold: the
// posting names it and leaves it, with nothing of it kept, and posts the others.
TEST_F(Posting, ATicketWithANumberTooLargeForItsFieldIsNamedAndTheOthersPost) {
    addStock("BOLT", "MAIN", "A1", "99999999999");
    // An addition of `quantity` of `item` at MAIN/`area` worth `unitCost` each, written as
    // older data was, without the checks of a save.
    auto addition = [](std::uint32_t ticket, const char* item, const char* quantity, const char* area,
                       double unitCost) {
        primeLine(ticket, "Add", item, quantity);
        INTD.LocationTo = "MAIN";
        INTD.BinTo = area;
        INTD.UnitCost = unitCost;
        saveLine();
    };
    const std::uint32_t sound = addTicket(adjustmentBatchID, "", ticketDate);
    addition(sound, "NUT", "5", "A1", 2.0);
    const std::uint32_t tooMuchStock = addTicket(adjustmentBatchID, "", ticketDate);
    addition(tooMuchStock, "NUT", "1", "A1", 0);  // its first line alone would post
    addition(tooMuchStock, "BOLT", "5", "A1", 0);
    const std::uint32_t tooLargeValue = addTicket(adjustmentBatchID, "", ticketDate);
    addition(tooLargeValue, "NUT", "90000000000", "A2", 2.0);
    user.answerMessage("were not posted", 1);

    post(PostingKind::adjustments);

    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Tickets Not Posted");
    EXPECT_THAT(user.messages()[0].request.text,
                HasSubstr("Adjustment ticket " + std::to_string(tooMuchStock) +
                          ": The quantity on hand of item BOLT at location MAIN, area A1 would become 100000000004"));
    EXPECT_THAT(user.messages()[0].request.text, HasSubstr("Adjustment ticket " + std::to_string(tooLargeValue) +
                                                           ": The amount of the purchase lot of item NUT"));
    EXPECT_EQ(ticketState(sound), "posted");
    EXPECT_EQ(ticketState(tooMuchStock), "open");
    EXPECT_EQ(ticketState(tooLargeValue), "open");
    EXPECT_EQ(stockAt("NUT", "MAIN", "A1"), "5/0");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "99999999999/0");
    EXPECT_THAT(lotRows("NUT"), ElementsAre("80000 5@2 10 MAIN/A1 0"));
    EXPECT_TRUE(lotRows("BOLT").empty());
}

// Stock moves only at a place a person can see, and a serial-tracked item only as the piece
// its serial number names: a line from or to a blank place, a serial-tracked line without its
// serial number and one whose piece has left stock each leave their ticket unposted, named,
// with nothing taken; so does a pick line whose source area is still to be chosen.
TEST_F(Posting, LinesThatCannotSayWhatLeftFromWhereWaitNamedAndTakeNothing) {
    addItem("HTR");
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    const std::int32_t gone = addSerial("WH-1003");
    addLot({"HTR", 79100, "1", 100.0, "1", gone});  // posted out before
    const std::int32_t here = addSerial("WH-1004");
    addLot({"HTR", 79200, "1", 120.0, "0", here});
    addStock("HTR", "MAIN", "A1", "1");
    addLot({"PIPE", 79100, "10", 2.0});
    addStock("PIPE", "MAIN", "A1", "10");
    struct Case {
        const char* type;
        const char* item;
        const char* location;
        const char* area;
        std::int32_t serial;
        const char* says;
    };
    const Case cases[] = {
        {"Remove", "HTR", "MAIN", "A1", 0, "The line of serial-tracked item HTR has no serial number"},
        {"Remove", "HTR", "MAIN", "A1", gone, "Serial number WH-1003 of item HTR has left stock"},
        {"Remove", "PIPE", "MAIN", "", 0, "Item PIPE cannot be taken from or brought to a blank location or area"},
        {"Add", "PIPE", "", "", 0, "Item PIPE cannot be taken from or brought to a blank location or area"},
    };
    std::vector<std::uint32_t> tickets;
    for (const Case& c : cases) {
        tickets.push_back(addTicket(adjustmentBatchID, "", ticketDate));
        primeLine(tickets.back(), c.type, c.item, "1");
        (std::string(c.type) == "Add" ? INTD.LocationTo : INTD.LocationFrom) = c.location;
        (std::string(c.type) == "Add" ? INTD.BinTo : INTD.BinFrom) = c.area;
        INTD.UnitCost = 2.0;
        INTD.SerialID = c.serial;
        saveLine();
    }
    user.answerMessage("were not posted", 1);

    post(PostingKind::adjustments);

    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Tickets Not Posted");
    for (std::size_t n = 0; n < tickets.size(); ++n) {
        EXPECT_THAT(user.messages()[0].request.text,
                    HasSubstr("Adjustment ticket " + std::to_string(tickets[n]) + ": " + cases[n].says));
        EXPECT_EQ(ticketState(tickets[n]), "open");
    }
    EXPECT_EQ(stockAt("HTR", "MAIN", "A1"), "1/0");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/0");
    EXPECT_EQ(stockAt("PIPE", "MAIN", ""), "none");
    EXPECT_EQ(stockAt("PIPE", "", ""), "none");
    EXPECT_THAT(lotsOf("HTR"), ElementsAre("1 1 0 - 0", "1 0 0 - 0"));
    EXPECT_THAT(lotsOf("PIPE"), ElementsAre("10 0 0 - 0"));

    // A pick line still waiting for its source area waits with its ticket.
    addBatch(5);
    const std::uint32_t pick = addTicket(5, "T", ticketDate);
    INT.TicketNumber = "1001";  // the number the person knows it by
    ASSERT_EQ(INTicket.put(), 0);
    primeLine(pick, "GL Account", "PIPE", "2");
    INTD.LocationFrom = "MAIN";
    INTD.Account = "5000";
    INTD.Filled = 1;
    saveLine();
    user.answerMessage("were not posted", 1);
    post(PostingKind::pickTickets, {5});
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_THAT(user.messages()[1].request.text,
                HasSubstr("Pick ticket 1001: Item PIPE cannot be taken from or brought to"));
    EXPECT_EQ(ticketState(pick), "open");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/0");
    EXPECT_EQ(stockAt("PIPE", "MAIN", ""), "none");
}

// What comes in is the item's last cost, and its average cost weighs what was on hand against
// what came in, for an addition and for a built assembly alike; a cost nobody gave changes
// neither. A component of no quantity moves nothing, from wherever it names.
TEST_F(Posting, AdditionsAndBuiltAssembliesSetTheItemsCosts) {
    addItem("ANCH-12");
    addItem("BOLT", 0, 2.0, "2");
    INM.OnHand = Decimal(10);
    ASSERT_EQ(INMaster.put(), 0);
    addStock("BOLT", "MAIN", "A1", "10");
    addItem("NUT", 0, 1.5, "1.5");
    addItem("KIT");
    addStock("KIT", "MAIN", "B2", "0");
    addBatch(5);
    const auto addition = [](const char* item, const char* quantity, double unitCost) {
        primeLine(addTicket(adjustmentBatchID, "", ticketDate), "Add", item, quantity);
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "A1";
        INTD.UnitCost = unitCost;
        saveLine();
    };
    addition("ANCH-12", "100", 0.30);
    addition("BOLT", "30", 4.0);
    addition("NUT", "5", 0);
    post(PostingKind::adjustments);

    const std::uint32_t ticket = addTicket(5, "A", ticketDate);
    const std::uint32_t header = filledAssembly(ticket, "KIT", "2");
    addComponent(header, "BOLT", "1", "2");
    primeLine(0, "", "NUT", "0");  // from nowhere yet
    INTD.AssemblyID = header;
    saveLine();
    post(PostingKind::pickTickets, {5});

    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(ticketState(ticket), "posted");
    EXPECT_EQ(stockAt("NUT", "", ""), "none");
    const auto costs = [](const char* item) {
        INMaster.clear();
        INM.ItemID = item;
        EXPECT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        return Decimal(INM.LastCost).toString() + " " + Decimal::fromDouble(INM.AverageCost, 4).toString();
    };
    EXPECT_EQ(costs("ANCH-12"), "0.3 0.3");
    EXPECT_EQ(costs("BOLT"), "4 3.5");  // (10 x 2.00 + 30 x 4.00) / 40
    EXPECT_EQ(costs("NUT"), "1.5 1.5");
    EXPECT_EQ(costs("KIT"), "4 4");  // two bolts from the lot at 4.00 make two kits
}

// A component of negative quantity is posted as any removal is: what it takes from its
// source comes back there.
TEST_F(Posting, AComponentOfNegativeQuantityPostsAsARemoval) {
    addItem("BOLT");
    addStock("BOLT", "MAIN", "A1", "10", "-2");  // as the component's save committed it
    addItem("KIT");
    addBatch(5);
    const std::uint32_t ticket = addTicket(5, "A", ticketDate);
    addComponent(filledAssembly(ticket, "KIT", "2"), "BOLT", "-1", "-2");
    post(PostingKind::pickTickets, {5});
    EXPECT_TRUE(user.messages().empty());
    EXPECT_EQ(ticketState(ticket), "posted");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "12/0");
    EXPECT_EQ(stockAt("KIT", "MAIN", "B2"), "2/0");
}

// After any posting the lots at each place add up to the stock there: what comes in makes a
// lot, what leaves takes from the lots (beyond them, a lot used beyond nothing), and what comes
// back (a line of negative quantity) goes back into a lot.
class PostingLotBalance;

struct LotBalanceCase {
    const char* name;
    std::function<void(PostingLotBalance&)> enter;                 // stock, lots and batch 5's tickets
    std::function<void(PostingLotBalance&)> check = [](auto&) {};  // what else the case shows
    const char* message = nullptr;                                 // a message the posting shows, answered OK
};

void PrintTo(const LotBalanceCase& lines, std::ostream* out) { *out << lines.name; }

class PostingLotBalance : public Posting, public ::testing::WithParamInterface<LotBalanceCase> {
public:
    using Posting::addComponent;
    using Posting::filledAssembly;
    using Posting::lotRows;

protected:
    // Each place's stock and the remaining quantity of its lots, by "item location/area".
    static std::map<std::string, std::pair<Decimal, Decimal>> stockBesideLots() {
        std::map<std::string, std::pair<Decimal, Decimal>> places;
        auto at = [](const std::string& item, const std::string& location, const std::string& bin) {
            return item + " " + location + "/" + bin;
        };
        EXPECT_EQ(INItem.set(), 0);
        while (INItem.next() == 0)
            places[at(INI.ItemID.clipped(), INI.LocationID.clipped(), INI.BinID.clipped())].first +=
                Decimal(INI.QuantityOnHand);
        EXPECT_EQ(INPurch.set(), 0);
        while (INPurch.next() == 0)
            places[at(INPU.ItemID.clipped(), INPU.LocationID.clipped(), INPU.BinID.clipped())].second +=
                lotRemaining(INPU);
        return places;
    }
};

TEST_P(PostingLotBalance, TheLotsAtEachPlaceAddUpToItsStock) {
    addBatch(5);
    GetParam().enter(*this);
    if (GetParam().message) user.answerMessage(GetParam().message, 1);
    post(PostingKind::pickTickets, {5});
    const bool picksPosted = GLO.POSTTYPE == PostingKind::posted;
    post(PostingKind::adjustments, {5});
    EXPECT_TRUE(picksPosted || GLO.POSTTYPE == PostingKind::posted);
    for (const auto& [place, figures] : stockBesideLots()) {
        SCOPED_TRACE(place);
        EXPECT_EQ(figures.first.toString(), figures.second.toString());
    }
    GetParam().check(*this);
}

// A removal of `quantity` of `item` from MAIN/A1 on an adjustment ticket of batch 5.
std::uint32_t removalFromMain(const char* item, const char* quantity) {
    primeLine(addTicket(5, "", ticketDate), "Remove", item, quantity);
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    return saveLine();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PostingLotBalance,
    ::testing::Values(LotBalanceCase{"AnAddition",
                                     [](PostingLotBalance&) {
                                         addLot({"BOLT", 79100, "10", 5.0});
                                         addStock("BOLT", "MAIN", "A1", "10");
                                         primeLine(addTicket(5, "", ticketDate), "Add", "BOLT", "5");
                                         INTD.LocationTo = "MAIN";
                                         INTD.BinTo = "A1";
                                         INTD.UnitCost = 7;
                                         saveLine();
                                     }},
                      LotBalanceCase{"ARemovalTheLotsCover",
                                     [](PostingLotBalance&) {
                                         addLot({"BOLT", 79100, "4", 5.0});
                                         addLot({"BOLT", 79200, "10", 6.0});
                                         addStock("BOLT", "MAIN", "A1", "14");
                                         removalFromMain("BOLT", "8");
                                     }},
                      LotBalanceCase{"ARemovalBeyondTheLots",
                                     [](PostingLotBalance&) {
                                         addItem("BOLT", 5.0);
                                         addLot({"BOLT", 79100, "10", 5.0});
                                         addStock("BOLT", "MAIN", "A1", "10");
                                         removalFromMain("BOLT", "13");
                                     },
                                     [](PostingLotBalance&) {
                                         EXPECT_THAT(lotsOf("BOLT"), ElementsAre("10 10 0 - 0", "0 3 0 - 0"));
                                     },
                                     "below zero"},
                      LotBalanceCase{"ARemovalOfNegativeQuantityWhereNoLotLies",
                                     [](PostingLotBalance&) {
                                         addItem("BOLT", 5.0);
                                         addStock("BOLT", "MAIN", "A1", "0");
                                         removalFromMain("BOLT", "-2");
                                     },
                                     [](PostingLotBalance&) { EXPECT_THAT(lotsOf("BOLT"), ElementsAre("2 0 0 - 0")); }},
                      LotBalanceCase{"ANegativeComponent",
                                     [](PostingLotBalance& test) {
                                         setCostingMethod('F');
                                         addLot({"PVC", 79100, "10", 2.10});
                                         addStock("PVC", "MAIN", "A1", "10", "4");
                                         addLot({"GLUE", 79100, "24", 0.50});
                                         addStock("GLUE", "MAIN", "A1", "24", "-2");
                                         addItem("KIT");
                                         const std::uint32_t kits =
                                             test.filledAssembly(addTicket(5, "A", ticketDate), "KIT", "2");
                                         test.addComponent(kits, "PVC", "2", "4");
                                         test.addComponent(kits, "GLUE", "-1", "-2");
                                     },
                                     [](PostingLotBalance& test) {
                                         EXPECT_EQ(stockAt("GLUE", "MAIN", "A1"), "26/0");
                                         EXPECT_THAT(lotsOf("GLUE"), ElementsAre("24 -2 0 - 0"));
                                         // 4 pipes at 2.10 less the 2 glues given back at 0.50, for 2 kits
                                         EXPECT_THAT(test.lotRows("KIT"), ElementsAre("80000 2@3.7 7.4 MAIN/B2 0"));
                                     }},
                      LotBalanceCase{"ASerialLineAndAMoveToALocation",
                                     [](PostingLotBalance&) {
                                         const std::int32_t serial = addSerial("SN-1");
                                         addLot({"SAW", 79100, "1", 80.0, "0", serial});
                                         addLot({"SAW", 79200, "1", 90.0});
                                         addStock("SAW", "MAIN", "A1", "2", "1");
                                         addLot({"PIPE", 79100, "10", 2.0});
                                         addStock("PIPE", "MAIN", "A1", "10", "3");
                                         const std::uint32_t pick = addTicket(5, "T", ticketDate);
                                         primeLine(pick, "Job", "SAW", "1");
                                         INTD.LocationFrom = "MAIN";
                                         INTD.BinFrom = "A1";
                                         INTD.SerialID = serial;
                                         INTD.Filled = 1;
                                         setLotHold("SAW", serial, "T", saveLine());
                                         primeLine(pick, "Location", "PIPE", "3");
                                         INTD.LocationFrom = "MAIN";
                                         INTD.BinFrom = "A1";
                                         INTD.LocationTo = "TRUCK";
                                         INTD.BinTo = "T1";
                                         INTD.Filled = 1;
                                         saveLine();
                                     }}),
    [](const ::testing::TestParamInfo<LotBalanceCase>& info) { return std::string(info.param.name); });

TEST_F(Posting, TwoSessionsPostingAtOncePostEachTicketOnce) {
    addLot({"BOLT", 79100, "100", 5.0});
    addStock("BOLT", "MAIN", "A1", "100");
    for (int i = 0; i < 20; ++i) {
        primeLine(addTicket(adjustmentBatchID, "", ticketDate), "Remove", "BOLT", "2");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        saveLine();
    }
    setClock(nullptr);  // each session waits for the other in real time
    std::atomic<int> posted = 0;
    auto session = [&] {
        folder.useOnThisThread();
        ScriptedUser own(user.clock());
        GLO.USERID = "ADM";
        GLO.POSTTYPE = PostingKind::adjustments;
        POSTINGCONTROL();
        if (GLO.POSTTYPE == PostingKind::posted) ++posted;
        closeSessionConnections();
    };
    std::thread first(session), second(session);
    first.join();
    second.join();
    setClock(&user.clock());
    EXPECT_EQ(posted, 1);  // the second finds nothing left to post, and leaves POSTTYPE as it was
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "60/0");
    EXPECT_THAT(lotsOf("BOLT"), ElementsAre("100 40 0 - 0"));
}

TEST_F(Posting, AnotherPostingTypeIsLeftAloneAndTheCallIsRecorded) {
    addLot({"BOLT", 79100, "4", 5.0});
    const std::uint32_t ticket = addTicket(adjustmentBatchID, "", ticketDate);
    primeLine(ticket, "Remove", "BOLT", "1");
    saveLine();
    post(12, {3, 7});
    EXPECT_EQ(GLO.POSTTYPE, 12);
    EXPECT_EQ(ticketState(ticket), "open");
    ASSERT_EQ(suite::callLog().size(), 1u);
    EXPECT_EQ(suite::callLog()[0].entry, "KRVMISC:POSTINGCONTROL");
    EXPECT_EQ(suite::callLog()[0].argument, "POSTTYPE 12, TAGQUE 3 7");
}

}  // namespace
}  // namespace krv::test
