#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "assembly_fixture.h"
#include "form_watcher.h"
#include "platform/kits/preview/scripted_previewer.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/ui/keys.h"
#include "suite/call_log.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/probing_user.h"
#include "ticket_numbering.h"
#include "transactions/tickets/assembly_marks.h"
#include "transactions/tickets/update_in_ticket.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A scripted user who notes what the ticket form shows each time it waits (the number field
// when it opens, the control with the focus) and can act once as it opens, as another user
// would meanwhile.
class TicketUser : public ScriptedUser {
public:
    explicit TicketUser(FakeClock& clock) : ScriptedUser(clock) {}

    std::function<void()> onOpen;
    bool toleratesNumberChange = false;   // the number change may or may not be shown
    bool numberChanged = false;
    std::string numberShown;
    std::vector<std::string> focused;
    std::vector<std::string> assemblyBoxes;  // the icon of each row of the assemblies list when it opened

    void awaitInput(ui::Window& window) override {
        if (window.procedureName == "UpdateINTicket") {
            if (!opened_) {
                opened_ = true;
                numberShown = clip(window.control(window.number("?INT:TicketNumber")).text);
                const ui::ListBox& assemblies = window.list(window.number("?LIST:2"));
                for (std::size_t row = 1; row <= assemblies.rowCount(); ++row)
                    assemblyBoxes.push_back(assemblies.cell(row, 1).iconName);
                if (onOpen) onOpen();
            }
            focused.push_back(window.focus() ? window.control(window.focus()).useName : "");
        }
        ScriptedUser::awaitInput(window);
    }

    int messageBox(const ui::MessageRequest& request) override {
        if (toleratesNumberChange && request.title == "Ticket Number Change") {
            numberChanged = true;
            return 1;
        }
        return ScriptedUser::messageBox(request);
    }

private:
    bool opened_ = false;
};

class UpdateINTicket : public AssemblyTest {
protected:
    UpdateINTicket() {
        addKit("KIT", {{"BOLT", 2}});
        addKit("TWIN", {{"BOLT", 1}});
        addStock("BOLT", "MAIN", "A1", "100");
        batch = INB.BatchID;
        existing = {ticket};
        setTicketNumbering(1, 1000);
    }

    // A new ticket of the batch, as the batch browse primes it.
    Response runNew() {
        openStockFiles();
        INB = batchOnFile();
        INTicket.clear();
        INT.BatchID = batch;
        return run(Request::Insert);
    }

    Response runStored(std::uint32_t id, Request request = Request::Change) {
        openStockFiles();
        INB = batchOnFile();
        INTicket.clear();
        INT.TicketID = id;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        return run(request);
    }

    Response run(Request request) {
        globalRequest() = toByte(request);
        ::UpdateINTicket();
        openStockFiles();   // the form closed the files it used
        EXPECT_EQ(openFiles({&INLoc, &INBin, &INAsmbly, &INMasterAlias, &Notes}), 0);
        return responseOf(globalResponse());
    }

    INBatchRecord batchOnFile() {
        INBatch.clear();
        INB.BatchID = batch;
        EXPECT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        return INB;
    }

    // The tickets the test added, as "number status type".
    std::vector<std::string> newTickets() {
        std::vector<std::string> rows;
        INTicket.clear();
        if (INTicket.setToStart(INTicketRecord::KeyTicketID) != 0) return rows;
        while (INTicket.next() == 0)
            if (!existing.contains(INT.TicketID))
                rows.push_back(INT.TicketNumber.clipped() + " " + std::to_string(static_cast<int>(INT.Status)) + " " +
                               INT.Type.clipped());
        return rows;
    }

    INTicketRecord ticketOnFile(std::uint32_t id) {
        INTicket.clear();
        INT.TicketID = id;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        return INT;
    }

    // Each assembly of the ticket as "item filled".
    std::vector<std::string> marks(std::uint32_t id) {
        std::vector<std::string> rows;
        INAsHd.clear();
        INAH.TicketID = id;
        if (INAsHd.set(INAsHdRecord::KeyTicketID) != 0) return rows;
        while (INAsHd.next() == 0 && INAH.TicketID == id)
            rows.push_back(INAH.ItemID.clipped() + " " + std::to_string(static_cast<int>(INAH.Filled)));
        return rows;
    }

    void storeMarked(const char* item, int filled) {
        storeHeader(item, "1");
        INAH.Filled = static_cast<std::uint8_t>(filled);
        ASSERT_EQ(INAsHd.put(), 0);
    }

    static void setCommitted(const char* item, const char* location, const char* area, int committed) {
        INItem.clear();
        INI.ItemID = item;
        INI.LocationID = location;
        INI.BinID = area;
        ASSERT_EQ(INItem.get(INItemRecord::KeyItemLocBin), 0);
        INI.QuantityCommitted = Decimal(committed);
        ASSERT_EQ(INItem.put(), 0);
    }

    // A pick ticket of the batch, not one of the test's new tickets.
    std::uint32_t storedPickTicket() {
        const std::uint32_t id = addTicket(batch, "T");
        existing.insert(id);
        return id;
    }

    // A line of `id` taking `quantity` BOLT from MAIN/A1 to MAIN/B2, marked filled or not.
    static std::uint32_t storeLine(std::uint32_t id, const char* quantity, int filled = 0) {
        primeLine(id, "Location", "BOLT", quantity);
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.LocationTo = "MAIN";
        INTD.BinTo = "B2";
        INTD.Filled = static_cast<std::uint8_t>(filled);
        return saveLine();
    }

    // The marks of the lines of `id` in line order ("101").
    static std::string lineMarks(std::uint32_t id) {
        std::string marked;
        INTkDet.clear();
        INTD.TicketID = id;
        if (INTkDet.set(INTkDetRecord::KeyTicketID) != 0) return marked;
        while (INTkDet.next() == 0 && INTD.TicketID == id) marked += std::to_string(static_cast<int>(INTD.Filled));
        return marked;
    }

    // Ticks "Create Assemblies" and builds one `item` through the assemblies list.
    static ScriptedUser& newAssemblyTicket(ScriptedUser& who, const char* item = "KIT") {
        return who.in("UpdateINTicket").click("?INT:TYPE").click("?INSERT:2")
            .in("UpdateINAsHd").type("?INAH:ItemID", item).press(ui::key::tab).click("?OK")
            .click("?Cancel")   // the next new assembly is given up
            .in("UpdateINTicket");
    }

    std::uint16_t batch = 0;
    std::set<std::uint32_t> existing;   // tickets on file before the test's own
};

// Automatic numbering offers the counter's value; OK takes it and raises the counter in one
// short write, or keeps a number typed over, or takes the current one when another ticket
// took the offered number meanwhile.
TEST_F(UpdateINTicket, TheNumberOfferedAtOpenIsConfirmedOrReplacedAtOk) {
    struct Case {
        const char* what;
        int automatic;
        std::int32_t counterAtOpen;
        const char* typed;          // nullptr: the offered number is left
        std::int32_t takenMeanwhile;   // 0: nobody else saved a ticket
        const char* shown;
        const char* stored;
        std::int32_t counterAfter;
    };
    for (const Case& c : {Case{"offered", 1, 1000, nullptr, 0, "1000", "1000", 1001},
                          Case{"typed over", 1, 1000, "T-77", 0, "1000", "T-77", 1000},
                          Case{"taken meanwhile", 1, 1000, nullptr, 1001, "1000", "1001", 1002},
                          Case{"counter at 0", 1, 0, nullptr, 0, "", "", 1},
                          Case{"numbering off", 0, 500, nullptr, 0, "", "", 500}}) {
        setTicketNumbering(c.automatic, c.counterAtOpen);
        TicketUser who(user.clock());
        if (c.takenMeanwhile) who.onOpen = [&] { setTicketNumbering(1, c.takenMeanwhile); };
        if (c.typed) who.in("UpdateINTicket").type("?INT:TicketNumber", c.typed).press(ui::key::tab);
        newAssemblyTicket(who).click("?OK");
        if (c.takenMeanwhile) who.answerMessage("from 1000 to 1001", 1);
        EXPECT_EQ(runNew(), Response::Completed) << c.what;
        EXPECT_EQ(TicketAddedFlag, 1) << c.what;
        TicketAddedFlag = 0;
        EXPECT_EQ(who.numberShown, c.shown) << c.what;
        ASSERT_EQ(newTickets().size(), 1u) << c.what;
        EXPECT_EQ(newTickets().front(), std::string(c.stored) + " 1 A") << c.what;
        EXPECT_EQ(nextTicketNumber(), c.counterAfter) << c.what;
        EXPECT_EQ(who.messages().size(), c.takenMeanwhile ? 1u : 0u) << c.what;
        if (c.takenMeanwhile) {
            EXPECT_EQ(who.messages()[0].request.title, "Ticket Number Change");
        }
        INTicket.clear();
        ASSERT_EQ(INTicket.setToStart(INTicketRecord::KeyTicketID), 0);
        while (INTicket.next() == 0) {
            if (!existing.count(INT.TicketID)) {
                EXPECT_EQ(INT.UserID, "ADM") << c.what;  // who entered it
            }
            existing.insert(INT.TicketID);
        }
    }
}

TEST_F(UpdateINTicket, TwoUsersSavingNewTicketsAtOnceGetTwoNumbers) {
    std::latch bothOpen(2);
    std::mutex guard;
    int changes = 0;
    runTwoSessions([&](int, ScriptedUser& own) {
        TicketUser who(own.clock());
        who.toleratesNumberChange = true;
        who.onOpen = [&] { bothOpen.arrive_and_wait(); };   // both were offered 1000
        newAssemblyTicket(who).click("?OK");
        EXPECT_EQ(runNew(), Response::Completed);
        std::lock_guard lock(guard);
        changes += who.numberChanged ? 1 : 0;
        EXPECT_EQ(who.numberShown, "1000");
    });
    std::vector<std::string> numbers = newTickets();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_THAT(numbers, ElementsAre("1000 1 A", "1001 1 A"));
    EXPECT_EQ(changes, 1);   // the later OK told its user
    EXPECT_EQ(nextTicketNumber(), 1002);
}

// The assemblies list shows each assembly's mark as a tick box, as the distribution list does.
TEST_F(UpdateINTicket, TheAssembliesListShowsEachMarkAsATickBox) {
    storeMarked("KIT", 1);
    storeMarked("TWIN", 0);
    TicketUser who(user.clock());
    who.in("UpdateINTicket").click("?CANCEL");
    EXPECT_EQ(runStored(ticket), Response::Cancelled);
    EXPECT_THAT(who.assemblyBoxes, ElementsAre("~Checkon.ico", "~Checkoff.ico"));
}

// A batch that repeats inserts goes on with another new ticket after each one saved; the one
// given up at the end leaves nothing.
TEST_F(UpdateINTicket, RepeatedInsertOffersTheNextNumberAndTheLastTicketGivenUpLeavesNothing) {
    INB = batchOnFile();
    INB.ReInsert = 1;
    ASSERT_EQ(INBatch.put(), 0);
    TicketUser who(user.clock());
    newAssemblyTicket(who).click("?OK");
    newAssemblyTicket(who, "TWIN").click("?CANCEL");
    EXPECT_EQ(runNew(), Response::Completed);
    EXPECT_EQ(TicketAddedFlag, 1);
    TicketAddedFlag = 0;
    EXPECT_THAT(newTickets(), ElementsAre("1000 1 A"));
    EXPECT_EQ(nextTicketNumber(), 1001);
    std::vector<std::string> items;
    INAsHd.clear();
    ASSERT_EQ(INAsHd.setToStart(INAsHdRecord::KeyRecordID), 0);
    while (INAsHd.next() == 0) items.push_back(INAH.ItemID.clipped());
    EXPECT_THAT(items, ElementsAre("KIT"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "100/2");
}

TEST_F(UpdateINTicket, OkWithoutLineItemsIsRefusedAndACancelledNewTicketStoresNothing) {
    user.in("UpdateINTicket").click("?OK")                                      // a pick ticket without lines
        .answerMessage("This ticket cannot be saved with no line items attached.", 1)
        .click("?INT:TYPE").click("?OK")                                       // an assembly ticket without assemblies
        .answerMessage("no line items", 1)
        .click("?CANCEL");
    EXPECT_EQ(runNew(), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.title, "Please Enter Line Items");
    EXPECT_THAT(newTickets(), IsEmpty());
    EXPECT_EQ(nextTicketNumber(), 1000);
    EXPECT_EQ(TicketAddedFlag, 0);
}

// The marks are loaded from the stored assemblies, changed in memory and stored with the
// ticket's fill status at OK only.
TEST_F(UpdateINTicket, TheAssemblyMarksAndTheFillStatusAreStoredByOkOnly) {
    storeMarked("KIT", 1);
    storeMarked("TWIN", 0);
    storeMarked("BOLT", 0);
    struct Case {
        const char* what;
        std::function<void(ScriptedUser&)> marking;
        int status;
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"two of three",
         [](ScriptedUser& who) { who.clickRow("?LIST:2", 2, 1); },   // a click in the mark column
         2, {"KIT 1", "TWIN 1", "BOLT 0"}},
        {"all", [](ScriptedUser& who) { who.click("?DASTAGALL:2"); }, 3, {"KIT 1", "TWIN 1", "BOLT 1"}},
        {"none", [](ScriptedUser& who) { who.click("?DASUNTAGALL:2"); }, 1, {"KIT 0", "TWIN 0", "BOLT 0"}},
        {"one, by the button", [](ScriptedUser& who) { who.clickRow("?LIST:2", 3, 2).click("?DASTAG:2"); }, 2,
         {"KIT 0", "TWIN 0", "BOLT 1"}},
    };
    for (const Case& c : cases) {
        c.marking(user.in("UpdateINTicket"));
        user.click("?OK");
        EXPECT_EQ(runStored(ticket), Response::Completed) << c.what;
        EXPECT_EQ(ticketOnFile(ticket).Status, c.status) << c.what;
        EXPECT_EQ(marks(ticket), c.stored) << c.what;
    }
    user.in("UpdateINTicket").click("?DASTAGALL:2").click("?CANCEL");
    EXPECT_EQ(runStored(ticket), Response::Cancelled);
    EXPECT_THAT(marks(ticket), ElementsAre("KIT 0", "TWIN 0", "BOLT 1"));
    EXPECT_EQ(ticketOnFile(ticket).Status, 2);
}

TEST_F(UpdateINTicket, TheShowModesListTheMarkedOrUnmarkedAssembliesAndReverseActsOnThoseShown) {
    storeMarked("KIT", 1);
    storeMarked("TWIN", 0);
    storeMarked("BOLT", 0);
    std::vector<std::string> shown;
    ProbingUser who;
    who.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINTicket") return;
        const ui::Control& mode = controlOf(window, "?DASSHOWTAG:2");
        std::string rows = mode.text + ":";
        const ui::ListBox& list = window.list(window.number("?LIST:2"));
        for (std::size_t row = 1; row <= list.rowCount(); ++row)
            rows += " " + clip(list.field(row, 0)) + clip(list.field(row, 6));
        if (shown.empty() || shown.back() != rows) shown.push_back(rows);
    });
    who.in("UpdateINTicket")
        .click("?DASSHOWTAG:2")   // tagged
        .click("?DASSHOWTAG:2")   // untagged
        .click("?DASREVTAG:2")    // the two shown become the marked ones, and the other the one shown
        .click("?DASSHOWTAG:2")   // all
        .click("?OK");
    EXPECT_EQ(runStored(ticket), Response::Completed);
    EXPECT_THAT(shown, ElementsAre("Show All: *KIT TWIN BOLT", "Showing Tagged: *KIT", "Showing UnTagged: TWIN BOLT",
                                   "Showing UnTagged: KIT", "Show All: KIT *TWIN *BOLT"));
    EXPECT_THAT(marks(ticket), ElementsAre("KIT 0", "TWIN 1", "BOLT 1"));
}

// The assembly's components go through the one line removal: each commitment comes off its
// source and each serial lot held for a component ('A') is free again.
TEST_F(UpdateINTicket, DeletingAnAssemblyTakesItsComponentsCommitmentsAndHoldsWithIt) {
    addStock("METER", "MAIN", "B2", "5", "1");
    setCommitted("BOLT", "MAIN", "A1", 6);
    const std::int32_t serial = addSerial("MTR-1");
    addLot({.item = "METER", .date = 80000, .quantity = "1", .unitCost = 9, .serialId = serial, .bin = "B2"});
    const std::uint32_t header = storeHeader("KIT", "2");
    storeComponent(header, "BOLT", "2", "4");
    const std::uint32_t meter = storeComponent(header, "METER", "1", "1", "MAIN", "B2", serial);
    setLotHold("METER", serial, "A", meter);
    const std::uint32_t kept = storeHeader("TWIN", "1");
    storeComponent(kept, "BOLT", "1", "2");

    user.in("UpdateINTicket").clickRow("?LIST:2", 1, 2).click("?DELETE:2")
        .answerMessage("Are you sure you want to delete the highlighted record?", 2)   // No
        .click("?DELETE:2").answerMessage("Are you sure", 1)
        .click("?CANCEL");
    runStored(ticket);
    EXPECT_THAT(headers(), ElementsAre("TWIN 1 MAIN/A1 serial 0 listed 1"));
    EXPECT_THAT(components(header), IsEmpty());
    EXPECT_THAT(components(kept), ElementsAre("BOLT 1/2 MAIN/A1 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "100/2");
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "5/0");
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
}

TEST_F(UpdateINTicket, ACancelledNewTicketLeavesNoRowsCommitmentsOrNotes) {
    std::uint32_t added = 0;
    TicketUser who(user.clock());
    who.onOpen = [&] {   // a note written for the new ticket while its form is open
        added = INT.TicketID;
        ASSERT_EQ(openFiles({&Notes}), 0);
        Notes.clear();
        NOTE.FileName = "INTicket";
        NOTE.EntityID = std::to_string(added);
        NOTE.Note = "Deliver to gate 3";
        ASSERT_EQ(Notes.add(), 0);
    };
    newAssemblyTicket(who).click("?CANCEL");
    EXPECT_EQ(runNew(), Response::Cancelled);
    ASSERT_NE(added, 0u);
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "100/0");
    EXPECT_THAT(newTickets(), IsEmpty());
    EXPECT_EQ(INAsHd.records(), 0);
    EXPECT_EQ(INTkDet.records(), 0);
    EXPECT_EQ(Notes.records(), 0);
    EXPECT_EQ(nextTicketNumber(), 1000);
}

// An id not on file opens the entry's lookup; cancelled, the focus is back on the entry and
// nothing is saved.
TEST_F(UpdateINTicket, AnUnknownDefaultOpensItsLookupAndCancelledKeepsTheFocusThere) {
    ASSERT_EQ(openFiles({&INLoc, &JCHeader, &EQHeader, &GLMaster}), 0);
    struct Case {
        int destinationRow;   // 0: the source location, which needs no destination type
        const char* entry;
        const char* lookup;
    };
    for (const Case& c : {Case{0, "?INT:DefaultLocFrom", "BrowseINLoc"}, Case{1, "?INT:DefaultLocTo", "BrowseINLoc"},
                          Case{2, "?INT:DefaultJobID", "BROWSEJCHEADER"},
                          Case{3, "?INT:DefaultEquipmentID", "BROWSEEQHEADER"},
                          Case{4, "?INT:DefaultAccount", "BROWSEGLMASTER"}}) {
        TicketUser who(user.clock());
        who.in("UpdateINTicket");
        if (c.destinationRow) who.choose("?INT:DefaultType", c.destinationRow);
        who.type(c.entry, "NOWHERE").press(ui::key::tab)
            .in(c.lookup).close()
            .in("UpdateINTicket").click("?CANCEL");
        EXPECT_EQ(runNew(), Response::Cancelled) << c.entry;
        EXPECT_THAT(who.transcriptText(), HasSubstr("open " + std::string(c.lookup))) << c.entry;
        ASSERT_GE(who.focused.size(), 2u) << c.entry;
        EXPECT_EQ(who.focused.back(), c.entry);
        EXPECT_THAT(newTickets(), IsEmpty()) << c.entry;
    }
}

// Only the destination of the chosen type shows its entry (the keypad's 5 chooses Job), and the
// type of a ticket is fixed once it holds a line or an assembly.
TEST_F(UpdateINTicket, TheDefaultsShowTheChosenDestinationAndTheTypeBoxLocksOnceAssembliesExist) {
    FormWatcher watcher(user.clock(), "?INT:TYPE", true);
    watcher.watched = {"?INT:TYPE", "?INT:DefaultLocTo", "?INT:DefaultJobID", "?INT:DefaultAccount", "?LIST:2"};
    watcher.in("UpdateINTicket").choose("?INT:DefaultType", 4).press(ui::key::keypad5);
    newAssemblyTicket(watcher).click("?OK");
    EXPECT_EQ(runNew(), Response::Completed);
    const std::string box = "?INT:TYPE=Create Assemblies; ";
    EXPECT_THAT(watcher.states,
                ElementsAre(box + "?INT:DefaultLocTo hidden; ?INT:DefaultJobID hidden; ?INT:DefaultAccount hidden; ?LIST:2 hidden; ",
                            box + "?INT:DefaultLocTo hidden; ?INT:DefaultJobID hidden; ?INT:DefaultAccount=; ?LIST:2 hidden; ",
                            box + "?INT:DefaultLocTo hidden; ?INT:DefaultJobID=; ?INT:DefaultAccount hidden; ?LIST:2 hidden; ",
                            box + "?INT:DefaultLocTo hidden; ?INT:DefaultJobID hidden; ?INT:DefaultAccount hidden; ?LIST:2=; ",
                            "?INT:TYPE disabled; ?INT:DefaultLocTo hidden; ?INT:DefaultJobID hidden; "
                            "?INT:DefaultAccount hidden; ?LIST:2=; "));
}

// The history key puts back a field of the last ticket saved, the type and destination type
// with what they show.
TEST_F(UpdateINTicket, TheHistoryKeyPutsBackTheLastTicketsTypeAndDestination) {
    user.in("UpdateINTicket").choose("?INT:DefaultType", 2).type("?INT:Description", "Job run").press(ui::key::tab);
    newAssemblyTicket(user).click("?OK");
    runNew();
    FormWatcher watcher(user.clock(), "?INT:TYPE");
    watcher.watched = {"?INT:Description", "?INT:DefaultJobID", "?LIST:2"};
    watcher.in("UpdateINTicket")
        .click("?INT:Description").press(ui::key::ctrlQuote)
        .choose("?INT:DefaultType", 1).press(ui::key::ctrlQuote)
        .click("?INT:TYPE").click("?INT:TYPE").press(ui::key::ctrlQuote)
        .click("?CANCEL");
    runNew();
    EXPECT_THAT(watcher.states, ElementsAre("?INT:Description=; ?INT:DefaultJobID hidden; ?LIST:2 hidden; ",
                                            "?INT:Description=Job run; ?INT:DefaultJobID hidden; ?LIST:2 hidden; ",
                                            "?INT:Description=Job run; ?INT:DefaultJobID=; ?LIST:2 hidden; ",
                                            "?INT:Description=Job run; ?INT:DefaultJobID hidden; ?LIST:2=; ",
                                            "?INT:Description=Job run; ?INT:DefaultJobID=; ?LIST:2 hidden; ",
                                            "?INT:Description=Job run; ?INT:DefaultJobID hidden; ?LIST:2=; "));
}

// A line added through the distribution list belongs to the new ticket, and its mark is
// stored with the ticket by OK.
TEST_F(UpdateINTicket, ALineAddedThroughTheListIsSavedWithTheTicketAndItsMark) {
    user.in("UpdateINTicket").click("?INSERT")
        .in("UpdateINTkDet")
        .type("?INTD:ItemID", "BOLT").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "3").press(ui::key::tab)
        .type("?INTD:LocationTo", "MAIN").press(ui::key::tab)
        .type("?INTD:BinTo", "B2").press(ui::key::tab)
        .click("?OK")
        .in("UpdateINTicket").clickRow("?LIST", 1, 3).click("?TAG").click("?OK");
    EXPECT_EQ(runNew(), Response::Completed);
    ASSERT_THAT(newTickets(), ElementsAre("1000 3 T"));
    INTicket.clear();
    ASSERT_EQ(INTicket.setToStart(INTicketRecord::KeyTicketID), 0);
    std::uint32_t added = 0;
    while (INTicket.next() == 0) added = INT.TicketID;
    EXPECT_EQ(lineMarks(added), "1");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "100/3");
}

// The marks of a pick ticket's lines are loaded from the lines, changed in memory, and stored
// with the ticket's fill status at OK only.
TEST_F(UpdateINTicket, TheLineMarksAndTheFillStatusAreStoredByOkOnly) {
    const std::uint32_t pick = storedPickTicket();
    storeLine(pick, "1", 1);
    storeLine(pick, "2");
    storeLine(pick, "3");
    struct Case {
        const char* what;
        std::function<void(ScriptedUser&)> marking;
        int status;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"two of three", [](ScriptedUser& who) { who.clickRow("?LIST", 3, 3).click("?TAG"); }, 2, "101"},
        {"all", [](ScriptedUser& who) { who.click("?TAGALL"); }, 3, "111"},
        {"none", [](ScriptedUser& who) { who.click("?UNTAGALL"); }, 1, "000"},
    };
    for (const Case& c : cases) {
        c.marking(user.in("UpdateINTicket"));
        user.click("?OK");
        EXPECT_EQ(runStored(pick), Response::Completed) << c.what;
        EXPECT_EQ(ticketOnFile(pick).Status, c.status) << c.what;
        EXPECT_EQ(lineMarks(pick), c.stored) << c.what;
    }
    user.in("UpdateINTicket").click("?TAGALL").click("?CANCEL");
    EXPECT_EQ(runStored(pick), Response::Cancelled);
    EXPECT_EQ(lineMarks(pick), "000");
    EXPECT_EQ(ticketOnFile(pick).Status, 1);
}

// A line deleted in the form sets the ticket's status at once, and the form's own OK still
// saves the header it holds.
TEST_F(UpdateINTicket, ALineDeletedInTheFormSetsTheStatusAndOkStillSaves) {
    const std::uint32_t pick = storedPickTicket();
    storeLine(pick, "1", 1);
    storeLine(pick, "2");
    user.in("UpdateINTicket")
        .type("?INT:Description", "Shelving")
        .clickRow("?LIST", 2, 3)
        .click("?DELETE")
        .answerMessage("Are you sure", 1);
    user.in("UpdateINTicket").click("?CANCEL");
    EXPECT_EQ(runStored(pick), Response::Cancelled);
    EXPECT_EQ(ticketOnFile(pick).Status, 3);  // the one line left is filled
    EXPECT_EQ(lineMarks(pick), "1");

    storeLine(pick, "3");
    user.in("UpdateINTicket")
        .type("?INT:Description", "Shelving")
        .clickRow("?LIST", 1, 3)
        .click("?DELETE")
        .answerMessage("Are you sure", 1)
        .click("?OK");
    EXPECT_EQ(runStored(pick), Response::Completed);
    EXPECT_EQ(ticketOnFile(pick).Description.clipped(), "Shelving");
    EXPECT_EQ(ticketOnFile(pick).Status, 1);  // the filled line went
    EXPECT_EQ(user.messages().size(), 2u);    // the two questions only
}

// OK keeps only what belongs to the ticket's kind; what goes takes its commitment with it.
TEST_F(UpdateINTicket, OkRemovesTheLinesOfTheOtherKindWithTheirCommitments) {
    setCommitted("BOLT", "MAIN", "A1", 7);
    const std::uint32_t pick = storedPickTicket();
    storeLine(pick, "1");
    const std::uint32_t listed = storeHeader("KIT", "2");   // an assembly listed on the pick ticket
    INAH.TicketID = pick;
    ASSERT_EQ(INAsHd.put(), 0);
    storeComponent(listed, "BOLT", "2", "4");
    storeHeader("TWIN", "1");
    storeLine(ticket, "2");                                  // a plain line on the assembly ticket
    for (const std::uint32_t id : {pick, ticket}) {
        user.in("UpdateINTicket").click("?OK");
        EXPECT_EQ(runStored(id), Response::Completed);
    }
    EXPECT_THAT(components(listed), IsEmpty());
    EXPECT_EQ(lineMarks(pick), "0");
    EXPECT_EQ(lineMarks(ticket), "");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "100/1");
}

// The printed ticket is read from the file: printing writes the header with what the form
// shows first. A new ticket printed is then stored once by OK, or removed by Cancel.
TEST_F(UpdateINTicket, PrintingWritesTheHeaderAsShownFirst) {
    TempFolder temp{"krv-ticket-form"};
    setTempFolder(temp.string());
    IniFile::setIniFolder(modulePath(temp.string()));
    GLO.DATAPATH = modulePath(folder.path());
    GLO.PRINTPREVIEW = 1;
    preview::ScriptedPreviewer previewer;
    preview::ScopedPreviewer installed{previewer};
    for (const char* ending : {"?CANCEL", "?OK"}) {
        user.in("UpdateINTicket").type("?INT:Description", std::string("Crane kit ") + ending).press(ui::key::tab);
        newAssemblyTicket(user).click("?PRINT").click(ending);
        runNew();
    }
    ASSERT_EQ(previewer.calls().size(), 2u);
    for (const auto& call : previewer.calls()) {
        std::string text;
        for (const auto& page : call.pageLines)
            for (const std::string& line : page) text += line + "\n";
        EXPECT_THAT(text, HasSubstr("Crane kit"));
        EXPECT_THAT(text, HasSubstr("1000"));
    }
    EXPECT_THAT(newTickets(), ElementsAre("1000 1 A"));   // the cancelled one left nothing
    EXPECT_EQ(nextTicketNumber(), 1001);
    IniFile::setIniFolder("");
    setTempFolder("");
}

TEST_F(UpdateINTicket, TheActivityLogNamesAddedTicketsAndChangedOnesOnly) {
    ASSERT_EQ(openFiles({&UserLog}), 0);
    GLO.LOGUSERACTIVITY = 2;
    newAssemblyTicket(user).click("?OK");
    runNew();
    storeHeader("KIT", "1");
    user.in("UpdateINTicket").click("?OK");                 // nothing changed
    runStored(ticket);
    user.in("UpdateINTicket").type("?INT:TicketNumber", "T-9").press(ui::key::tab).click("?OK");
    runStored(ticket);
    GLO.LOGUSERACTIVITY = 0;
    ASSERT_EQ(openFiles({&UserLog}), 0);
    std::vector<std::string> logged;
    UserLog.clear();
    ASSERT_EQ(UserLog.set(), 0);
    while (UserLog.next() == 0) logged.push_back(USL.Area.clipped() + ": " + USL.Text.clipped());
    EXPECT_THAT(logged, ElementsAre("IN Pick Tickets: Added pick ticket 1000", "IN Pick Tickets: Changed pick ticket T-9"));
}

// A ticket opened to view calls nothing and stores nothing.
TEST_F(UpdateINTicket, AViewedTicketOpensNoOtherFormAndStoresNothing) {
    storeMarked("KIT", 0);
    user.in("UpdateINTicket").click("?INSERT:2").click("?DELETE:2").click("?DASTAGALL:2")
        .type("?INT:Description", "Seen only").press(ui::key::tab).click("?OK");
    EXPECT_EQ(runStored(ticket, Request::View), Response::Cancelled);
    EXPECT_THAT(user.transcriptText(), HasSubstr("View Record in Batch ("));
    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("open UpdateINAsHd")));
    EXPECT_THAT(marks(ticket), ElementsAre("KIT 0"));
    EXPECT_EQ(ticketOnFile(ticket).Description.clipped(), "");

    const std::uint32_t pick = storedPickTicket();
    storeLine(pick, "1");
    user.in("UpdateINTicket").click("?CALLLOOKUP").click("?POPCALENDAR").click("?OK");
    EXPECT_EQ(runStored(pick, Request::View), Response::Cancelled);
    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("open BrowseINLoc")));
    EXPECT_EQ(lineMarks(pick), "0");
}

TEST_F(UpdateINTicket, NotesOpenTheNotesOfTheTicketTitledWithItsNumber) {
    storeHeader("KIT", "1");
    INT = ticketOnFile(ticket);
    INT.TicketNumber = "T-5";
    ASSERT_EQ(INTicket.put(), 0);
    suite::clearCallLog();
    user.in("UpdateINTicket").click("?NOTES").in("BROWSENOTE").close().in("UpdateINTicket").click("?CANCEL");
    runStored(ticket);
    EXPECT_THAT(user.transcriptText(), HasSubstr("open BROWSENOTE \"Notes for Unposted Inventory Pick Ticket T-5\""));
    std::vector<std::string> calls;
    for (const suite::SiblingCall& call : suite::callLog())
        if (call.entry == "KRVMISC:BROWSENOTE") calls.push_back(call.argument);
    EXPECT_THAT(calls, ElementsAre("INTicket " + std::to_string(ticket)));
}

// The generation works on the ticket on the form: its one item has one preferred vendor.
TEST_F(UpdateINTicket, GeneratePurchaseOrdersLooksAtTheTicketsOwnItems) {
    ASSERT_EQ(openFiles({&APVendor, &INVendor}), 0);
    addVendor(20, "Bolt Brothers");
    addVendorLine("BOLT", 20, 1, "1");
    const std::uint32_t pick = storedPickTicket();
    storeLine(pick, "4");
    user.in("UpdateINTicket").click("?GENERATEPO")
        .answerMessage("can be created for 1 Vendor", 2)   // No
        .click("?CANCEL");
    EXPECT_EQ(runStored(pick), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Create Purchase Order?");
}

TEST_F(UpdateINTicket, ADeleteRequestRemovesTheHeaderWithoutAsking) {
    EXPECT_EQ(runStored(ticket, Request::Delete), Response::Completed);
    EXPECT_EQ(INTicket.records(), 0);
    EXPECT_TRUE(user.messages().empty());
}

}  // namespace
}  // namespace krv::test
