/*
 * Drives the ticket pick-line form UpdateINTkDet through scripted users and checks the lines
 * stored on one ticket, the committed figure after the slash in each stock row, serial holds, and
 * the messages and field states the form shows. The fixture builds ticket 7 with batch 7, the item
 * PIPE, the places MAIN and TRUCK each with areas A1 and B1, and one GL account, job, equipment
 * and cost category. A test seeds stock with addStock, runs the form for Insert, Change, View or
 * Delete, and reads the outcome through lines() and stockAt; FormWatcher records the watched
 * fields' values, or their hidden or disabled state, as the form runs. Saving a line commits its
 * quantity at the source area, and a change commits only the difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "form_watcher.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "records/systems.h"
#include "tests/support/place_fixtures.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions/tickets/update_in_tk_det.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UpdateINTkDet : public TransactionsTest {
protected:
    // Leaves the ticket, batch and PIPE stored before addRows adds the places and destinations
    // every test can pick.
    UpdateINTkDet() {
        ticket = addTicket(7);
        INBatch.clear();
        INB.BatchID = 7;
        EXPECT_EQ(INBatch.add(), 0);
        addItem("PIPE");
        INM.Description = "Steel pipe";
        INM.Unit = "FT";
        EXPECT_EQ(INMaster.put(), 0);
        addRows();
    }

    void addRows() {
        // The files must be open before any row is written to them; the ASSERT stops the set-up if
        // any fails to open.
        ASSERT_EQ(openFiles({&INLoc, &INBin, &GLMaster, &JCHeader, &JCCost, &EQHeader, &EQCost, &EQCode}), 0);
        // Four places result, MAIN/A1, MAIN/B1, TRUCK/A1 and TRUCK/B1, described as "<location>
        // store" and "Area <area>", which is why ?TODESC1 later shows "TRUCK store".
        for (const std::string location : {"MAIN", "TRUCK"})
            for (const std::string area : {"A1", "B1"}) addPlace(location, area, location + " store", "Area " + area);
        allowLocations(GLO.USERID.view());
        addRow(GLMaster, [] { GLM.Account = "5000"; GLM.Description = "Job supplies"; });
        addRow(JCHeader, [] { JCH.JobID = "J100"; JCH.JobName = "Harbour bridge"; JCH.Active = 1; });
        addRow(EQHeader, [] { EQH.EquipmentID = "EX1"; EQH.Description = "Excavator"; });
        addRow(EQCost, [] { EQC.EquipmentID = "EX1"; EQC.CostCategory = "FUEL"; EQC.Description = "Fuel"; });
        // The lengths are set on GLO after the rows; the cost-code test types six digits and gets
        // the stored code 123456M.
        GLO.COSTCODELEN = 6;
        GLO.JOBIDLEN = 10;
    }

    // Every cost code goes under J100; inactive defaults to 0, and a nonzero value gives the code
    // the inactive test refuses.
    void addCostCode(const char* code, const char* description, int inactive = 0) {
        JCCost.clear();
        JCC.JobID = "J100";
        JCC.CostCode = code;
        JCC.Description = description;
        JCC.Inactive = static_cast<unsigned>(inactive);
        ASSERT_EQ(JCCost.add(), 0);
    }

    Response run(Request request) { return runForm(::UpdateINTkDet, request); }

    // The ticket's lines as "item quantity from type to serial".
    std::vector<std::string> lines() const {
        return ticketLines(ticket, [] {
            const std::string type = INTD.Type.clipped();
            std::string to = INTD.LocationTo.clipped() + "/" + INTD.BinTo.clipped();
            if (type == "Job") to = INTD.JobID.clipped() + " " + INTD.CostCode.clipped();
            if (type == "Equipment") to = INTD.EquipmentID.clipped() + " " + INTD.CostCategory.clipped();
            if (type == "GL Account") to = INTD.Account.clipped();
            return INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString() + " " + INTD.LocationFrom.clipped() +
                   "/" + INTD.BinFrom.clipped() + " " + type + " " + to + " " + std::to_string(INTD.SerialID.get());
        });
    }

    // Types a pick of `quantity` PIPE from MAIN/A1 to TRUCK/A1.
    ScriptedUser& typePick(ScriptedUser& who, const char* quantity) {
        return who.in("UpdateINTkDet")
            .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
            .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
            .type("?INTD:BinFrom", "A1").press(ui::key::tab)
            .type("?INTD:Quantity", quantity).press(ui::key::tab)
            .type("?INTD:LocationTo", "TRUCK").press(ui::key::tab)
            .type("?INTD:BinTo", "A1").press(ui::key::tab);
    }

    // Every default is set on the ticket at once, so a test can check that only the one matching
    // DefaultType reaches a new line.
    void setDefaults(const char* type) {
        INT.DefaultLocFrom = "MAIN";
        INT.DefaultType = type;
        INT.DefaultLocTo = "TRUCK";
        INT.DefaultJobID = "J100";
        INT.DefaultEquipmentID = "EX1";
        INT.DefaultAccount = "5000";
    }

    std::uint32_t ticket = 0;
};

TEST_F(UpdateINTkDet, ANewLineTakesTheDefaultsOfItsTicketsTypeOnly) {
    struct Case {
        const char* defaultType;
        const char* primed;   // type|destination location|job|equipment|account
        const char* description;
    };
    // An empty default type primes the line exactly as Location does.
    for (const Case& c : {Case{"", "Location|TRUCK|||", "TRUCK store"},
                          Case{"Location", "Location|TRUCK|||", "TRUCK store"},
                          Case{"Job", "Job||J100||", "Harbour bridge"},
                          Case{"Equipment", "Equipment|||EX1|", "Excavator"},
                          Case{"GL Account", "GL Account||||5000", "Job supplies"}}) {
        setDefaults(c.defaultType);
        // watched lists the fields shown in each recorded state; the first state is the one seen
        // as the form opens.
        FormWatcher watcher(user.clock(), "?TODESC1", true);
        watcher.watched = {"?TODESC1"};
        watcher.in("UpdateINTkDet").click("?Cancel");
        EXPECT_EQ(run(Request::Insert), Response::Cancelled);
        // Only the destination of the default type is filled, and the other three stay empty.
        EXPECT_EQ(INTD.Type.clipped() + "|" + INTD.LocationTo.clipped() + "|" + INTD.JobID.clipped() + "|" +
                      INTD.EquipmentID.clipped() + "|" + INTD.Account.clipped(),
                  c.primed);
        EXPECT_EQ(INTD.LocationFrom.clipped(), "MAIN");
        EXPECT_EQ(INTD.Source.clipped(), "TIK");
        ASSERT_FALSE(watcher.states.empty());
        EXPECT_EQ(watcher.states.front(), std::string("?TODESC1=") + c.description + "; ") << c.defaultType;
    }
    EXPECT_EQ(INTkDet.records(), 0);   // every new line was given up
}

TEST_F(UpdateINTkDet, SwitchingTypeShowsOneDestinationAndClearsTheOthers) {
    addStock("PIPE", "MAIN", "A1", "10");
    setDefaults("Job");
    FormWatcher watcher(user.clock(), "?TODESC1", true);
    watcher.watched = {"?INTD:JobID", "?INTD:LocationTo", "?INTD:Account", "?TODESC1"};
    // The first OK is refused because the job has no cost code; choice 4 turns out to be GL
    // Account and choice 1 Location, as the recorded states show.
    watcher.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "2").press(ui::key::tab)
        .click("?OK")                                     // a job without a cost code is not saved
        .choose("?INTD:Type", 4)
        .choose("?INTD:Type", 1)
        .type("?INTD:LocationTo", "TRUCK").press(ui::key::tab)
        .type("?INTD:BinTo", "B1").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The recorded states run from the job shown with its name, through GL Account with an empty
    // account and a blank description, to Location with TRUCK once it is typed.
    EXPECT_THAT(watcher.states, Contains("?INTD:JobID=J100; ?INTD:LocationTo hidden; ?INTD:Account hidden; "
                                         "?TODESC1=Harbour bridge; "));
    EXPECT_THAT(watcher.states, Contains("?INTD:JobID hidden; ?INTD:LocationTo hidden; ?INTD:Account=; ?TODESC1=; "));
    EXPECT_THAT(watcher.states.back(), "?INTD:JobID hidden; ?INTD:LocationTo=TRUCK; ?INTD:Account hidden; "
                                       "?TODESC1=TRUCK store; ");
    EXPECT_TRUE(watcher.messages().empty());   // a missing destination only takes the focus
    EXPECT_THAT(lines(), ElementsAre("PIPE 2 MAIN/A1 Location TRUCK/B1 0"));
    // 10/2 shows that the refused OK committed nothing and the saved line committed its 2.
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/2");
}

TEST_F(UpdateINTkDet, TheKeypadsOneFiveAndPointChooseLocationJobAndEquipment) {
    addStock("PIPE", "MAIN", "A1", "10");
    setDefaults("Location");
    FormWatcher watcher(user.clock(), "?TODESC1");
    watcher.watched = {"?INTD:Type", "?INTD:LocationTo", "?INTD:JobID", "?INTD:EquipmentID"};
    // On the Type field, keypad 5 picks Job, the keypad point Equipment and keypad 1 Location,
    // each hiding the destination it leaves.
    watcher.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "2").press(ui::key::tab)
        .click("?INTD:Type").press(ui::key::keypad5)
        .press(ui::key::keypadDecimal)
        .press(ui::key::keypad1)
        .type("?INTD:LocationTo", "TRUCK").press(ui::key::tab)
        .type("?INTD:BinTo", "B1").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The fourth state shows LocationTo empty after the return to Location: switching away cleared
    // TRUCK, so it has to be typed again.
    EXPECT_THAT(watcher.states,
                ElementsAre("?INTD:Type=Location; ?INTD:LocationTo=TRUCK; ?INTD:JobID hidden; ?INTD:EquipmentID hidden; ",
                            "?INTD:Type=Job; ?INTD:LocationTo hidden; ?INTD:JobID=; ?INTD:EquipmentID hidden; ",
                            "?INTD:Type=Equipment; ?INTD:LocationTo hidden; ?INTD:JobID hidden; ?INTD:EquipmentID=; ",
                            "?INTD:Type=Location; ?INTD:LocationTo=; ?INTD:JobID hidden; ?INTD:EquipmentID hidden; ",
                            "?INTD:Type=Location; ?INTD:LocationTo=TRUCK; ?INTD:JobID hidden; ?INTD:EquipmentID hidden; "));
    EXPECT_THAT(lines(), ElementsAre("PIPE 2 MAIN/A1 Location TRUCK/B1 0"));
}

TEST_F(UpdateINTkDet, AQuantityTooLargeForTheLineIsRefusedWithAMessageAndNothingIsCommitted) {
    addStock("PIPE", "MAIN", "A1", "10");
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "999999999999").press(ui::key::tab)
        .answerMessage("The number 999999999999 is out of range for Quantity.", 1)
        .click("?OK")   // the quantity kept its value, 0, which is not saved
        .click("?Cancel");
    // Cancelled because no line was saved; the range refusal is the only message.
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Value Out of Range");
    EXPECT_THAT(lines(), ElementsAre());
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/0");
}

TEST_F(UpdateINTkDet, ASerialItemTakesOneWithItsQuantityFixedAndCannotBeSavedWithoutASerialNumber) {
    // addItem leaves INM on METER, so setting Serialized and putting the record makes the item
    // serial-tracked.
    addItem("METER");
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    const std::int32_t serial = addSerial("SN-1");
    addLot({"METER", 82000, "1", 40, "0", serial});
    addStock("METER", "MAIN", "A1", "1");
    FormWatcher watcher(user.clock(), "?TODESC1", true);
    watcher.watched = {"?INTD:Quantity", "?SERIALNUMBER"};
    watcher.in("UpdateINTkDet")
        .type("?INTD:ItemID", "METER").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:LocationTo", "TRUCK").type("?INTD:BinTo", "A1").press(ui::key::tab)
        .click("?OK").answerMessage("You must supply a serial number |for serialized inventory", 1)
        .choose("?SERIALNUMBER", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Quantity is disabled while the serial list is still empty.
    EXPECT_THAT(watcher.states, Contains("?INTD:Quantity disabled; ?SERIALNUMBER=; "));
    ASSERT_EQ(watcher.messages().size(), 1u);
    EXPECT_EQ(watcher.messages()[0].request.title, "No Serial Number");
    EXPECT_THAT(lines(), ElementsAre("METER 1 MAIN/A1 Location TRUCK/A1 " + std::to_string(serial)));
    // The lot string ends in the new line's detail id, showing the hold, and 1/1 is the single
    // unit committed.
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 1 T " + std::to_string(INTD.DetailID.get())));
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(serial)));
    EXPECT_EQ(stockAt("METER", "MAIN", "A1"), "1/1");
}

// No to the stock question on the area leaves no lot of an area in the serial list.
TEST_F(UpdateINTkDet, NoOnTheAreaLeavesTheSerialListEmpty) {
    addItem("METER");
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    // The first lot is given no place and the second sits at MAIN/B1, where there is no stock row.
    addLot({"METER", 82000, "1", 40, "0", addSerial("SN-1")});
    addLot({"METER", 82000, "1", 40, "0", addSerial("SN-2"), "MAIN", "B1"});
    addStock("METER", "MAIN", "A1", "1");
    // Starting at 99 makes a count that never ran fail the check.
    std::size_t listed = 99;
    // Reads the row count of the serial list on the topmost window while the form is open.
    const auto countListed = [&] {
        ui::Window* form = ui::Desktop::current().top();
        listed = form->list(form->number("?SERIALNUMBER")).rowCount();
    };
    user.in("UpdateINTkDet").type("?INTD:ItemID", "METER").press(ui::key::tab);
    user.in("UpdateINTkDet").type("?INTD:LocationFrom", "MAIN").type("?INTD:BinFrom", "A1").press(ui::key::tab);
    // B1 has no stock row, so the stock question comes; answer 1 refuses it, which clears the
    // area.
    user.in("UpdateINTkDet").type("?INTD:BinFrom", "B1").press(ui::key::tab).answerMessage("NEGATIVE QUANTITY", 1);
    // meanwhile runs the count while the form is still open, before Cancel closes it.
    user.in("UpdateINTkDet").meanwhile(countListed).click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    // With the area cleared, no lot of any area is listed.
    EXPECT_EQ(listed, 0u);
}

TEST_F(UpdateINTkDet, APickAboveTheAreasStockIsConfirmedAndNoTakesTheValueBack) {
    addStock("PIPE", "MAIN", "B1", "4");
    // In the NEGATIVE QUANTITY question, answer 1 refuses and answer 2 accepts.
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:Quantity", "10").press(ui::key::tab)   // no area yet: nothing to ask
        .type("?INTD:BinFrom", "B1").press(ui::key::tab)
        .answerMessage("NEGATIVE QUANTITY", 1)               // No on the area clears it
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .answerMessage("available quantity of 0.", 1)         // no stock row: nothing on hand
        .type("?INTD:BinFrom", "B1").press(ui::key::tab)
        .answerMessage("NEGATIVE QUANTITY", 2)
        .type("?INTD:Quantity", "12").press(ui::key::tab)
        .answerMessage("NEGATIVE QUANTITY", 1)               // No on the quantity sets 0
        .type("?INTD:LocationTo", "TRUCK").type("?INTD:BinTo", "A1").press(ui::key::tab)
        .click("?OK")                                        // 0 cannot be saved
        .type("?INTD:Quantity", "-3").press(ui::key::tab)    // the quantity takes no sign: refused, never asked
        .answerMessage("The number -3 is out of range for Quantity.", 1)
        .type("?INTD:Quantity", "3").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Five messages: the B1 question for 10, the A1 one, the accepted B1 one, the one for 12, and
    // the range refusal of -3.
    ASSERT_EQ(user.messages().size(), 5u);
    EXPECT_EQ(user.messages()[0].request.title, "Confirm Selection");
    EXPECT_EQ(user.messages()[0].request.text,
              "You have entered a quantity of 10, |but area B1 in location MAIN|shows an available quantity of 4.|Picking "
              "from this area will result in|a NEGATIVE QUANTITY at this area!||Are you CERTAIN you wish to pick "
              "from|this location and area?.");
    EXPECT_THAT(user.messages()[3].request.text, HasSubstr("quantity of 12, |but area B1"));
    // 3 fits within B1's 4, so no question is asked, and 4/3 commits just the saved line.
    EXPECT_THAT(lines(), ElementsAre("PIPE 3 MAIN/B1 Location TRUCK/A1 0"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "B1"), "4/3");
}

TEST_F(UpdateINTkDet, CostCodesTakeTheMaterialTypeAndAnInactiveOneIsRefusedUntilOkSavesOnce) {
    addStock("PIPE", "MAIN", "A1", "10");
    addCostCode("123456M", "Pipework");
    addCostCode("123456B", "Burden");
    addCostCode("777777M", "Old work", 1);
    setDefaults("Job");
    // 777777 is typed and OK clicked with no Tab, so the inactive code is first checked in the OK
    // pass.
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "5").press(ui::key::tab)
        .type("?INTD:CostCode", "1234569").press(ui::key::tab)
        .type("?INTD:CostCode", "777777").click("?OK")     // the OK pass meets the inactive code
        .answerMessage("Cost Code 777777M - Old work|has been marked inactive.", 1)
        .type("?INTD:CostCode", "123456").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Only the inactive-code message is shown; the six digits 123456 resolve to 123456M rather
    // than 123456B.
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Cannot Select Inactive Cost Code");
    EXPECT_THAT(lines(), ElementsAre("PIPE 5 MAIN/A1 Job J100 123456M 0"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/5");   // the stopped OK committed nothing
}

TEST_F(UpdateINTkDet, TheItemsDefaultCostCodeIsTakenWhenTheJobBudgetsIt) {
    addCostCode("100000M", "Materials");
    // INM is loaded for PIPE before its default cost code is set; VALVE is then added with a code
    // J100 has no row for.
    INM.ItemID = "PIPE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.CostCode = "100000M";
    ASSERT_EQ(INMaster.put(), 0);
    addItem("VALVE");
    INM.CostCode = "200000M";
    ASSERT_EQ(INMaster.put(), 0);
    setDefaults("Job");
    FormWatcher watcher(user.clock(), "?TODESC1", true);
    watcher.watched = {"?INTD:CostCode", "?TODESC2"};
    watcher.in("UpdateINTkDet")
        .type("?INTD:ItemID", "VALVE").press(ui::key::tab)
        .answerMessage("The default cost code for Item VALVE|is 200000M.  This cost code has not |been budgeted on Job "
                       "J100.", 1)
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .click("?Cancel");
    // VALVE's code is refused with a message, while PIPE's 100000M, which J100 has, fills the cost
    // code and shows Materials.
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_EQ(watcher.messages()[0].request.title, "Cost Code Not Found");
    EXPECT_EQ(watcher.states.back(), "?INTD:CostCode=100000M; ?TODESC2=Materials; ");
}

TEST_F(UpdateINTkDet, AJobTypedByTheBeginningOfItsNameIsFound) {
    addCostCode("123456M", "Pipework");
    JCHeader.clear();
    JCH.JobID = "J200";
    JCH.JobName = "Harbour tunnel";
    JCH.Active = 1;
    ASSERT_EQ(JCHeader.add(), 0);
    addStock("PIPE", "MAIN", "A1", "10");
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE").press(ui::key::tab)
        .type("?INTD:Quantity", "1").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .choose("?INTD:Type", 2)
        .type("?INTD:JobID", "harbour b").press(ui::key::tab)
        .type("?INTD:CostCode", "123456").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("PIPE 1 MAIN/A1 Job J100 123456M 0"));
}

// No to the stock question clears the area; an OK that follows saves the line with its area
// still to be chosen, committing nothing and making no stock row at a blank place (posting
// waits for the area).
TEST_F(UpdateINTkDet, NoToTheStockQuestionClearsTheAreaAndTheLineWaitsForIt) {
    addStock("PIPE", "MAIN", "B1", "4");
    user.in("UpdateINTkDet")
        .type("?INTD:ItemID", "PIPE")
        .press(ui::key::tab)
        .type("?INTD:Quantity", "500")
        .press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN")
        .press(ui::key::tab)
        .type("?INTD:LocationTo", "TRUCK")
        .type("?INTD:BinTo", "A1")
        .press(ui::key::tab)
        .type("?INTD:BinFrom", "B1")
        .press(ui::key::tab)
        .answerMessage("NEGATIVE QUANTITY", 1)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Nothing after "MAIN/" shows the line was saved with no area.
    EXPECT_THAT(lines(), ElementsAre("PIPE 500 MAIN/ Location TRUCK/A1 0"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "B1"), "4/0");
    // "none" means no stock row exists at MAIN with a blank area.
    EXPECT_EQ(stockAt("PIPE", "MAIN", ""), "none");
}

TEST_F(UpdateINTkDet, OkRefusesAnItemLocationOrAreaNotOnFile) {
    addStock("PIPE", "MAIN", "A1", "10");
    struct Case {
        const char* entry;
        const char* value;
        const char* picker;
        const char* says;
        // leftBlank names one more entry not to type; for the unknown location the area is left
        // blank as well.
        const char* leftBlank = "";
    };
    // The entry is typed last and its picker closed without a pick, so the value stays as typed.
    for (const Case& c : {Case{"?INTD:ItemID", "NOPE", "BrowseINMaster", "Item NOPE is not on file."},
                          Case{"?INTD:LocationFrom", "NOWHERE", "BrowseINLoc", "Location NOWHERE is not on file.",
                               "?INTD:BinFrom"},
                          Case{"?INTD:BinFrom", "Z9", "BrowseINBinQ", "Area Z9 is not on file at location MAIN."}}) {
        ScriptedUser who(user.clock());
        who.in("UpdateINTkDet");
        // Every other entry gets a valid value, so the one message comes from the bad entry.
        for (auto [entry, value] : {std::pair{"?INTD:Quantity", "1"}, {"?INTD:LocationTo", "TRUCK"},
                                    {"?INTD:BinTo", "A1"}, {"?INTD:ItemID", "PIPE"}, {"?INTD:LocationFrom", "MAIN"},
                                    {"?INTD:BinFrom", "A1"}})
            if (std::string(entry) != c.entry && std::string(entry) != c.leftBlank) who.type(entry, value).press(ui::key::tab);
        who.type(c.entry, c.value).press(ui::key::tab)
            .in(c.picker).close()
            .in("UpdateINTkDet").click("?OK").answerMessage(c.says, 1)
            .click("?Cancel");
        EXPECT_EQ(run(Request::Insert), Response::Cancelled) << c.says;
        // Exactly one message is expected per case.
        EXPECT_EQ(who.messages().size(), 1u) << c.says;
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(UpdateINTkDet, ChangingASavedLineCommitsOnlyTheDifference) {
    // The stock starts with a committed 1: 1+5=6 on insert, then 6-5+8=9 on the change to 8.
    addStock("PIPE", "MAIN", "A1", "20", "1");
    typePick(user, "5").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/6");
    const std::uint32_t line = INTD.DetailID;

    fetchLine(line);
    user.in("UpdateINTkDet").type("?INTD:Quantity", "8").press(ui::key::tab).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/9");

    fetchLine(line);
    user.in("UpdateINTkDet").type("?INTD:Quantity", "1").press(ui::key::tab).click("?OK");
    // Under View the typed 1 and the OK change nothing, the run ends Cancelled, and the line keeps
    // 8.
    EXPECT_EQ(run(Request::View), Response::Cancelled);
    EXPECT_THAT(lines(), ElementsAre("PIPE 8 MAIN/A1 Location TRUCK/A1 0"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/9");
}

TEST_F(UpdateINTkDet, AStoredLineTakesItsItemsDefaultPlaceAndAsksAboutItsStockAtOnce) {
    addStock("PIPE", "TRUCK", "B1", "2");
    INM.ItemID = "PIPE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Location = "TRUCK";
    INM.Bin = "B1";
    ASSERT_EQ(INMaster.put(), 0);
    // primeLine and saveLine store the line directly with MAIN/A1, without the form's checks.
    primeLine(ticket, "GL Account", "PIPE", "3");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.Account = "5000";
    const std::uint32_t line = saveLine();

    fetchLine(line);
    // Opening the line moves its source to the item's TRUCK/B1 and asks the stock question at
    // once, 3 against 2 on hand; answer 2 accepts it.
    user.in("UpdateINTkDet").answerMessage("quantity of 3, |but area B1 in location TRUCK", 2).click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("PIPE 3 TRUCK/B1 GL Account 5000 0"));
    // 2/3 is the full 3 committed at the new area.
    EXPECT_EQ(stockAt("PIPE", "TRUCK", "B1"), "2/3");
}

TEST_F(UpdateINTkDet, RepetitiveInsertStaysOpenForTheNextLine) {
    addStock("PIPE", "MAIN", "A1", "20");
    INB.ReInsert = 1;
    typePick(user, "2").click("?OK");
    // ReInsert keeps the form open, so the second OK saves the next line and Cancel ends the run
    // as Completed, with 2+3=5 committed.
    typePick(user, "3").click("?OK").click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("PIPE 2 MAIN/A1 Location TRUCK/A1 0", "PIPE 3 MAIN/A1 Location TRUCK/A1 0"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/5");
}

TEST_F(UpdateINTkDet, TheHistoryKeyPutsBackAFieldOfTheLastLineSaved) {
    addStock("PIPE", "MAIN", "A1", "20");
    typePick(user, "2").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Each ctrl-quote fills its field from the line just saved, so OK stores an identical line.
    user.in("UpdateINTkDet")
        .click("?INTD:ItemID").press(ui::key::ctrlQuote)
        .click("?INTD:Quantity").press(ui::key::ctrlQuote)
        .click("?INTD:LocationFrom").press(ui::key::ctrlQuote)
        .click("?INTD:BinFrom").press(ui::key::ctrlQuote)
        .click("?INTD:LocationTo").press(ui::key::ctrlQuote)
        .click("?INTD:BinTo").press(ui::key::ctrlQuote)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("PIPE 2 MAIN/A1 Location TRUCK/A1 0", "PIPE 2 MAIN/A1 Location TRUCK/A1 0"));
}

// The history key on the destination type puts back the one of the last line saved.
TEST_F(UpdateINTkDet, TheHistoryKeyPutsBackTheDestinationType) {
    addStock("PIPE", "MAIN", "A1", "20");
    typePick(user, "2").click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    FormWatcher watcher(user.clock(), "?INTD:Type");
    watcher.watched = {"?INTD:Type"};
    watcher.in("UpdateINTkDet")
        .choose("?INTD:Type", 4)
        .focusOn("?INTD:Type")
        .press(ui::key::ctrlQuote)
        .click("?Cancel");
    // The run's result is not checked, because the test is about the recorded Type states.
    run(Request::Insert);
    watcher.expectDone();
    EXPECT_THAT(watcher.states,
                ElementsAre("?INTD:Type=Location; ", "?INTD:Type=GL Account; ", "?INTD:Type=Location; "));
}

TEST_F(UpdateINTkDet, TwoSessionsPickingFromOneAreaAtOnceCommitBoth) {
    addStock("PIPE", "MAIN", "A1", "20");
    runTwoSessions([&](int number, ScriptedUser& own) {
        // Each session sets the ticket and turns ReInsert off, so a single OK ends its run.
        INT.TicketID = ticket;
        INB.ReInsert = 0;
        typePick(own, number == 1 ? "5" : "6").click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed);
    });
    std::vector<std::string> stored = lines();
    // Sorting keeps the check from depending on which session saves first.
    std::sort(stored.begin(), stored.end());
    EXPECT_THAT(stored, ElementsAre("PIPE 5 MAIN/A1 Location TRUCK/A1 0", "PIPE 6 MAIN/A1 Location TRUCK/A1 0"));
    // 5+6=11 shows both commitments reached the shared row.
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/11");
}

// The company's switch that lets a pick line be given its cost of goods sold by hand.
void allowManualCost() {
    ASSERT_EQ(openFiles({&Systems}), 0);
    // A result of 0 means a system record exists and is updated; otherwise a cleared record is
    // added with the switch set.
    const bool stored = readSystemRecord() == 0;
    if (!stored) Systems.clear();
    SYS.PickLineManualCost = 1;
    ASSERT_EQ(stored ? Systems.put() : Systems.add(), 0);
}

TEST_F(UpdateINTkDet, TheCostOfGoodsSoldBoxShowsOnlyWhenTheCompanyAllowsIt) {
    addStock("PIPE", "MAIN", "A1", "20");
    setCostingMethod('F');   // a system record without the switch: off, its default
    FormWatcher watcher(user.clock(), "?TODESC1", true);
    watcher.watched = {"?ManualCostOfGoodsSold", "?INTD:CostOfGoodsSold"};
    watcher.in("UpdateINTkDet").click("?Cancel");
    // The first run comes before the switch is on, with both controls hidden; the second shows the
    // check box with its text and the cost field disabled until it is ticked.
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    allowManualCost();
    watcher.in("UpdateINTkDet").click("?Cancel");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    EXPECT_THAT(watcher.states, ElementsAre("?ManualCostOfGoodsSold hidden; ?INTD:CostOfGoodsSold hidden; ",
                                            "?ManualCostOfGoodsSold=Manually Specify Cost of Goods Sold:; "
                                            "?INTD:CostOfGoodsSold disabled; "));
}

TEST_F(UpdateINTkDet, ManualCostOfGoodsSoldIsKeptOnlyWhileTheBoxIsTicked) {
    addStock("PIPE", "MAIN", "A1", "20");
    allowManualCost();
    FormWatcher watcher(user.clock(), "?TODESC1", true);
    watcher.watched = {"?INTD:CostOfGoodsSold"};
    // Ticking the box enables the cost field so 12.50 can be typed, and it is stored as 12.5.
    typePick(watcher, "1").click("?ManualCostOfGoodsSold")
        .type("?INTD:CostOfGoodsSold", "12.50").press(ui::key::tab)
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The first recorded state comes before the tick, while the field is still disabled.
    EXPECT_EQ(watcher.states.front(), "?INTD:CostOfGoodsSold disabled; ");
    EXPECT_EQ(Decimal(INTD.CostOfGoodsSold).toString(), "12.5");

    fetchLine(INTD.DetailID);
    watcher.in("UpdateINTkDet").click("?ManualCostOfGoodsSold").click("?OK");   // opens ticked: clearing it drops the cost
    EXPECT_EQ(run(Request::Change), Response::Completed);
    fetchLine(INTD.DetailID);
    // Clearing the box on reopening and saving drops the stored cost to zero.
    EXPECT_TRUE(Decimal(INTD.CostOfGoodsSold).isZero());
}

// The history key puts back the last line saved, Enter moves on as Tab, and a right click on
// an entry offers the edit popup.
TEST_F(UpdateINTkDet, TheHistoryKeyEnterAsTabAndTheEditPopupServeThePickLineForm) {
    addStock("PIPE", "MAIN", "A1", "20");
    typePick(user, "4").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // The second run replays the first line: ctrl-quote fills each field, Enter after the quantity
    // moves on so the next ctrl-quote fills the location, and the popup's first entry is taken
    // before OK.
    user.in("UpdateINTkDet")
        .click("?INTD:ItemID").press(ui::key::ctrlQuote)
        .click("?INTD:Quantity").press(ui::key::ctrlQuote).press(ui::key::enter)   // on to the location
        .press(ui::key::ctrlQuote)
        .click("?INTD:BinFrom").press(ui::key::ctrlQuote)
        .click("?INTD:LocationTo").press(ui::key::ctrlQuote)
        .click("?INTD:BinTo").press(ui::key::ctrlQuote)
        .rightClick("?INTD:ItemID").answerPopup(0)
        .in("UpdateINTkDet").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_THAT(lines(), ElementsAre("PIPE 4 MAIN/A1 Location TRUCK/A1 0", "PIPE 4 MAIN/A1 Location TRUCK/A1 0"));
    // The Cu&t entry in the transcript shows the edit popup was offered.
    EXPECT_THAT(user.transcriptText(), HasSubstr("Cu&t"));
}

TEST_F(UpdateINTkDet, DeleteRemovesTheLineAndItsCommitment) {
    addStock("PIPE", "MAIN", "A1", "20");
    typePick(user, "4").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    fetchLine(INTD.DetailID);
    // Deleting releases the 4 committed, back to 20/0.
    EXPECT_EQ(run(Request::Delete), Response::Completed);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/0");
}

}  // namespace
}  // namespace krv::test
