/*
 * Tests drive the assembly header form through scripted keystrokes, clicks and message answers,
 * then read the files back to check stored headers, component lines, stock commitments, lot holds
 * and serial numbers. The fixture builds the bills of materials once; each test stocks places and
 * may store headers or lines directly. A test scripts the user before calling runNew or runStored,
 * because the form consumes that script while it runs. Most tests loop over cases with a fresh
 * ScriptedUser, so each pass counts only its own messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assembly_fixture.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "tests/items/probing_user.h"
#include "tests/transactions/form_watcher.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions/tickets/assembly_components.h"
#include "transactions/tickets/update_in_as_hd.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class UpdateINAsHd : public AssemblyTest {
protected:
    // The bills give KIT 2.5 BOLT per unit and TWIN one BOLT and one PIN; the stored lines later
    // show PIN drawn from MAIN/B2.
    UpdateINAsHd() {
        addKit("KIT", {{"BOLT", 2.5}});
        addKit("TWIN", {{"BOLT", 1}, {"PIN", 1}});
        addMember("PIN", false, "MAIN", "B2");
        addKit("RADIO", {{"BOLT", 1}}, true);   // a serial-tracked item to build
    }

    // A new header of the ticket, as the ticket form primes it.
    Response runNew() {
        INAsHd.clear();
        INAH.TicketID = ticket;
        return run(Request::Insert);
    }

    // Loads the stored header by record ID into the buffer before the form opens; Change is the
    // default, and the delete test passes Request::Delete.
    Response runStored(std::uint32_t header, Request request = Request::Change) {
        INAsHd.clear();
        INAH.RecordID = header;
        EXPECT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
        return run(request);
    }

    // Every run goes through runForm with the same four files.
    Response run(Request request) {
        return runForm(::UpdateINAsHd, request, {&INLoc, &INBin, &INAsmbly, &INMasterAlias});
    }

    // The stored header building `item`, or 0.
    std::uint32_t headerOf(const char* item) {
        INAsHd.clear();
        INAH.TicketID = ticket;
        if (INAsHd.set(INAsHdRecord::KeyTicketID) != 0) return 0;
        while (INAsHd.next() == 0 && INAH.TicketID == ticket)
            if (INAH.ItemID == item) return INAH.RecordID;
        return 0;
    }

    // Writes the quantity straight to the file without the form, so no component line is rescaled.
    void storeHeaderQuantity(std::uint32_t header, const char* quantity) {
        INAsHd.clear();
        INAH.RecordID = header;
        ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
        INAH.Quantity = Decimal::fromText(quantity);
        ASSERT_EQ(INAsHd.put(), 0);
    }

    // Rewrites a stored line's extended quantity and serial directly, again bypassing the form.
    void setComponent(std::uint32_t line, const char* extended, std::int32_t serial) {
        fetchLine(line);
        INTD.ExtQuantity = Decimal::fromText(extended);
        INTD.SerialID = serial;
        ASSERT_EQ(INTkDet.put(), 0);
    }

    // Gives message titles in the order the user saw them.
    std::vector<std::string> titles() const {
        std::vector<std::string> shown;
        for (const ShownMessage& m : user.messages()) shown.push_back(m.request.title);
        return shown;
    }
};

// Switching the item from KIT to TWIN keeps KIT's lines: one BOLT line at 2.5 per unit times 2
// gives extended 5, committed at MAIN/A1 as "50/5", while PIN gets no commitment.
TEST_F(UpdateINAsHd, ANewAssemblyTakesItsComponentsFromTheBillAndIsListedOnTheTicket) {
    addStock("BOLT", "MAIN", "A1", "50");
    addStock("PIN", "MAIN", "B2", "50");
    user.in("UpdateINAsHd").type("?INAH:Quantity", "2").press(ui::key::tab)
        .type("?INAH:ItemID", "KIT").press(ui::key::tab)
        .type("?INAH:ItemID", "TWIN").press(ui::key::tab)   // lines exist: none added
        .click("?OK")
        .click("?Cancel");                                 // the next new assembly is given up
    // Completed even though the second new assembly was cancelled, since the first was saved.
    EXPECT_EQ(runNew(), Response::Completed);
    EXPECT_THAT(headers(), ElementsAre("TWIN 2 MAIN/A1 serial 0 listed 1"));
    EXPECT_THAT(components(headerOf("TWIN")), ElementsAre("BOLT 2.5/5 MAIN/A1 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/5");
    EXPECT_EQ(stockAt("PIN", "MAIN", "B2"), "50/0");
    EXPECT_THAT(user.transcriptText(), HasSubstr("Adding an Assembly Ticket in Batch (" + std::to_string(INB.BatchID.get()) +
                                                 ") December builds"));
    EXPECT_TRUE(user.messages().empty());
}

// The form goes on with a blank new assembly after one is saved: the place it shows has no
// description of the place the saved one was built at.
TEST_F(UpdateINAsHd, TheNextNewAssemblyShowsNoDescriptionOfTheLastOnesPlace) {
    addStock("BOLT", "MAIN", "A1", "50");
    std::vector<std::string> shown;
    // Reads the top window's two place description controls, clipped and joined by "/", once after
    // the item is entered and once after OK.
    const auto placeShown = [&shown] {
        ui::Window& form = *ui::Desktop::current().top();
        shown.push_back(clip(controlOf(form, "?TODESC1").text) + "/" + clip(controlOf(form, "?TODESC2").text));
    };
    user.in("UpdateINAsHd")
        .type("?INAH:ItemID", "KIT")
        .press(ui::key::tab)
        .meanwhile(placeShown)
        .click("?OK")
        .meanwhile(placeShown)
        .click("?Cancel");
    EXPECT_EQ(runNew(), Response::Completed);
    EXPECT_THAT(shown, ElementsAre("Main warehouse/Aisle one", "/"));
}

// The history key on the detail type puts back the one of the assembly saved last.
TEST_F(UpdateINAsHd, TheHistoryKeyPutsBackTheDetailType) {
    addStock("BOLT", "MAIN", "A1", "50");
    addStock("PIN", "MAIN", "B2", "50");
    FormWatcher watcher(user.clock(), "?INAH:DetailType");
    watcher.watched = {"?INAH:DetailType"};
    watcher.in("UpdateINAsHd")
        .type("?INAH:Quantity", "2")
        .press(ui::key::tab)
        .type("?INAH:ItemID", "TWIN")
        .press(ui::key::tab)
        .click("?OK")
        .choose("?INAH:DetailType", 2)
        .focusOn("?INAH:DetailType")
        .press(ui::key::ctrlQuote)
        .click("?Cancel");
    EXPECT_EQ(runNew(), Response::Completed);
    watcher.expectDone();
    // At least three states are needed so that states.size() - 2 is a valid index below.
    ASSERT_GE(watcher.states.size(), 3u);
    // The first state is the one saved; the second-last shows it changed by choose, and the last
    // shows the history key restoring it.
    const std::string saved = watcher.states.front();
    EXPECT_NE(watcher.states[watcher.states.size() - 2], saved);
    EXPECT_EQ(watcher.states.back(), saved);
}

// TWIN at quantity 2 generates BOLT and PIN at 1 per unit, extended 2 each, committing 2 of BOLT's
// 50.
TEST_F(UpdateINAsHd, AChangedQuantityRescalesEveryLineAndCommitsTheDifferenceAndCancelPutsThemBack) {
    addStock("BOLT", "MAIN", "A1", "50");
    addStock("PIN", "MAIN", "B2", "50");
    const std::uint32_t header = storeHeader("TWIN", "2");
    ASSERT_EQ(generateComponents(INAH), 0);
    // Cancel after typing 3 must put the lines back at extended 2 and leave the commitment at 2.
    user.in("UpdateINAsHd").type("?INAH:Quantity", "3").press(ui::key::tab).click("?Cancel");
    EXPECT_EQ(runStored(header), Response::Cancelled);
    EXPECT_THAT(components(header), ElementsAre("BOLT 1/2 MAIN/A1 0", "PIN 1/2 MAIN/B2 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/2");

    // At quantity 4 each line extends to 1 × 4 = 4, so OK commits the difference of 2 more per
    // item.
    user.in("UpdateINAsHd").type("?INAH:Quantity", "4").press(ui::key::tab).click("?OK");
    EXPECT_EQ(runStored(header), Response::Completed);
    EXPECT_THAT(components(header), ElementsAre("BOLT 1/4 MAIN/A1 0", "PIN 1/4 MAIN/B2 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/4");
    EXPECT_EQ(stockAt("PIN", "MAIN", "B2"), "50/4");
    EXPECT_THAT(headers(), ElementsAre("TWIN 4 MAIN/A1 serial 0 listed 1"));
}

// Each step mends what the one before refused, and the next refusal follows.
TEST_F(UpdateINAsHd, OkRefusesInTurnAnEmptyAssemblyOversizedOrUnnumberedSerialsAndSerialComponents) {
    addStock("BOLT", "MAIN", "A1", "50");
    addStock("METER", "MAIN", "B2", "50");
    const std::uint32_t header = storeHeader("RADIO", "2");
    // Each mend runs before its pass and carries over into every later one.
    struct Step {
        std::function<void()> mend;
        const char* title;
    };
    // Set by the second step and read by the fifth, so the steps must run in order.
    std::uint32_t meter = 0;
    const std::vector<Step> steps = {
        {[] {}, "Cannot Save"},
        {[&] { meter = storeComponent(header, "METER", "1", "1", "MAIN", "B2"); }, "Quantity Too Large for Serialized Inventory"},
        {[&] { storeHeaderQuantity(header, "1"); }, "Missing Serial Number"},
        {[] {}, "Serial Number Warning"},
        {[&] { setComponent(meter, "2", addSerial("SN-9")); }, "Serial Quantity Warning"},
    };
    for (std::size_t n = 0; n < steps.size(); ++n) {
        steps[n].mend();
        // A fresh user per pass means messages() holds only this pass's single refusal.
        ScriptedUser own(user.clock());
        own.in("UpdateINAsHd");
        // From the fourth step on, the built RADIO gets a serial number typed, which clears the
        // "Missing Serial Number" refusal of step three.
        if (n >= 3) own.type("?LOC:SerialNumber", "RADIO-1");
        // Button 1 dismisses the one message and Cancel closes the form, so nothing is saved.
        own.click("?OK").answerMessage("", 1).click("?Cancel");
        EXPECT_EQ(runStored(header), Response::Cancelled) << steps[n].title;
        ASSERT_EQ(own.messages().size(), 1u) << steps[n].title;
        EXPECT_EQ(own.messages()[0].request.title, steps[n].title);
    }
    // The serial typed on the form is never stored because every pass cancels; the one row is the
    // SN-9 made for the METER line.
    EXPECT_EQ(rowsOf(INSerial), 1);   // only the component's
}

// No stock is added, so both TWIN lines are short and the form asks about BOLT, then PIN, in list
// order.
TEST_F(UpdateINAsHd, ShortComponentsAskInListOrderAndNoKeepsTheFormWithNothingWritten) {
    user.in("UpdateINAsHd").type("?INAH:ItemID", "TWIN").press(ui::key::tab).click("?OK")
        .answerMessage("requires item BOLT in a quantity of 1 from area A1 in location MAIN.  However, this area and "
                       "location shows an available quantity of 0.", 2)
        .answerMessage("requires item PIN", 1)
        .click("?Cancel");
    // The cancelled new header takes its generated lines with it.
    EXPECT_EQ(runNew(), Response::Cancelled);
    EXPECT_THAT(titles(), ElementsAre("Confirm Selection", "Confirm Selection"));
    EXPECT_THAT(headers(), IsEmpty());
    EXPECT_EQ(rowsOf(INTkDet), 0);   // the cancelled assembly's components went with it
}

// A component whose source is still to be chosen is asked about all the same, its blank half
// named as it stands.
TEST_F(UpdateINAsHd, AComponentWithABlankSourceIsAskedAbout) {
    // A blank location or area is printed as empty text, which leaves two spaces or a space before
    // the period in the message.
    const struct {
        const char* location;
        const char* area;
        const char* named;
    } cases[] = {
        {"", "", "in a quantity of 1 from area  in location .  However"},
        {"MAIN", "", "in a quantity of 1 from area  in location MAIN.  However"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const std::uint32_t header = storeHeader("KIT", "1");
        // One BOLT line keeps the header from being refused as empty, so only the blank source is
        // asked about.
        storeComponent(header, "BOLT", "1", "1", c.location, c.area);
        ScriptedUser own(user.clock());
        own.in("UpdateINAsHd").click("?OK").answerMessage(c.named, 1).click("?Cancel");
        EXPECT_EQ(runStored(header), Response::Cancelled);
        // Fails if the expected message text never appeared.
        own.expectDone();
    }
}

TEST_F(UpdateINAsHd, CancellingANewAssemblyLeavesNoComponentsCommitmentsOrHolds) {
    addStock("BOLT", "MAIN", "A1", "50");
    addStock("METER", "MAIN", "B2", "5");
    const std::int32_t serial = addSerial("SN-1");
    addLot({"METER", 82000, "1", 40, "0", serial, "MAIN", "B2"});
    // The METER line is added through the detail form and takes serial SN-1 from the chooser
    // before the header form is cancelled.
    user.in("UpdateINAsHd").type("?INAH:ItemID", "KIT").press(ui::key::tab).click("?INSERT")
        .in("UpdateINTkDetA").type("?INTD:ItemID", "METER").press(ui::key::tab).choose("?SERIALNUMBER", 1).click("?OK")
        .in("UpdateINAsHd").click("?Cancel");
    EXPECT_EQ(runNew(), Response::Cancelled);
    EXPECT_EQ(rowsOf(INTkDet), 0);
    EXPECT_THAT(headers(), IsEmpty());
    // Both "/0" commitments and the unheld lot show that cancel gave back what the new line had
    // taken.
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/0");
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "5/0");
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(serial)));
}

TEST_F(UpdateINAsHd, AComponentDeletedFromTheListGivesBackItsCommitmentAndHold) {
    // The METER place starts with 1 committed, matching the stored line.
    addStock("METER", "MAIN", "B2", "5", "1");
    const std::int32_t serial = addSerial("SN-1");
    addLot({"METER", 82000, "1", 40, "0", serial, "MAIN", "B2"});
    const std::uint32_t header = storeHeader("KIT", "1");
    const std::uint32_t line = storeComponent(header, "METER", "1", "1", "MAIN", "B2", serial);
    setLotHold("METER", serial, "A", line);
    noteSerialUsed(static_cast<std::uint32_t>(serial));
    // The first two delete attempts are declined with button 2; only the third, answered with 1,
    // removes the line.
    user.in("UpdateINAsHd")
        .click("?DELETE")
        .answerMessage("delete the highlighted record?", 2)
        .clickRow("?LIST", 1)
        .press(ui::key::del)
        .answerMessage("delete the highlighted record?", 2)
        .clickRow("?LIST", 1)
        .click("?DELETE")
        .answerMessage("delete the highlighted record?", 1)
        .click("?Cancel");
    // The deletion holds even though the header form is then cancelled.
    EXPECT_EQ(runStored(header), Response::Cancelled);
    EXPECT_THAT(components(header), IsEmpty());
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "5/0");
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(serial)));
}

// A new serial number adds one INSerial row, an existing one is reused by ID without a new row,
// and a non-serial item keeps SerialID 0.
TEST_F(UpdateINAsHd, TheBuiltItemsSerialNumberIsMadeOnceAndReusedAndAnyOtherItemHasNone) {
    addStock("BOLT", "MAIN", "A1", "50");
    const std::int32_t existing = addSerial("RADIO-OLD");
    struct Case {
        const char* item;
        const char* number;
        std::int32_t expected;   // -1: a new row
    };
    for (const Case& c : {Case{"RADIO", "RADIO-NEW", -1}, Case{"RADIO", "RADIO-OLD", existing}, Case{"KIT", "", 0}}) {
        ScriptedUser own(user.clock());
        own.in("UpdateINAsHd").type("?INAH:ItemID", c.item).press(ui::key::tab);
        if (*c.number) own.type("?LOC:SerialNumber", c.number);
        own.click("?OK").click("?Cancel");
        // Counted before the run so a new serial row shows up as exactly one more.
        const long long serials = rowsOf(INSerial);
        EXPECT_EQ(runNew(), Response::Completed) << c.number;
        const std::uint32_t header = headerOf(c.item);
        ASSERT_NE(header, 0u);
        INAsHd.clear();
        INAH.RecordID = header;
        ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
        // A case with expected -1 falls through to the check that one new row holds the typed
        // number.
        if (c.expected >= 0) {
            EXPECT_EQ(INAH.SerialID.get(), c.expected) << c.number;
            EXPECT_EQ(rowsOf(INSerial), serials);
        } else {
            EXPECT_EQ(rowsOf(INSerial), serials + 1);
            INSerial.clear();
            INS.SerialID = INAH.SerialID;
            ASSERT_EQ(INSerial.get(INSerialRecord::KeySerialID), 0);
            EXPECT_EQ(INS.SerialNo.clipped(), c.number);
        }
        ReadStatus read;
        // Removing each header lets headerOf find the next RADIO case's header rather than the
        // first one.
        ASSERT_EQ(removeAssembly(header, read), 0);
    }
}

TEST_F(UpdateINAsHd, OkRefusesAnItemOrAPlaceNotOnFile) {
    struct Case {
        const char* item;
        const char* location;
        const char* area;
        const char* title;
    };
    // One BOLT line per header keeps the empty-assembly refusal out of the way, so the single
    // message is the bad item, location or area.
    for (const Case& c : {Case{"GHOST", "MAIN", "A1", "Unknown Item"}, Case{"KIT", "NOWHERE", "A1", "Unknown Location"},
                          Case{"KIT", "MAIN", "Z9", "Unknown Area"}}) {
        const std::uint32_t header = storeHeader(c.item, "1", c.location, c.area);
        storeComponent(header, "BOLT", "1", "1");
        ScriptedUser own(user.clock());
        own.in("UpdateINAsHd").click("?OK").answerMessage("", 1).click("?Cancel");
        EXPECT_EQ(runStored(header), Response::Cancelled) << c.title;
        ASSERT_EQ(own.messages().size(), 1u) << c.title;
        EXPECT_EQ(own.messages()[0].request.title, c.title);
    }
}

// Generating KIT at quantity 2 commits 2.5 × 2 = 5 BOLT, which the delete request must release.
TEST_F(UpdateINAsHd, ADeleteRequestRemovesTheHeaderWithItsComponentsWithoutAWindow) {
    addStock("BOLT", "MAIN", "A1", "50");
    const std::uint32_t header = storeHeader("KIT", "2");
    ASSERT_EQ(generateComponents(INAH), 0);
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/5");
    EXPECT_EQ(runStored(header, Request::Delete), Response::Completed);
    EXPECT_THAT(headers(), IsEmpty());
    EXPECT_EQ(rowsOf(INTkDet), 0);
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "50/0");
    // An empty transcript shows the delete request opened no window.
    EXPECT_THAT(user.transcript(), IsEmpty());
}

}  // namespace
}  // namespace krv::test
