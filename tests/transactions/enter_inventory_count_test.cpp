/*
 * Tests the physical count window from start to finish: a scripted user types counts and answers
 * the messages, then the window runs, and the test compares the adjustment lines written to
 * INTkDet and the titles of the messages shown. The fixture sets the costing method to 'S' and
 * gives two items 10 each at MAIN/A1, the bolt at a cost of 0.75 and the pipe at 0. A count under
 * 10 becomes a "Remove" line and a count over 10 an "Add" line, and the pipe's zero cost brings up
 * the cost prompt. Every script is set before ::EnterInventoryCount() runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "records/ticket_lines.h"
#include "transactions/counts/enter_inventory_count.h"
#include "tests/support/raw_sql.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

class EnterInventoryCount : public TransactionsTest {
protected:
    EnterInventoryCount() {
        setCostingMethod('S');
        addCountedItem("BOLT", "Bolt", 0.75);
        addStock("BOLT", "MAIN", "A1", "10");
        addCountedItem("PIPE", "Copper pipe", 0);
        addStock("PIPE", "MAIN", "A1", "10");
    }
    // Writes the item through addItem and then fills in its description and GL account 1200. An
    // ASSERT failure here returns only from this helper, so the constructor goes on to the next
    // item.
    static void addCountedItem(const char* id, const char* description, double standardCost) {
        addItem(id, standardCost);
        INM.Description = description;
        INM.GLAccount = "1200";
        ASSERT_EQ(INMaster.put(), 0);
    }
    // Each adjustment as "type quantity cost value".
    static std::vector<std::string> adjustments() {
        std::vector<std::string> lines;
        // EXPECT and not ASSERT, because gtest's ASSERT needs a void function and this one returns
        // the lines.
        EXPECT_EQ(openFiles({&INTkDet}), 0);   // the window closed the files it used
        INTkDet.clear();
        // Reads in detail-ID order, which is the order the window wrote the lines. If the key
        // cannot be set, the result is no lines.
        if (INTkDet.set(INTkDetRecord::KeyDetailID) != 0) return lines;
        // UnitCost is a double, so it goes through fromDouble. The other fields give text such as
        // "Add 2 2.5 5" for 2 added at 2.5.
        while (INTkDet.next() == 0)
            lines.push_back(INTD.Type.clipped() + " " + Decimal(INTD.Quantity).toString() + " " +
                            Decimal::fromDouble(INTD.UnitCost).toString() + " " + Decimal(INTD.NetSalesPrice).toString());
        return lines;
    }
    // The titles of the messages, in the order they were shown, including messages the test
    // answered.
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (const ShownMessage& m : user.messages()) shown.push_back(m.request.title);
        return shown;
    }
};

// Enter moves on to the next row, so the second count goes to the pipe. Bolt 7 of 10 gives Remove
// 3, and pipe 12 of 10 gives Add 2 at the typed 2.5, which is 5.
TEST_F(EnterInventoryCount, CountsTypedRowByRowBecomeAdjustments) {
    // Bolt: 7 counted against 10. Pipe: 12 against 10, its missing cost asked for and typed.
    user.in("EnterInventoryCount").type("?LOC:QUANTITYEDIT", "7").press(ui::key::enter)
        .type("?LOC:QUANTITYEDIT", "12").press(ui::key::enter);
    // This window appears only because the pipe's cost on file is 0.
    user.in("EditUnitCost").type("?QUNITCOST", "2.5").click("?OK");
    user.in("EnterInventoryCount").click("?OK");
    // The second button goes on with creation, as the written lines show.
    user.answerMessage("Proceed with Creation of Adjustments?", 2).answerMessage("ready for proof listing", 1);
    ::EnterInventoryCount();
    user.expectDone();
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"Remove 3 0 0", "Add 2 2.5 5"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirm Adjustment Creation", "Process Complete"}));
}

TEST_F(EnterInventoryCount, NothingIsCreatedWithoutCountsOrWhileCostsAreToBeEntered) {
    // OK with no counts entered is refused with "Unable to Create Adjustments".
    user.in("EnterInventoryCount").click("?OK");
    user.answerMessage("cannot be created until physical", 1);
    // Pipe counted 12 without the cost prompt: marked, and OK asks for the cost first.
    user.in("EnterInventoryCount").click("?PROMPTFORCOST").clickRow("?LIST", 2).type("?LOC:QUANTITYEDIT", "12")
        .press(ui::key::enter).click("?OK");
    // Button 1 declines, and the count window waits again without the cost window.
    user.answerMessage("Would you like to enter that unit cost now?", 1);
    // Out of range: refused, nothing changed.
    user.in("EnterInventoryCount").type("?LOC:QUANTITYEDIT", "-1").press(ui::key::enter);
    user.answerMessage("The count must be from 0 to 9999999.9999.", 1);
    // Closing asks before the counts are lost; No keeps the window, Yes closes it.
    user.in("EnterInventoryCount").click("?CANCEL");
    user.answerMessage("these entries will be lost", 1);
    user.in("EnterInventoryCount").click("?CANCEL");
    user.answerMessage("these entries will be lost", 2);
    ::EnterInventoryCount();
    user.expectDone();
    // Nothing is written, because the last close dropped the pipe's count.
    EXPECT_TRUE(adjustments().empty());
    EXPECT_EQ(titles(), (std::vector<std::string>{"Unable to Create Adjustments", "Enter Unit Cost", "Out of Range",
                                                  "Confirm Losing Entries", "Confirm Losing Entries"}));
}

// After the refused "abc" the selection stays on the bolt, so 12 is the bolt's count: Add 2 at its
// cost of 0.75, which is 1.5.
TEST_F(EnterInventoryCount, ACountThatIsNoNumberIsRefusedAsTypedAndTheRowStays) {
    user.in("EnterInventoryCount")
        .type("?LOC:QUANTITYEDIT", "abc")
        .press(ui::key::enter)
        .answerMessage("abc is not a number Physical Count can hold.", 1)
        .type("?LOC:QUANTITYEDIT", "12")
        .press(ui::key::enter)  // still Bolt's row: no cost to ask
        .click("?OK");
    user.answerMessage("Proceed with Creation of Adjustments?", 2).answerMessage("ready for proof listing", 1);
    ::EnterInventoryCount();
    user.expectDone();
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"Add 2 0.75 1.5"}));
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Value Out of Range", "Confirm Adjustment Creation", "Process Complete"}));
}

TEST_F(EnterInventoryCount, ChangeEditsOneRowAndARowThatFailsIsReportedAndKept) {
    // Any insert of a PIPE line into INTkDet fails, so only the pipe's line can fail when the
    // adjustments are written.
    runSql(folder, "CREATE TRIGGER refuse BEFORE INSERT ON INTkDet WHEN trim(NEW.ItemID) = 'PIPE' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Change edits the pipe's row (row 2) in its own window: count 11 at cost 3.
    user.in("EnterInventoryCount").clickRow("?LIST", 2).click("?CHANGE");
    user.in("EditInventoryCount").type("?QNEWQUANTITY", "11").type("?QUNITCOST", "3").click("?OK");
    // The bolt is counted 9, so its line is Remove 1.
    user.in("EnterInventoryCount").clickRow("?LIST", 1).type("?LOC:QUANTITYEDIT", "9").press(ui::key::enter).click("?OK");
    user.answerMessage("Proceed with Creation of Adjustments?", 2);
    // The bolt's line stays written after the pipe's insert fails, and the message names the line
    // that failed.
    user.answerMessage(" Inserting INTkDet (PIPE at MAIN A1)", 1);
    // The pipe's count is still there: closing asks before it is lost.
    user.in("EnterInventoryCount").click("?CANCEL").answerMessage("these entries will be lost", 2);
    ::EnterInventoryCount();
    user.expectDone();
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"Remove 1 0 0"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirm Adjustment Creation", "Adjustments Not Created",
                                                  "Confirm Losing Entries"}));
}

TEST_F(EnterInventoryCount, HeadingClicksSortTheRowsAndShiftClickRestoresTheItemOrder) {
    // Item ID clicked twice: descending, the pipe first, counted 7.
    user.in("EnterInventoryCount").clickHeader("?LIST", 2).clickHeader("?LIST", 2)
        .type("?LOC:QUANTITYEDIT", "7").press(ui::key::enter);
    // Ascending, then Shift+click: the item order again (not descending), the bolt first, counted 9.
    user.in("EnterInventoryCount").clickHeader("?LIST", 2).clickHeader("?LIST", 2, ui::key::shift)
        .type("?LOC:QUANTITYEDIT", "9").press(ui::key::enter).click("?OK");
    user.answerMessage("Proceed with Creation of Adjustments?", 2).answerMessage("ready for proof listing", 1);
    ::EnterInventoryCount();
    user.expectDone();
    EXPECT_EQ(adjustments(), (std::vector<std::string>{"Remove 1 0 0", "Remove 3 0 0"}));   // bolt, then pipe
}

}  // namespace
}  // namespace krv::test
