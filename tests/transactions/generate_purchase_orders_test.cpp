/*
 * Tests generating purchase orders from a pick ticket. The ticket's lines give each item's need,
 * and the needs of one item are summed. Each item goes to the vendor of its priority-1 vendor
 * line, each vendor gets one order with lines in purchase units, and each item's OnOrder grows by
 * the item quantity ordered. The fixture opens the files the pick ticket form holds, fixes the
 * clock's date, and adds vendors 10 and 20 and a Pick ticket. Tests add items, price lines and
 * ticket lines, script the answers to the messages, run the generation, then read the orders,
 * OnOrder and the Systems counter. Failure cases break a table with SQL and check that nothing
 * stays written.
 */
#include "transactions/tickets/generate_purchase_orders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/files_in_use.h"
#include "records/bundle_queues.h"
#include "records/file_managers.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/support/raw_sql.h"
#include "transactions/tickets/purchase_needs.h"
#include "transactions/tickets/purchase_order_writes.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

class GeneratePurchaseOrders : public TransactionsTest {
protected:
    // The day number the clock is set to. It is expected back as the entry date and date of each
    // order.
    static constexpr long today = 82000;

    GeneratePurchaseOrders() {
        // Opens the files the pick ticket form holds while it runs the generation, so the run sees
        // them already open as in the form.
        EXPECT_EQ(formFiles.open(), 0);
        user.clock().setDate(today);
        addVendor(10, "Ace Supply");
        addVendor(20, "Bolt Brothers");
        ticket = addTicket(1, "Pick");
    }

    // An item sold in `unit`, kept at MAIN/A1, with `onOrder` already on order.
    static void addStockItem(const char* id, const char* description, const char* unit = "EA", char type = 'N',
                             const char* onOrder = "0") {
        // Bundles pass 'B' as the type, and the other tests use the default 'N'.
        addTypedItem(id, description, type, "0", unit);
        INM.Location = "MAIN";
        INM.Bin = "A1";
        // Read from text, so that a test can start from a known amount, such as 1 in the
        // purchase-unit test.
        INM.OnOrder = Decimal::fromText(onOrder);
        ASSERT_EQ(INMaster.put(), 0);
    }
    // The item's line for `vendor` at priority 1, catalog "C-" + the item.
    static void addPriceLine(const char* item, unsigned vendor, const char* price, const char* purchaseUnit = "EA",
                             double factor = 1) {
        // The catalog "C-" plus the item gives "C-PIPE", which the first test checks on the order
        // line.
        addVendorLine(item, vendor, 1, price, (std::string("C-") + item).c_str(), purchaseUnit, factor);
    }
    // Numbering from 500; a bolt from vendor 20 and a pipe from vendor 10 on the ticket.
    void numberedTicketForTwoVendors() {
        // Vendor 10 (the pipe) takes 500 and vendor 20 (the bolt) takes 501, as
        // EachOrderTakesTheNextNumber shows.
        setOrderNumbering(500);
        addStockItem("BOLT", "Hex bolt");
        addStockItem("PIPE", "Copper pipe");
        addPriceLine("BOLT", 20, "1");
        addPriceLine("PIPE", 10, "1");
        addTicketLine("BOLT", "1");
        addTicketLine("PIPE", "1");
    }
    void addTicketLine(const char* item, const char* quantity) {
        // Goes through the line-saving path, so each ticket line is saved as the form would save
        // it.
        primeLine(ticket, "Pick", item, quantity);
        saveLine();
    }
    // Edits the first Systems row if there is one, and adds one otherwise, so this works on an
    // empty Systems file. Tests that never call this get orders with a blank number, which
    // orders() shows as a leading space, as in " 10 7/7".
    static void setOrderNumbering(int next) {
        Systems.clear();
        ASSERT_EQ(Systems.set(), 0);
        const bool found = Systems.next() == 0;
        SYS.AutoPONumber = 1;
        SYS.NextPONumber = next;
        ASSERT_EQ(found ? Systems.put() : Systems.add(), 0);
    }
    // The counter held on the first Systems row, the number the next order would take.
    static long nextOrderNumber() {
        Systems.clear();
        EXPECT_EQ(Systems.set(), 0);
        EXPECT_EQ(Systems.next(), 0);
        return SYS.NextPONumber;
    }
    static std::string onOrder(const char* item) {
        INMaster.clear();
        INM.ItemID = item;
        EXPECT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        return Decimal(INM.OnOrder).toString();
    }
    // Each order as "number vendor total/open", then its lines as "item ordered unit x
    // price = extended (need)".
    static std::vector<std::string> orders() {
        std::vector<std::string> shown;
        POMaster.clear();
        if (POMaster.set(POMasterRecord::KeyPOID) != 0) return shown;
        while (POMaster.next() == 0) {
            shown.push_back(POM.PONumber.clipped() + " " + std::to_string(POM.VendorID.get()) + " " +
                            Decimal(POM.Total).toString() + "/" + Decimal(POM.OpenTotal).toString());
            PODetail.clear();
            if (PODetail.set() != 0) continue;
            while (PODetail.next() == 0)
                if (POD.POID == static_cast<std::int32_t>(POM.POID.get()))
                    shown.push_back("  " + POD.ItemID.clipped() + " " + Decimal(POD.OrderQuantity).toString() + " " +
                                    POD.PurchaseUnit.clipped() + " x " + Decimal::fromDouble(POD.UnitPrice).toString() +
                                    " = " + Decimal(POD.ExtendedPrice).toString() + " (" +
                                    Decimal(POD.ItemQuantity).toString() + ")");
        }
        return shown;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (const ShownMessage& message : user.messages()) shown.push_back(message.request.title);
        return shown;
    }
    void generate() {
        // expectDone then checks that every scripted answer was used.
        generatePurchaseOrders();
        user.expectDone();
    }

    // What the pick ticket form holds open while it runs the generation.
    FilesInUse formFiles{&AccessINTkDet,  &AccessINMaster, &AccessINMasterAlias, &AccessINAsmbly, &AccessINVendor,
                         &AccessAPVendor, &AccessPOMaster, &AccessPODetail,      &AccessSystems,  &AccessUserFile};
    std::uint32_t ticket = 0;
};

TEST_F(GeneratePurchaseOrders, OneOrderPerVendorWithTheNeedsOfAnItemSummedOnOneLine) {
    addStockItem("BOLT", "Hex bolt");
    addStockItem("PIPE", "Copper pipe", "FT");
    // The bolt's needs of 4 and 6 are summed into one line of 10 from vendor 20 at 0.25, which is
    // 2.5. Vendor 10's cheaper price at priority 2 is passed over.
    addPriceLine("BOLT", 20, "0.25");
    addVendorLine("BOLT", 10, 2, "0.20");  // a lower priority: not this vendor
    addPriceLine("PIPE", 10, "3.5", "FT");
    addTicketLine("BOLT", "4");
    addTicketLine("PIPE", "2");
    addTicketLine("BOLT", "6");
    // OrderedBy is filled from this user's first and last names, "Ann Lee".
    keepUser("ADM", [] {
        USR.FirstName = "Ann";
        USR.LastName = "Lee";
    });

    user.answerMessage("can be created for 2 Vendors", 1).answerMessage("The purchase orders have been created", 1);
    generate();

    // The title is plural here, and "Create Purchase Order?" with a single vendor.
    EXPECT_EQ(user.messages()[0].request.title, "Create Purchase Orders?");
    EXPECT_EQ(user.messages()[1].request.text,
              "The purchase orders have been created and can be viewed |and edited using the Purchase Orders menu "
              "option.");
    EXPECT_EQ(orders(), (std::vector<std::string>{" 10 7/7", "  PIPE 2 FT x 3.5 = 7 (2)", " 20 2.5/2.5",
                                                  "  BOLT 10 EA x 0.25 = 2.5 (10)"}));
    EXPECT_EQ(onOrder("BOLT"), "10");
    EXPECT_EQ(onOrder("PIPE"), "2");

    // What the purchasing side reads of an order and its line.
    POMaster.clear();
    ASSERT_EQ(POMaster.set(), 0);
    ASSERT_EQ(POMaster.next(), 0);
    EXPECT_EQ(POM.OrderedBy.clipped(), "Ann Lee");
    EXPECT_EQ(POM.EntryDate.get(), today);
    EXPECT_EQ(POM.PODate.get(), today);
    EXPECT_EQ(POM.StatusCode.clipped(), "1");
    EXPECT_EQ(POM.StatusFlag, 1);
    PODetail.clear();
    ASSERT_EQ(PODetail.set(), 0);
    ASSERT_EQ(PODetail.next(), 0);
    EXPECT_EQ(POD.Description.clipped(), "Copper pipe");
    EXPECT_EQ(POD.Catalog.clipped(), "C-PIPE");
    EXPECT_EQ(POD.LocationID.clipped() + "/" + POD.BinID.clipped(), "MAIN/A1");
    EXPECT_EQ(POD.DetailType.clipped(), "Inventory");
    EXPECT_EQ(POD.InventoryFlag, 1);
    EXPECT_EQ(Decimal(POD.OpenAmount).toString(), "7");
    EXPECT_EQ(Decimal(POD.ReceivedQuantity).toString(), "0");
}

TEST_F(GeneratePurchaseOrders, AnsweringNoWritesNothing) {
    addStockItem("BOLT", "Hex bolt");
    addPriceLine("BOLT", 20, "0.25");
    addTicketLine("BOLT", "4");
    setOrderNumbering(500);

    // Button 2 declines: no order, no change to OnOrder, and the counter stays at 500.
    user.answerMessage("can be created for 1 Vendor", 2);
    generate();

    EXPECT_EQ(titles(), (std::vector<std::string>{"Create Purchase Order?"}));
    EXPECT_EQ(POMaster.records() + PODetail.records(), 0);
    EXPECT_EQ(onOrder("BOLT"), "0");
    EXPECT_EQ(nextOrderNumber(), 500);
}

TEST_F(GeneratePurchaseOrders, ABundleOrdersItsMembersInTheProductOfTheQuantities) {
    addStockItem("KIT", "Fixing kit", "EA", 'B');
    addStockItem("ANCHOR", "Anchor");
    addStockItem("GLUE", "Glue", "L");
    // The kit's own price line is never used. Its two kits order 2 × 3 = 6 anchors from vendor 10
    // and 2 × 0.5 = 1 L of glue from vendor 20.
    addPriceLine("KIT", 10, "99");  // a bundle is never bought as itself
    addPriceLine("ANCHOR", 10, "1");
    addPriceLine("GLUE", 20, "8", "L");
    addComponent("KIT", "GLUE", 0.5);
    addComponent("KIT", "ANCHOR", 3);
    addTicketLine("KIT", "2");

    user.answerMessage("for 2 Vendors", 1).answerMessage("have been created", 1);
    generate();

    EXPECT_EQ(orders(),
              (std::vector<std::string>{" 10 6/6", "  ANCHOR 6 EA x 1 = 6 (6)", " 20 8/8", "  GLUE 1 L x 8 = 8 (1)"}));
    EXPECT_EQ(onOrder("ANCHOR"), "6");
    EXPECT_EQ(onOrder("GLUE"), "1");
    // The component cache holds every component row, by parent and member.
    auto bundles = lockBundleQueues();
    ASSERT_EQ(bundles->AQ.records(), 2u);
    EXPECT_EQ(bundles->AQ.rows()[0].AQMEMBERITEMID.clipped(), "ANCHOR");
    EXPECT_EQ(bundles->AQ.rows()[1].AQMEMBERITEMID.clipped(), "GLUE");
}

// The screw under B4 is ordered 1 × 1 × 1 × 2 × 5 = 10. B5, at the fifth level, adds neither
// itself nor DEEP, even though both have price lines.
TEST_F(GeneratePurchaseOrders, ABundleAtTheFifthLevelAddsNothing) {
    // TOP > B1 > B2 > B3 > B4 > {B5 (a bundle at the fifth level) > DEEP, SCREW}
    for (const char* bundle : {"TOP", "B1", "B2", "B3", "B4", "B5"}) addStockItem(bundle, bundle, "EA", 'B');
    addStockItem("SCREW", "Screw");
    addStockItem("DEEP", "Deep member");
    for (const char* item : {"B5", "SCREW", "DEEP"}) addPriceLine(item, 10, "1");
    addComponent("TOP", "B1", 1);
    addComponent("B1", "B2", 1);
    addComponent("B2", "B3", 1);
    addComponent("B3", "B4", 2);
    addComponent("B4", "B5", 1);
    addComponent("B4", "SCREW", 5);
    addComponent("B5", "DEEP", 1);
    addTicketLine("TOP", "1");

    user.answerMessage("for 1 Vendor", 1).answerMessage("A purchase order has been created", 1);
    generate();

    EXPECT_EQ(orders(), (std::vector<std::string>{" 10 10/10", "  SCREW 10 EA x 1 = 10 (10)"}));
    EXPECT_EQ(user.messages().back().request.text,
              "A purchase order has been created and can be viewed |and edited using the Purchase Orders menu "
              "option.");
}

TEST_F(GeneratePurchaseOrders, ATicketWithoutAVendorToBuyFromCreatesNothing) {
    // Three ways to have no vendor: vendor 0 only, no vendor lines, and a vendor not on file. With
    // all three the run says no order can be made.
    addStockItem("FREE", "Vendor 0 only");
    addStockItem("LOOSE", "No vendor lines");
    addStockItem("LOST", "Vendor not on file");
    addPriceLine("FREE", 0, "1");
    addPriceLine("LOST", 77, "1");
    for (const char* item : {"FREE", "LOOSE", "LOST"}) addTicketLine(item, "1");

    user.answerMessage("No purchase orders can be created.", 1);
    generate();

    EXPECT_EQ(titles(), (std::vector<std::string>{"Process Complete"}));
    EXPECT_EQ(user.messages().back().request.text, "No purchase orders can be created.");
    EXPECT_EQ(POMaster.records(), 0);
}

// A vendor line or vendor that cannot be read is never taken for "no vendor to buy from": the
// person is told which file failed and nothing is ordered.
struct FailedVendorRead {
    // SQL that makes reads of one vendor file fail.
    const char* breaking;
    // Text expected in the message that names the failed file.
    const char* told;
};

class GeneratePurchaseOrdersFailedRead : public GeneratePurchaseOrders,
                                         public ::testing::WithParamInterface<FailedVendorRead> {};

// A dropped column makes the vendor reads fail. The run shows a retrieval error, not "No purchase
// orders can be created.", and writes no order.
TEST_P(GeneratePurchaseOrdersFailedRead, CreatesNothingAndSaysWhy) {
    addStockItem("BOLT", "Hex bolt");
    addPriceLine("BOLT", 20, "0.25");
    addTicketLine("BOLT", "4");
    runSql(folder, GetParam().breaking);

    user.answerMessage(GetParam().told, 1);
    generate();

    EXPECT_EQ(titles(), (std::vector<std::string>{"Record Retrieval Error"}));
    EXPECT_EQ(POMaster.records(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    VendorFiles, GeneratePurchaseOrdersFailedRead,
    ::testing::Values(FailedVendorRead{"ALTER TABLE INVendor DROP COLUMN Catalog", "from the INVendor file"},
                      FailedVendorRead{"ALTER TABLE APVendor DROP COLUMN VendorName", "from the APVendor file"}));

// Need divided by the factor, rounded up to whole purchase units. BOXED: 30 / 12 = 2.5, so 3
// boxes, or 36 each, at 6 = 18, and OnOrder goes from 1 to 37. HALF: 3 / 0.5 = 6. The order total
// is 18 + 12 + 36 + 42 + 42 = 150.
TEST_F(GeneratePurchaseOrders, OrdersInPurchaseUnitsAndRaisesOnOrderByWhatWasOrderedInItemUnits) {
    struct Case {
        const char* item;
        const char* purchaseUnit;
        double factor;
        const char* need;
        const char* line;  // as orders() shows it
        const char* onOrder;  // from 1 before
    } cases[] = {
        {"BOXED", "BOX", 12, "30", "  BOXED 3 BOX x 6 = 18 (36)", "37"},  // 2 boxes and 6 over: 3, of 12 each
        {"EVEN", "BOX", 12, "24", "  EVEN 2 BOX x 6 = 12 (24)", "25"},
        {"HALF", "HALF", 0.5, "3", "  HALF 6 HALF x 6 = 36 (3)", "4"},
        {"ALIKE", "EA", 12, "7", "  ALIKE 7 EA x 6 = 42 (7)", "8"},  // the same unit: no conversion
        {"PAIR", "PR", 1, "7", "  PAIR 7 PR x 6 = 42 (7)", "8"},     // a factor of 1 between units
    };
    for (const Case& c : cases) {
        addStockItem(c.item, c.item, "EA", 'N', "1");
        addPriceLine(c.item, 10, "6", c.purchaseUnit, c.factor);
        addTicketLine(c.item, c.need);
    }

    user.answerMessage("for 1 Vendor", 1).answerMessage("A purchase order has been created", 1);
    generate();

    const std::vector<std::string> shown = orders();
    ASSERT_EQ(shown.size(), std::size(cases) + 1);
    EXPECT_EQ(shown[0], " 10 150/150");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(shown[i + 1], cases[i].line);
        EXPECT_EQ(onOrder(cases[i].item), cases[i].onOrder) << cases[i].item;
    }
}

TEST_F(GeneratePurchaseOrders, EachOrderTakesTheNextNumber) {
    numberedTicketForTwoVendors();

    user.answerMessage("for 2 Vendors", 1).answerMessage("have been created", 1);
    generate();

    EXPECT_EQ(orders(), (std::vector<std::string>{"500 10 1/1", "  PIPE 1 EA x 1 = 1 (1)", "501 20 1/1",
                                                  "  BOLT 1 EA x 1 = 1 (1)"}));
    EXPECT_EQ(nextOrderNumber(), 502);
}

// The counter moves above orders on file, whoever numbered them. A second generation of the
// ticket asks the same question as the first (nothing marks a ticket as ordered), and an item
// no vendor sells is left out without a word.
TEST_F(GeneratePurchaseOrders, NumbersNeverRepeatAndASecondRunAsksTheSameQuestion) {
    // Order 501 is already on file, so this run numbers its orders 502 and 503, not 500 and 501,
    // and the counter ends at 504.
    numberedTicketForTwoVendors();
    addStockItem("LOOSE", "No vendor lines");
    addTicketLine("LOOSE", "20");
    POMaster.clear();
    POM.PONumber = "501";  // entered by the purchasing side
    ASSERT_EQ(POMaster.add(), 0);

    // The second run is answered No (button 2) to the same question.
    user.answerMessage("for 2 Vendors", 1).answerMessage("have been created", 1).answerMessage("for 2 Vendors", 2);
    generatePurchaseOrders();
    generatePurchaseOrders();
    user.expectDone();

    // "501 0 0/0" is the order the purchasing side entered: vendor 0 with no lines.
    EXPECT_EQ(orders(), (std::vector<std::string>{"501 0 0/0", "502 10 1/1", "  PIPE 1 EA x 1 = 1 (1)", "503 20 1/1",
                                                  "  BOLT 1 EA x 1 = 1 (1)"}));
    EXPECT_EQ(nextOrderNumber(), 504);
    ASSERT_EQ(user.messages().size(), 3u);
    const std::string question =
        "The system has determined that Purchase Orders|can be created for 2 Vendors. Would you like|to create "
        "those purchase orders at this time?";
    EXPECT_EQ(user.messages()[0].request.text, question);
    EXPECT_EQ(user.messages()[1].request.text,
              "The purchase orders have been created and can be viewed |and edited using the Purchase Orders menu "
              "option.");
    EXPECT_EQ(user.messages()[2].request.text, question);
    EXPECT_EQ(onOrder("BOLT"), "1");  // answered No: nothing ordered twice
}

TEST_F(GeneratePurchaseOrders, AFailedLineTakesBackTheWholeRun) {
    numberedTicketForTwoVendors();
    // The pipe's order (the first vendor's) is written before the bolt's line fails.
    runSql(folder,
           "CREATE TRIGGER refuse BEFORE INSERT ON PODetail WHEN "
           "trim(NEW.ItemID) = 'BOLT' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    user.answerMessage("for 2 Vendors", 1).answerMessage(" Inserting PODetail (BOLT)|No purchase order", 1);
    generate();

    // The counter and both OnOrder figures come back to where they started, so the failed run
    // leaves no trace.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Create Purchase Orders?", "Purchase Orders Not Created"}));
    EXPECT_EQ(POMaster.records() + PODetail.records(), 0);
    EXPECT_EQ(onOrder("BOLT"), "0");
    EXPECT_EQ(onOrder("PIPE"), "0");
    EXPECT_EQ(nextOrderNumber(), 500);
}

// GONE has a price line but no item record. Its line is written with a blank description and
// location, at 3 × 2 = 6, and the order total is 7.
TEST_F(GeneratePurchaseOrders, AnItemNoLongerOnFileIsOrderedWithABlankDescription) {
    addStockItem("BOLT", "Hex bolt");
    addPriceLine("BOLT", 10, "1");
    addPriceLine("GONE", 10, "2");
    addTicketLine("BOLT", "1");
    addTicketLine("GONE", "3");

    user.answerMessage("for 1 Vendor", 1).answerMessage("A purchase order has been created", 1);
    generate();

    EXPECT_EQ(orders(), (std::vector<std::string>{" 10 7/7", "  BOLT 1 EA x 1 = 1 (1)", "  GONE 3 EA x 2 = 6 (3)"}));
    PODetail.clear();
    ASSERT_EQ(PODetail.set(), 0);
    ASSERT_EQ(PODetail.next(), 0);
    // The second detail row is GONE's. Lines follow the order of the ticket lines.
    ASSERT_EQ(PODetail.next(), 0);
    EXPECT_EQ(POD.ItemID.clipped(), "GONE");
    EXPECT_TRUE(POD.Description.blank());
    EXPECT_TRUE(POD.LocationID.blank());
    EXPECT_EQ(onOrder("BOLT"), "1");
}

// An item that can no longer be read when its line is written is no item "not on file": the
// run writes nothing, neither a line without description and place nor an order without it.
TEST_F(GeneratePurchaseOrders, AnItemThatCannotBeReadAsItsLineIsWrittenTakesBackTheRun) {
    numberedTicketForTwoVendors();
    // The needs are gathered while the file still reads well, so the failure can only come when
    // the orders are written.
    const PurchaseNeeds needs = ticketPurchaseNeeds(ticket);
    ASSERT_FALSE(needs.read.failed());
    ASSERT_EQ(needs.rows.size(), 2u);
    // For the bolt, LastCost becomes the absolute value of the smallest 64-bit integer, which
    // SQLite refuses with "integer overflow". Reading the bolt's item therefore fails.
    runSql(folder,
           "ALTER TABLE INMaster RENAME COLUMN LastCost TO LastCostKept; ALTER TABLE INMaster ADD COLUMN "
           "LastCost GENERATED ALWAYS AS (CASE WHEN trim(ItemID) = 'BOLT' THEN abs(-9223372036854775807 - 1) "
           "ELSE LastCostKept END)");

    const OrdersWritten written = writePurchaseOrders(needs.rows);

    // The failure names INMaster, no order is counted or written, and the counter stays at 500.
    ASSERT_TRUE(written.read.failed());
    EXPECT_EQ(written.read.failure().fileName, "INMaster");
    EXPECT_EQ(written.read.failure().driverMessage, "integer overflow");
    EXPECT_EQ(written.orders, 0);
    EXPECT_EQ(POMaster.records() + PODetail.records(), 0);
    EXPECT_EQ(nextOrderNumber(), 500);
}

TEST_F(GeneratePurchaseOrders, TwoUsersGeneratingAtOnceGetDifferentNumbers) {
    setOrderNumbering(500);
    addStockItem("BOLT", "Hex bolt");
    addPriceLine("BOLT", 10, "1");
    addTicketLine("BOLT", "1");
    // Each session generates for the same ticket with its own scripted user. The two orders must
    // take different numbers, 500 and 501, and both add to the bolt's OnOrder, which ends at 2.
    runTwoSessions([&](int, ScriptedUser& own) {
        GLO.USERID = "ADM";
        INT.TicketID = ticket;
        own.answerMessage("for 1 Vendor", 1).answerMessage("A purchase order has been created", 1);
        generatePurchaseOrders();
        own.expectDone();
    });
    std::set<std::string> numbers;
    POMaster.clear();
    ASSERT_EQ(POMaster.set(), 0);
    while (POMaster.next() == 0) numbers.insert(POM.PONumber.clipped());
    EXPECT_EQ(numbers, (std::set<std::string>{"500", "501"}));
    EXPECT_EQ(nextOrderNumber(), 502);
    EXPECT_EQ(onOrder("BOLT"), "2");
}

}  // namespace
}  // namespace krv::test
