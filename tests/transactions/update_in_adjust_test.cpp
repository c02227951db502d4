#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "form_watcher.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/keys.h"
#include "records/ticket_lines.h"
#include "tests/support/place_fixtures.h"
#include "tests/support/raw_sql.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/launch_posting.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UpdateINAdjust : public TransactionsTest {
protected:
    UpdateINAdjust() {
        ticket = addTicket(adjustmentBatchID);
        addItem("PIPE", 1.75, 2.5);
        INM.Description = "Steel pipe";
        EXPECT_EQ(INMaster.put(), 0);
        addPlace("MAIN", "A1");
        RepeatInsertFlag = 1;
    }

    void addPlace(const char* location, const char* area) {
        ASSERT_EQ(openFiles({&INLoc, &INBin, &GLMaster, &JCHeader, &UserLog}), 0);
        test::addPlace(location, area, "Main warehouse", "Aisle one");
        allowLocations(GLO.USERID.view());
        addRow(GLMaster, [] { GLM.Account = "5000"; GLM.Description = "Stock adjustments"; });
    }

    // Job J100 with the labour code 123L and the inactive code 777L; equipment EX1 with the
    // cost category FUEL.
    void addOffsets() {
        ASSERT_EQ(openFiles({&JCCost, &EQHeader, &EQCost, &EQCode}), 0);
        GLO.COSTCODELEN = 3;
        GLO.JOBIDLEN = 10;
        addRow(JCHeader, [] { JCH.JobID = "J100"; JCH.JobName = "Harbour bridge"; JCH.Active = 1; });
        addRow(JCCost, [] { JCC.JobID = "J100"; JCC.CostCode = "123L"; JCC.Description = "Labour"; });
        addRow(JCCost, [] { JCC.JobID = "J100"; JCC.CostCode = "777L"; JCC.Description = "Old work"; JCC.Inactive = 1; });
        addRow(EQHeader, [] { EQH.EquipmentID = "EX1"; EQH.Description = "Excavator"; });
        addRow(EQCost, [] { EQC.EquipmentID = "EX1"; EQC.CostCategory = "FUEL"; EQC.Description = "Fuel"; });
        addRow(EQCode, [] { EQD.CategoryID = "FUEL"; EQD.Description = "Fuel and oil"; });
    }

    // Types an addition of 1 PIPE at MAIN/A1, leaving the offset to the script.
    ScriptedUser& typeItemAndPlace(ScriptedUser& who) {
        return who.in("UpdateINAdjust")
            .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
            .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
            .type("?INTD:BinFrom", "A1").press(ui::key::tab)
            .type("?INTD:Quantity", "1").press(ui::key::tab);
    }

    // A stored addition of `item` whose serial id is `serial`; its DetailID.
    std::uint32_t storeSerialAddition(const char* item, std::int32_t serial) {
        primeLine(ticket, "Add", item, "1");
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "A1";
        INTD.Account = "5000";
        INTD.ValueType = "GL Account";
        INTD.SerialID = serial;
        return saveLine();
    }

    static std::vector<std::string> serialRows() {
        std::vector<std::string> rows;
        INSerial.clear();
        if (INSerial.set(INSerialRecord::KeySerialID) != 0) return rows;
        while (INSerial.next() == 0) rows.push_back(std::to_string(INS.SerialID.get()) + " " + INS.SerialNo.clipped());
        return rows;
    }

    void addSerialItem() {
        addItem("METER", 40, 40);
        INM.Serialized = 1;
        ASSERT_EQ(INMaster.put(), 0);
    }

    // A stored removal of METER at MAIN/A1 holding the lot of `serial` (or naming it only, when
    // not `held`); its DetailID.
    std::uint32_t storeSerialRemoval(std::int32_t serial, bool held = true) {
        addSerialItem();
        addLot({"METER", 82000, "1", 40, "0", serial});
        primeLine(ticket, "Remove", "METER", "1");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Account = "5000";
        INTD.ValueType = "GL Account";
        INTD.SerialID = serial;
        const std::uint32_t line = saveLine();
        if (held) setLotHold("METER", serial, "T", line);
        return line;
    }

    // Runs the form for whichever scripted user this thread's windows answer to.
    Response run(Request request) { return runForm(::UpdateINAdjust, request, {&UserLog}); }

    // The lines of the ticket as "type item quantity from-place to-place unit-cost value serial".
    std::vector<std::string> lines() const {
        return ticketLines(ticket, [] {
            return INTD.Type.clipped() + " " + INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString() + " " +
                   INTD.LocationFrom.clipped() + "/" + INTD.BinFrom.clipped() + " " + INTD.LocationTo.clipped() + "/" +
                   INTD.BinTo.clipped() + " " + Decimal::fromDouble(INTD.UnitCost.get()).toString() + " " +
                   Decimal(INTD.NetSalesPrice).toString() + " " + std::to_string(INTD.SerialID.get());
        });
    }

    // Types an addition of `quantity` PIPE at MAIN/A1 offset to account 5000, item last.
    ScriptedUser& typeAddition(ScriptedUser& who, const char* quantity) {
        return who.in("UpdateINAdjust")
            .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
            .type("?INTD:BinFrom", "A1").press(ui::key::tab)
            .type("?INTD:Quantity", quantity).press(ui::key::tab)
            .type("?INTD:Account", "5000").press(ui::key::tab)
            .type("?INTD:ItemID", "PIPE").press(ui::key::tab);
    }

    std::uint32_t ticket = 0;
};

TEST_F(UpdateINAdjust, AnAdditionIsValuedByTheCostingMethodAndStoredAtItsToPlace) {
    setCostingMethod('A');
    typeAddition(user, "5").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 5 / MAIN/A1 2.5 12.5 0"));
    EXPECT_EQ(TransDescription.clipped(), "Adjustment - Steel pipe");   // none typed
    EXPECT_EQ(RepeatInsertFlag, 1);                           // the browse goes on adding
    EXPECT_TRUE(user.messages().empty());
}

// A quantity and a value per unit that each fit, whose product is more than the line and its
// lot can hold: OK refuses it, naming the value, and the form keeps what was typed.
TEST_F(UpdateINAdjust, AnAdditionWhoseValueTheLineCannotHoldIsRefusedOnOk) {
    typeAddition(user, "999999999")
        .type("?INTD:UnitCost", "1000")
        .press(ui::key::tab)
        .click("?OK")
        .answerMessage("more than it can hold", 1)
        .type("?INTD:Quantity", "5")
        .press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Amount Too Large");
    EXPECT_THAT(user.messages()[0].request.text,
                HasSubstr("The value of the line (its quantity times its value per unit) would become 999999999000"));
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 5 / MAIN/A1 1000 5000 0"));
}

TEST_F(UpdateINAdjust, ActivityLoggingNotesANewAdjustmentAndAChangeOnlyWhenTheLineChanged) {
    GLO.LOGUSERACTIVITY = 2;
    typeAddition(user, "5").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    const std::uint32_t line = INTD.DetailID;
    fetchLine(line);
    user.in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(line);
    user.in("UpdateINAdjust").type("?INTD:Quantity", "6").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    GLO.LOGUSERACTIVITY = 0;

    std::vector<std::string> logged;
    UserLog.clear();
    ASSERT_EQ(UserLog.set(), 0);
    while (UserLog.next() == 0) logged.push_back(USL.Area.clipped() + ": " + USL.Text.clipped());
    EXPECT_THAT(logged, ElementsAre("IN Adjustments: Added adjustment: Adjustment - Steel pipe",
                                    "IN Adjustments: Changed adjustment: Adjustment - Steel pipe"));
}

TEST_F(UpdateINAdjust, SwitchingToRemovalHidesTheValuesAndFixesTheOffsetToTheAccount) {
    setCostingMethod('A');
    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?INTD:UnitCost",      "?INTD:NetSalesPrice:Prompt",
                       "?INTD:NetSalesPrice", "?ValuationPrompt",
                       "?INTD:ValueType",     "?INTD:JobID"};
    typeAddition(watcher, "5").choose("?INTD:ValueType", 2).click("?FromTo:Radio2").click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_THAT(watcher.states, Contains("?INTD:UnitCost=2.50000; ?INTD:NetSalesPrice:Prompt=Total Value; "
                                         "?INTD:NetSalesPrice=12.50; ?ValuationPrompt hidden; "
                                         "?INTD:ValueType=GL Account; ?INTD:JobID hidden; "));
    EXPECT_THAT(watcher.states.back(), HasSubstr("?INTD:UnitCost hidden; ?INTD:NetSalesPrice:Prompt hidden; "
                                                 "?INTD:NetSalesPrice hidden; ?ValuationPrompt=When removing items"));
    EXPECT_THAT(watcher.states.back(), HasSubstr("on an Average Cost basis"));
    EXPECT_THAT(watcher.states.back(), HasSubstr("?INTD:ValueType=GL Account; ?INTD:JobID hidden; "));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(RepeatInsertFlag, 0);   // given up: the browse stops adding
}

TEST_F(UpdateINAdjust, ARemovalAboveTheStockIsToldAndTheAreaAsksBeforeGoingNegative) {
    addStock("PIPE", "MAIN", "A1", "4");
    user.in("UpdateINAdjust").click("?FromTo:Radio2")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)   // 4 on hand: nothing to ask yet
        .type("?INTD:Quantity", "10").press(ui::key::tab)
        .answerMessage("shows an available quantity of 4.||You cannot pick", 1)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .answerMessage("NEGATIVE QUANTITY", 2)
        .type("?INTD:Account", "5000").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.title, "Insufficient Quantity");
    EXPECT_EQ(user.messages()[1].request.title, "Confirm Selection");
    EXPECT_EQ(user.messages()[1].request.text,
              "You have entered a quantity of 10, but area A1 in location MAIN shows an available quantity of 4.  Picking "
              "from this area will result in a NEGATIVE QUANTITY at this area!||Are you CERTAIN you wish to pick from this "
              "location and area?.");
    EXPECT_THAT(lines(), ElementsAre("Remove PIPE 10 MAIN/A1 / 0 0 0"));   // OK does not refuse it, nor values it
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "4/0");                           // nor moves stock
}

TEST_F(UpdateINAdjust, AnAreaWithoutStockAsksWithNothingAvailableAndNoKeepsTheUserThere) {
    user.in("UpdateINAdjust").click("?FromTo:Radio2")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .answerMessage("shows an available quantity of 0.", 1)
        .click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Confirm Selection");
    EXPECT_TRUE(lines().empty());
}

TEST_F(UpdateINAdjust, RequiredEntriesAreAskedForInTurnAndNothingIsWrittenMeanwhile) {
    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?INM:AverageCost", "?INM:LastCost"};
    addItem("WIRE", 61.25, 61.25, "61.25");  // the item last read, as a list leaves it in the buffer
    watcher.in("UpdateINAdjust")
        .click("?OK")
        .type("?INTD:ItemID", "PIPE")
        .click("?OK")
        .type("?INTD:LocationFrom", "MAIN")
        .type("?INTD:BinFrom", "A1")
        .click("?OK")
        .type("?INTD:Account", "5000")
        .click("?OK")
        .type("?INTD:Quantity", "2")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // A blank entry and a quantity of zero take the focus without a word.
    EXPECT_TRUE(watcher.messages().empty()) << watcher.transcriptText();
    EXPECT_EQ(watcher.states.front(), "?INM:AverageCost=0.00; ?INM:LastCost=0.00; ");  // no other item's costs
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 2 / MAIN/A1 1.75 3.5 0"));
}

TEST_F(UpdateINAdjust, AnIdNotOnFileOpensItsPickerAndAPickReplacesIt) {
    user.in("UpdateINAdjust")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:LocationFrom", "NOWHERE").press(ui::key::tab)
        .in("BrowseINLoc").click("?CLOSE")                   // nothing picked: back to the entry
        .in("UpdateINAdjust").type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "1").press(ui::key::tab)
        .type("?INTD:Account", "9999").press(ui::key::tab)
        .in("BROWSEGLMASTER").clickRow("?List", 1).click("?Select")
        .in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    fetchLine(INTD.DetailID);
    EXPECT_EQ(INTD.LocationTo.clipped(), "MAIN");
    EXPECT_EQ(INTD.Account.clipped(), "5000");
}

// Ids holding code-page letters ("ŠROUB", "ÚHEL") are found as typed through the item key.
TEST_F(UpdateINAdjust, ItemsWithCodePageLettersAreFoundAsTyped) {
    for (const auto& [id, description] : {std::pair{"\x8aROUB", "Wood screw"}, std::pair{"\xdaHEL", "Angle"}}) {
        addItem(id);
        INM.Description = description;
        ASSERT_EQ(INMaster.put(), 0);
    }
    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?INTD:ItemID", "?ItemDescription"};
    watcher.in("UpdateINAdjust")
        .type("?INTD:ItemID", "\x8aROUB")
        .press(ui::key::tab)
        .type("?INTD:ItemID", "\xdaHEL")
        .press(ui::key::tab)
        .click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_THAT(watcher.states, Contains("?INTD:ItemID=\x8aROUB; ?ItemDescription=Wood screw; "));
    EXPECT_THAT(watcher.states, Contains("?INTD:ItemID=\xdaHEL; ?ItemDescription=Angle; "));
}

TEST_F(UpdateINAdjust, AStoredAdditionOpensAtItsPlaceAndAViewSavesNothing) {
    primeLine(ticket, "Add", "PIPE", "3");
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "A1";
    INTD.Account = "5000";
    INTD.ValueType = "GL Account";
    const std::uint32_t line = saveLine();

    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?INTD:LocationFrom", "?INTD:BinFrom", "?LocationDescription"};
    fetchLine(line);
    watcher.in("UpdateINAdjust").type("?INTD:Quantity", "7").press(ui::key::tab).click("?OK");
    run(Request::View);
    EXPECT_THAT(watcher.states.front(),
                "?INTD:LocationFrom=MAIN; ?INTD:BinFrom=A1; ?LocationDescription=Main warehouse; ");
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 3 / MAIN/A1 0 0 0"));

    fetchLine(line);
    watcher.in("UpdateINAdjust").type("?INTD:Quantity", "7").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 7 / MAIN/A1 0 0 0"));
}

TEST_F(UpdateINAdjust, JobTextCompletesToTheOneJobItNamesAndCostCodesTakeTheirType) {
    GLO.COSTCODELEN = 3;
    GLO.JOBIDLEN = 10;
    JCHeader.clear();
    JCH.JobID = "J100";
    JCH.JobName = "Harbour bridge";
    JCH.Active = 1;
    ASSERT_EQ(JCHeader.add(), 0);
    ASSERT_EQ(openFiles({&JCCost}), 0);
    addRow(JCCost, [] { JCC.JobID = "J100"; JCC.CostCode = "123M"; JCC.Description = "Materials"; });   // the job has it
    user.in("UpdateINAdjust")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").type("?INTD:BinFrom", "A1")
        .type("?INTD:Quantity", "1").press(ui::key::tab)
        .choose("?INTD:ValueType", 2)
        .type("?INTD:JobID", "harb").press(ui::key::tab)
        .type("?INTD:CostCode", "1232").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    fetchLine(INTD.DetailID);
    EXPECT_EQ(INTD.JobID.clipped(), "J100");
    EXPECT_EQ(INTD.CostCode.clipped(), "123M");
    EXPECT_EQ(INTD.ValueType.clipped(), "Job");

    // OK's pass over the entries leaves a code the person did not type as it stands.
    INTD.CostCode = "1231";
    ASSERT_EQ(INTkDet.put(), 0);
    user.in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(INTD.DetailID);
    EXPECT_EQ(INTD.CostCode.clipped(), "1231");
}

TEST_F(UpdateINAdjust, ASerialRemovalOffersTheFreeLotsOfItsPlaceAndHoldsTheOneChosen) {
    addSerialItem();
    const std::int32_t free = addSerial("SN-FREE");
    const std::int32_t held = addSerial("SN-HELD");
    const std::int32_t used = addSerial("SN-USED");
    const std::int32_t elsewhere = addSerial("SN-ELSEWHERE");
    addLot({"METER", 82000, "1", 40, "0", free});
    addLot({"METER", 82000, "1", 40, "0", held});
    addLot({"METER", 82000, "1", 40, "1", used});
    addLot({"METER", 82000, "1", 40, "0", elsewhere, "MAIN", "B2"});
    setLotHold("METER", held, "T", 999);
    addStock("METER", "MAIN", "A1", "3");

    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?SerialPicker", "?SerialNumber", "?INTD:Quantity", "?SerialPicker:Prompt",
                       "?SerialNumber:Prompt"};
    watcher.in("UpdateINAdjust").click("?FromTo:Radio2")
        .type("?INTD:ItemID", "METER").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Account", "5000")
        .click("?OK")
        .answerMessage("Please select a serial number.", 1)
        .choose("?SerialPicker", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The list of a removal's serial numbers is captioned as the entry of an addition's is.
    ASSERT_FALSE(watcher.states.empty());
    EXPECT_THAT(watcher.states.front(), HasSubstr("?SerialPicker:Prompt hidden"));
    EXPECT_THAT(watcher.states,
                Contains(HasSubstr("?SerialNumber hidden; ?INTD:Quantity=1.0000; "
                                   "?SerialPicker:Prompt=Serial Number; ?SerialNumber:Prompt hidden; ")));
    fetchLine(INTD.DetailID);
    EXPECT_EQ(INTD.SerialID.get(), free);
    EXPECT_THAT(lotsOf("METER"), Contains("1 0 1 T " + std::to_string(INTD.DetailID.get())));
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(free)));
}

// The serial list reads the lots of its place again when the person goes to it: a lot that came
// in meanwhile is offered, a row picked since the form opened stays picked, and the lot the
// line holds stays offered after another row was picked.
TEST_F(UpdateINAdjust, TheSerialListReadsItsLotsAgainWhenEnteredAndKeepsThePick) {
    const std::int32_t first = addSerial("SN-1");
    const std::int32_t second = addSerial("SN-2");
    const std::uint32_t line = storeSerialRemoval(first);
    fetchLine(line);
    user.in("UpdateINAdjust").meanwhile([&] { addLot({"METER", 82000, "1", 40, "0", second}); });
    user.in("UpdateINAdjust").focusOn("?SerialPicker").choose("?SerialPicker", 2);
    user.in("UpdateINAdjust").focusOn("?TransDescription").focusOn("?SerialPicker").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(line);
    EXPECT_EQ(INTD.SerialID.get(), second);
    const std::string heldByLine = "1 0 1 T " + std::to_string(line);
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0", heldByLine));

    user.in("UpdateINAdjust").focusOn("?SerialPicker").choose("?SerialPicker", 1);
    user.in("UpdateINAdjust").focusOn("?TransDescription").focusOn("?SerialPicker").choose("?SerialPicker", 2);
    user.in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(line);
    EXPECT_EQ(INTD.SerialID.get(), second);
}

// A stored removal whose lot is not held by it opens with its serial number chosen, and OK
// holds the lot.
TEST_F(UpdateINAdjust, AStoredRemovalWhoseLotIsFreeOpensWithItsSerialAndOkHoldsIt) {
    const std::int32_t serial = addSerial("SN-1");
    const std::uint32_t line = storeSerialRemoval(serial, false);
    fetchLine(line);
    user.in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 1 T " + std::to_string(line)));
}

TEST_F(UpdateINAdjust, ASerialAdditionNamesANewSerialAndCancelWritesNothing) {
    addSerialItem();
    user.in("UpdateINAdjust")
        .type("?INTD:ItemID", "METER").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").type("?INTD:BinFrom", "A1")
        .type("?INTD:Account", "5000")
        .type("?SerialNumber", "SN-NEW-1").click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_EQ(INSerial.records(), 0);
    EXPECT_EQ(INTkDet.records(), 0);
    EXPECT_EQ(RepeatInsertFlag, 0);

    RepeatInsertFlag = 1;
    user.in("UpdateINAdjust")
        .type("?INTD:ItemID", "METER").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").type("?INTD:BinFrom", "A1")
        .type("?INTD:Account", "5000")
        .click("?OK").answerMessage("Please supply a serial number.", 1)
        .type("?SerialNumber", "SN-NEW-1").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    fetchLine(INTD.DetailID);
    INSerial.clear();
    INS.SerialID = INTD.SerialID;
    ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
    EXPECT_EQ(INS.SerialNo.clipped(), "SN-NEW-1");
    EXPECT_EQ(RepeatInsertFlag, 1);
}

// A serial number longer than the entry shows is the piece's number all the same: OK on the
// stored addition keeps it whole.
TEST_F(UpdateINAdjust, OkOnAStoredAdditionKeepsALongSerialNumberWhole) {
    addSerialItem();
    const std::string number = "SN-" + std::string(32, '7');  // 35 characters
    const std::int32_t serial = addSerial(number.c_str());
    const std::uint32_t line = storeSerialAddition("METER", serial);
    fetchLine(line);
    user.in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(serialRows(), ElementsAre(std::to_string(serial) + " " + number));
}

TEST_F(UpdateINAdjust, ARemovalTurnedAdditionGivesUpItsLotAndANewSerial) {
    const std::int32_t serial = addSerial("SN-1");
    const std::uint32_t line = storeSerialRemoval(serial);

    fetchLine(line);
    user.in("UpdateINAdjust").click("?FromTo:Radio1").type("?SerialNumber", "SN-2").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(line);
    EXPECT_NE(INTD.SerialID.get(), serial);
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));   // the lot is free again
    INSerial.clear();
    INS.SerialID = serial;
    ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
    EXPECT_EQ(INS.SerialNo.clipped(), "SN-1");   // the lot's own serial keeps its number
}

TEST_F(UpdateINAdjust, ARemovalMovedToAnotherItemGivesUpTheOldItemsLot) {
    addStock("PIPE", "MAIN", "A1", "10");
    const std::int32_t serial = addSerial("SN-1");
    const std::uint32_t line = storeSerialRemoval(serial);
    fetchLine(line);
    user.in("UpdateINAdjust").type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:Quantity", "2").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("Remove PIPE 2 MAIN/A1 / 0 0 0"));
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
}

// A removal moved to another serial-tracked item, or back from an addition, chooses among the
// item's lots again: the serial number chosen before is no choice, and no serial number is
// made for a removal.
TEST_F(UpdateINAdjust, ARemovalMovedToAnotherSerialItemChoosesAmongItsLots) {
    const std::int32_t old = addSerial("SN-1");
    const std::uint32_t line = storeSerialRemoval(old);
    addItem("GAUGE", 20, 20);
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    const std::int32_t gauge = addSerial("SN-9");
    addLot({"GAUGE", 82000, "1", 20, "0", gauge});
    fetchLine(line);
    user.in("UpdateINAdjust").type("?INTD:ItemID", "GAUGE").press(ui::key::tab).click("?OK");
    user.answerMessage("Please select a serial number.", 1)
        .in("UpdateINAdjust")
        .choose("?SerialPicker", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(line);
    EXPECT_EQ(INTD.SerialID.get(), gauge);
    EXPECT_EQ(INSerial.records(), 2);
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));

    addStock("METER", "MAIN", "A1", "3");
    user.in("UpdateINAdjust").click("?FromTo:Radio2").type("?INTD:ItemID", "METER").press(ui::key::tab);
    user.in("UpdateINAdjust").type("?INTD:LocationFrom", "MAIN").type("?INTD:BinFrom", "A1").press(ui::key::tab);
    user.in("UpdateINAdjust").type("?INTD:Account", "5000").press(ui::key::tab).choose("?SerialPicker", 1);
    user.in("UpdateINAdjust").click("?FromTo:Radio1").click("?FromTo:Radio2").click("?OK");
    user.answerMessage("Please select a serial number.", 1)
        .in("UpdateINAdjust")
        .choose("?SerialPicker", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(INSerial.records(), 2);
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 1 T " + std::to_string(INTD.DetailID.get())));
}

TEST_F(UpdateINAdjust, DeleteRemovesTheLineAndReleasesItsLotWithoutAWindow) {
    const std::int32_t serial = addSerial("SN-1");
    const std::uint32_t line = storeSerialRemoval(serial);
    fetchLine(line);
    EXPECT_EQ(run(Request::Delete), Response::Completed);
    EXPECT_TRUE(lines().empty());
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
}

// Another station holding a write transaction over INTkDet until told to let go.
class BusyStation {
public:
    explicit BusyStation(const TempDataFolder& folder) {
        std::promise<void> holding;
        station_ = std::thread([&, release = release_.get_future()] {
            folder.useOnThisThread();
            EXPECT_EQ(inWriteTransaction({&INTkDet}, [&] {
                holding.set_value();
                release.wait();
                return 0;
            }), 0);
            closeSessionConnections();
        });
        holding.get_future().wait();
    }
    ~BusyStation() { letGo(); }
    // Returns once the station's write has ended.
    void letGo() {
        if (released_) return;
        released_ = true;
        release_.set_value();
        station_.join();
    }

private:
    std::promise<void> release_;
    std::thread station_;
    bool released_ = false;
};

// A scripted user who starts a busy station once the form shows and lets it go at the first
// message.
class BusyStationUser : public ScriptedUser {
public:
    BusyStationUser(FakeClock& clock, const TempDataFolder& folder) : ScriptedUser(clock), folder_(folder) {}
    void awaitInput(ui::Window& window) override {
        if (!busy_) busy_.emplace(folder_);
        ScriptedUser::awaitInput(window);
    }
    int messageBox(const ui::MessageRequest& request) override {
        if (busy_) busy_->letGo();
        return ScriptedUser::messageBox(request);
    }

private:
    const TempDataFolder& folder_;
    std::optional<BusyStation> busy_;
};

// Another station that takes the write lock as soon as a line's failed save is told, so
// that the hold the save's serial step took cannot be given back then either, and lets go
// only when told, 12 seconds after it took the lock at the earliest (on the test's clock).
class StationAtFailedSave : public ScriptedUser {
public:
    StationAtFailedSave(FakeClock& clock, const TempDataFolder& folder, bool letGoBeforeTheFormCloses)
        : ScriptedUser(clock), folder_(folder), early_(letGoBeforeTheFormCloses) {}
    int messageBox(const ui::MessageRequest& request) override {
        if (!busy_ && request.text.find("Saving INTkDet") != std::string::npos) {
            busy_.emplace(folder_);
            since_ = clock().milliseconds();
        } else if (early_ && request.text.find("Saving INPurch") != std::string::npos) {
            letGo();
        }
        return ScriptedUser::messageBox(request);
    }
    void letGo() {
        if (!busy_) return;
        const std::int64_t held = clock().milliseconds() - since_;
        if (held < 12000) clock().advance(12000 - held);
        busy_->letGo();
    }

private:
    const TempDataFolder& folder_;
    const bool early_;
    std::optional<BusyStation> busy_;
    std::int64_t since_ = 0;
};

// A serial removal whose save fails while another station holds the write lock past both
// waits (the line's and the release's): the lot it held for the line that was never saved is
// given back later, when the form closes, at the next save of a line, or at posting.
TEST_F(UpdateINAdjust, AHoldALockedStationKeptFromBeingGivenBackIsGivenBackLater) {
    addSerialItem();
    addStock("METER", "MAIN", "A1", "3");
    GLO.CONTROLPATH = modulePath(folder.path());
    keepUser("ADM", [] { USR.ItemRights = 1; });
    NetUser.clear();
    NET.UserID = "ADM";
    NET.CompanyID = "DEMO";
    NET.CurrentCompany = "DEMO";
    ASSERT_EQ(NetUser.add(), 0);
    enum class Moment { FormCloses, NextSave, Posting };
    for (const Moment moment : {Moment::FormCloses, Moment::NextSave, Moment::Posting}) {
        SCOPED_TRACE(static_cast<int>(moment));
        // Each round's lot is the newest, and its serial number is listed first.
        const int round = static_cast<int>(moment);
        const std::int32_t serial = addSerial(("SN-" + std::to_string(9 - round)).c_str());
        addLot({"METER", 82000 + round, "1", 40, "0", serial});
        runSql(folder, "CREATE TRIGGER refuse BEFORE INSERT ON INTkDet BEGIN SELECT RAISE(ABORT, 'refused'); END");
        {
            StationAtFailedSave station(user.clock(), folder, moment == Moment::FormCloses);
            station.in("UpdateINAdjust")
                .click("?FromTo:Radio2")
                .type("?INTD:ItemID", "METER")
                .press(ui::key::tab)
                .type("?INTD:LocationFrom", "MAIN")
                .type("?INTD:BinFrom", "A1")
                .press(ui::key::tab)
                .type("?INTD:Account", "5000")
                .click("?OK")
                .answerMessage("Please select a serial number.", 1)
                .choose("?SerialPicker", 1)
                .click("?OK")
                .answerMessage("Saving INTkDet", 1)
                .answerMessage("File Is Locked Saving INPurch", 1)
                .click("?Cancel");
            if (moment != Moment::FormCloses)
                station.answerMessage("File Is Locked Deleting INTkDet", 1)
                    .answerMessage("File Is Locked (32) INTkDet", 1);
            EXPECT_EQ(run(Request::Insert), Response::Cancelled);
            station.expectDone();
            if (moment != Moment::FormCloses) {
                EXPECT_THAT(lotsOf("METER").back(), HasSubstr("1 0 1 T")) << "still held when the form closed";
                station.letGo();
            }
        }
        runSql(folder, "DROP TRIGGER refuse");
        std::string atPosting;
        if (moment == Moment::NextSave) {
            primeLine(ticket, "Add", "PIPE", "1");
            INTD.LocationTo = "MAIN";
            INTD.BinTo = "A1";
            EXPECT_EQ(saveCommittedLine(nullptr), 0);
        } else if (moment == Moment::Posting) {
            user.answerMessage("is complete", 1);
            LaunchPosting("Inventory Adjustments", PostingKind::adjustments, {}, nullptr,
                          {.backup = [] {},
                           .post =
                               [&] {
                                   atPosting = lotsOf("METER").back();
                                   GLO.POSTTYPE = PostingKind::posted;
                               }});
            EXPECT_EQ(atPosting, "1 0 0 - 0");
        }
        EXPECT_EQ(lotsOf("METER").back(), "1 0 0 - 0");
        EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(serial)));
    }
}

TEST_F(UpdateINAdjust, ANewLineThatGetsNoNumberIsGivenUpBeforeItsWindowShows) {
    BusyStation busy(folder);
    user.answerMessage("File Is Locked Autoincrementing INTkDet", 1);
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_EQ(RepeatInsertFlag, 0);
    EXPECT_THAT(user.transcript(), testing::Not(Contains(HasSubstr("open UpdateINAdjust"))));
}

TEST_F(UpdateINAdjust, AnOkRefusedByABusyFileKeepsTheFormAsTypedAndTheRetrySavesOnce) {
    BusyStationUser busy(user.clock(), folder);
    typeAddition(busy, "5").click("?OK").answerMessage("Saving INTkDet", 1).click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_EQ(busy.messages().size(), 1u);
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 5 / MAIN/A1 1.75 8.75 0"));   // the place moved once, at the write
}

TEST_F(UpdateINAdjust, TwoSessionsAddingLinesAtOnceEachKeepTheirOwnLine) {
    setCostingMethod('A');
    addStock("PIPE", "MAIN", "A1", "4");
    runTwoSessions([&](int number, ScriptedUser& own) {
        INT.TicketID = ticket;
        typeAddition(own, number == 1 ? "5" : "6").click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed);
    });
    std::vector<std::string> stored = lines();
    std::sort(stored.begin(), stored.end());
    EXPECT_THAT(stored, ElementsAre("Add PIPE 5 / MAIN/A1 2.5 12.5 0", "Add PIPE 6 / MAIN/A1 2.5 15 0"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "4/0");
}

// The history key puts back the fields of the last adjustment saved, and Enter moves on to
// the next field as Tab does; the description and the date are the ticket's, and keep what
// this adjustment was given.
class AdjustmentAtTwoStations : public UpdateINAdjust {
protected:
    // A stored addition of 2 PIPE at MAIN/A1 worth 2.5 each under the header "Count", open in
    // the form; another station works on it when `theirs` is set.
    Response changeAddition(const std::function<void()>& theirs) {
        INTicket.clear();
        INT.TicketID = ticket;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        INT.Description = "Count";
        EXPECT_EQ(INTicket.put(), 0);
        primeLine(ticket, "Add", "PIPE", "2");
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "A1";
        INTD.Account = "5000";
        INTD.ValueType = "GL Account";
        INTD.UnitCost = 2.5;
        INTD.NetSalesPrice = Decimal::fromText("5");
        line_ = saveLine();
        watcher_.atFirstWait = [this, theirs] { atAnotherStation(theirs); };
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        fetchLine(line_);
        return run(Request::Change);
    }

    // The other station saves the adjustment as 6 at 2.25 each, described "Theirs".
    void theirSave() const {
        fetchLine(line_);
        INTD.Quantity = Decimal::fromText("6");
        INTD.UnitCost = 2.25;
        INTD.NetSalesPrice = Decimal::fromText("13.5");
        ASSERT_EQ(INTkDet.put(), 0);
        INTicket.clear();
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        INT.Description = "Theirs";
        ASSERT_EQ(INTicket.put(), 0);
    }

    // The other station deletes the adjustment, its header and its line.
    void theirDelete() const {
        fetchLine(line_);
        ASSERT_EQ(INTkDet.remove(), 0);
        INTicket.clear();
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        ASSERT_EQ(INTicket.remove(), 0);
    }

    StationWatcher watcher_{user.clock(), "?INTD:UnitCost"};
    std::uint32_t line_ = 0;
};

// Refused because the other station saved the adjustment first: the message says that their
// adjustment is now shown, the form shows it, and Ctrl+' in each field brings back what this
// person typed there, the description outside the line too; OK then saves that.
TEST_F(AdjustmentAtTwoStations, ARefusedOkShowsTheirAdjustmentAndRecallsEveryFieldTyped) {
    watcher_.watched = {"?TransDescription", "?INTD:Quantity", "?INTD:UnitCost"};
    watcher_.in("UpdateINAdjust")
        .type("?TransDescription", "Count A-side")
        .press(ui::key::tab)
        .type("?INTD:Quantity", "3")
        .press(ui::key::tab)
        .click("?OK")
        .answerMessage("changed by another user", 1)
        .in("UpdateINAdjust")
        .click("?TransDescription")
        .press(ui::key::ctrlQuote)
        .click("?INTD:Quantity")
        .press(ui::key::ctrlQuote)
        .click("?OK");
    EXPECT_EQ(changeAddition([this] { theirSave(); }), Response::Completed);
    ASSERT_EQ(watcher_.messages().size(), 1u);
    EXPECT_EQ(watcher_.messages()[0].request.title, "Record Changed By Another Station");
    EXPECT_THAT(watcher_.messages()[0].request.text, HasSubstr("Those changes are now shown"));
    EXPECT_THAT(watcher_.states, Contains("?TransDescription=Theirs; ?INTD:Quantity=6.0000; ?INTD:UnitCost=2.25000; "));
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 3 / MAIN/A1 2.25 6.75 0"));
    EXPECT_EQ(TransDescription.clipped(), "Count A-side");
}

// Removed by the other station: OK tells it once, saves nothing and the form closes.
TEST_F(AdjustmentAtTwoStations, AnAdjustmentRemovedMeanwhileIsToldOnceAndTheFormCloses) {
    watcher_.in("UpdateINAdjust")
        .type("?INTD:Quantity", "3")
        .press(ui::key::tab)
        .click("?OK")
        .answerMessage("removed by another station", 1);
    EXPECT_EQ(changeAddition([this] { theirDelete(); }), Response::Cancelled);
    watcher_.expectDone();
    ASSERT_EQ(watcher_.messages().size(), 1u);
    EXPECT_EQ(watcher_.messages()[0].request.title, "Adjustment Deleted");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(INTkDet.records(), 0);
}

TEST_F(UpdateINAdjust, TheHistoryKeyPutsBackTheLastAdjustmentAndEnterMovesOnAsTab) {
    constexpr long today = 82000;
    user.clock().setDate(today);
    typeAddition(user, "5")
        .type("?INTD:UnitCost", "3")
        .press(ui::key::tab)
        .type("?TransDescription", "Cycle count")
        .press(ui::key::tab)
        .type("?TransactionDate", "12/01/2026")
        .press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    TransDescription.clear();
    user.in("UpdateINAdjust")
        .click("?TransDescription")
        .press(ui::key::ctrlQuote)
        .click("?TransactionDate")
        .press(ui::key::ctrlQuote)
        .click("?INTD:ItemID")
        .press(ui::key::ctrlQuote)
        .click("?INTD:LocationFrom")
        .press(ui::key::ctrlQuote)
        .click("?INTD:BinFrom")
        .press(ui::key::ctrlQuote)
        .click("?INTD:Quantity")
        .press(ui::key::ctrlQuote)
        .press(ui::key::enter)
        .press(ui::key::ctrlQuote)  // on the value per unit
        .click("?INTD:Account")
        .press(ui::key::ctrlQuote)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 5 / MAIN/A1 3 15 0", "Add PIPE 5 / MAIN/A1 3 15 0"));
    EXPECT_EQ(TransDescription.clipped(), "Adjustment - Steel pipe");  // a blank one, as saving fills it
    EXPECT_EQ(TransactionDate, today);
    EXPECT_TRUE(user.messages().empty());
}

// Up and Down on the transaction date spin it a day at a time.
TEST_F(UpdateINAdjust, UpAndDownSpinTheTransactionDate) {
    user.clock().setDate(82000);
    typeAddition(user, "5").click("?TransactionDate").press(ui::key::up).press(ui::key::up).press(ui::key::down);
    user.in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(TransactionDate, 82001);
}

// The history key on the offset type puts back the one of the last adjustment saved.
TEST_F(UpdateINAdjust, TheHistoryKeyPutsBackTheOffsetType) {
    addOffsets();
    typeItemAndPlace(user)
        .choose("?INTD:ValueType", 2)
        .type("?INTD:JobID", "J100")
        .press(ui::key::tab)
        .type("?INTD:CostCode", "123")
        .press(ui::key::tab)
        .click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?INTD:ValueType"};
    watcher.in("UpdateINAdjust").focusOn("?INTD:ValueType").press(ui::key::ctrlQuote).click("?CANCEL");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    ASSERT_FALSE(watcher.states.empty());
    EXPECT_EQ(watcher.states.front(), "?INTD:ValueType=GL Account; ");
    EXPECT_EQ(watcher.states.back(), "?INTD:ValueType=Job; ");
}

// The cost code is looked up among its job's: a code the job does not have opens its picker
// (which lists that job's codes), and one the job marked inactive is refused, also when OK
// checks the entries again.
TEST_F(UpdateINAdjust, ACostCodeNotOnTheJobOpensItsPickerAndAnInactiveOneIsRefused) {
    addOffsets();
    typeItemAndPlace(user)
        .choose("?INTD:ValueType", 2)
        .type("?INTD:JobID", "J100").press(ui::key::tab)
        .type("?INTD:CostCode", "999").press(ui::key::tab)
        .in("BROWSEJCCOST").clickRow("?List", 1).click("?Select")
        .in("UpdateINAdjust").type("?INTD:CostCode", "777").press(ui::key::tab)
        .answerMessage("Cost Code 777L - Old work|has been marked inactive.", 1)
        .type("?INTD:CostCode", "777").click("?OK")   // the OK pass meets it too
        .answerMessage("has been marked inactive.", 1)
        .type("?INTD:CostCode", "123").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.title, "Cannot Select Inactive Cost Code");
    EXPECT_EQ(GLO.JOBFIELD.clipped(), "J100");
    EXPECT_THAT(lines(), ElementsAre("Add PIPE 1 / MAIN/A1 1.75 1.75 0"));
    fetchLine(INTD.DetailID);
    EXPECT_EQ(INTD.CostCode.clipped(), "123L");
}

// The cost category is looked up among the equipment's (EQUIPFIELD names it for the picker)
// and described beside it.
TEST_F(UpdateINAdjust, ACostCategoryIsLookedUpAmongTheEquipmentsAndDescribed) {
    addOffsets();
    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?Description1", "?Description2"};
    typeItemAndPlace(watcher)
        .choose("?INTD:ValueType", 3)
        .type("?INTD:EquipmentID", "EX1").press(ui::key::tab)
        .type("?INTD:CostCategory", "OIL").press(ui::key::tab)
        .in("BROWSEEQCOST").clickRow("?List", 1).click("?Select")
        .in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(GLO.EQUIPFIELD.clipped(), "EX1");
    EXPECT_THAT(watcher.states, Contains("?Description1=Excavator; ?Description2=Fuel and oil; "));
    fetchLine(INTD.DetailID);
    EXPECT_EQ(INTD.CostCategory.clipped(), "FUEL");
}

// Every lookup has its button, pressed by F2 in its entry (the date's is the calendar); the
// keypad's 5, 6 and point choose the job, the account and the equipment offsets; the cost
// group names its item and costs.
TEST_F(UpdateINAdjust, LookupButtonsF2TheCalendarTheKeypadOffsetsAndTheCostGroup) {
    addOffsets();
    struct Press {
        const char* entry;
        const char* picker;
    };
    const std::vector<Press> presses = {
        {"?INTD:ItemID", "BrowseINMaster"}, {"?INTD:LocationFrom", "BrowseINLoc"}, {"?INTD:BinFrom", "BrowseINBinQ"}};
    FormWatcher watcher(user.clock(), "?INTD:UnitCost");
    watcher.watched = {"?INTD:JobID", "?INTD:Account", "?INTD:EquipmentID", "?CostGroup", "?INTD:ItemID:2",
                       "?AverageCostPrompt", "?LastCostPrompt"};
    watcher.in("UpdateINAdjust").type("?INTD:ItemID", "PIPE").press(ui::key::tab);
    for (const Press& press : presses)
        watcher.in("UpdateINAdjust").click(press.entry).press(ui::key::f2).in(press.picker).close();
    watcher.in("UpdateINAdjust").click("?PopCalendar").answerCalendar(81000)
        .in("UpdateINAdjust").click("?TransactionDate").press(ui::key::f2).answerCalendar(82000)
        .in("UpdateINAdjust").click("?INTD:ValueType").press(ui::key::keypad5)
        .click("?INTD:JobID").press(ui::key::f2).in("BROWSEJCHEADER").close()
        .in("UpdateINAdjust").click("?INTD:CostCode").press(ui::key::f2).in("BROWSEJCCOST").close()
        .in("UpdateINAdjust").click("?INTD:ValueType").press(ui::key::keypadDecimal)
        .click("?INTD:EquipmentID").press(ui::key::f2).in("BROWSEEQHEADER").close()
        .in("UpdateINAdjust").click("?INTD:CostCategory").press(ui::key::f2).in("BROWSEEQCOST").close()
        .in("UpdateINAdjust").click("?INTD:ValueType").press(ui::key::keypad6)
        .click("?INTD:Account").press(ui::key::f2).in("BROWSEGLMASTER").close()
        .in("UpdateINAdjust").click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_EQ(TransactionDate, 82000);
    EXPECT_THAT(watcher.states, Contains(HasSubstr("?INTD:Account hidden; ?INTD:EquipmentID hidden; ")));   // the job
    EXPECT_THAT(watcher.states, Contains(HasSubstr("?INTD:JobID hidden; ?INTD:Account hidden; ?INTD:EquipmentID=")));
    EXPECT_THAT(watcher.states.back(),
                "?INTD:JobID hidden; ?INTD:Account=; ?INTD:EquipmentID hidden; ?CostGroup=Cost Information for Item:; "
                "?INTD:ItemID:2=PIPE; ?AverageCostPrompt=Average Cost:; ?LastCostPrompt=Last Cost:; ");
}

// An addition's serial number is its own INSerial row: a row gone missing is made again under
// the line's id, retyping the item keeps the one row, and an item without serial numbers
// gives the row up.
TEST_F(UpdateINAdjust, AnAdditionKeepsOneSerialRowUnderItsIdAndGivesItUpWithoutSerials) {
    addSerialItem();
    const std::uint32_t missing = storeSerialAddition("METER", 77);
    fetchLine(missing);
    user.in("UpdateINAdjust").type("?SerialNumber", "SN-77").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(serialRows(), ElementsAre("77 SN-77"));

    fetchLine(missing);
    user.in("UpdateINAdjust").type("?INTD:ItemID", "METER").press(ui::key::tab)
        .type("?SerialNumber", "SN-78").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(serialRows(), ElementsAre("77 SN-78"));
    fetchLine(missing);
    EXPECT_EQ(INTD.SerialID.get(), 77);

    user.in("UpdateINAdjust").type("?INTD:ItemID", "PIPE").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(serialRows(), ElementsAre());
    fetchLine(missing);
    EXPECT_EQ(INTD.SerialID.get(), 0);
}

// The description keeps the letter case chosen for the header's description (Ctrl+click), and
// a right click on an entry offers the edit popup.
TEST_F(UpdateINAdjust, TheDescriptionTakesItsLetterCaseAndEntriesOfferTheEditPopup) {
    typeAddition(user, "5")
        .click("?TransDescription", ui::key::ctrl).answerPopup(3)
        .in("UpdateINAdjust").type("?TransDescription", "cycle count").press(ui::key::tab)
        .rightClick("?INTD:Quantity").answerPopup(0)
        .in("UpdateINAdjust").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(TransDescription.clipped(), "CYCLE COUNT");
    EXPECT_THAT(user.transcriptText(), HasSubstr("small text|"));
    EXPECT_THAT(user.transcriptText(), HasSubstr("Cu&t"));
}

TEST_F(UpdateINAdjust, ADescriptionLongerThanItsFieldIsCutSayingSo) {
    typeAddition(user, "5")
        .type("?TransDescription", std::string(50, 'a') + std::string(70, 'b'))
        .answerMessage("Description holds at most 50 characters: the 70 typed after them were not taken.", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    user.expectDone();
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Text Too Long");
    EXPECT_EQ(TransDescription.clipped(), std::string(50, 'a'));
}

}  // namespace
}  // namespace krv::test
