#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "distribution_fixture.h"
#include "frame/form/form.h"
#include "frame/row_striping.h"
#include "platform/runtime/ui/keys.h"
#include "records/short_write.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions/tickets/distribution_group.h"
#include "transactions/tickets/ticket_fill.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

// A window holding just the group, as the ticket form places it.
class DistributionWindow : public form::DeclaredForm {
public:
    explicit DistributionWindow(DistributionHost host) : DeclaredForm(declaration(*this, std::move(host))) {}

    void Opening() override { EXPECT_TRUE(group_.rebuild()); }

private:
    static form::FormSpec declaration(DeclaredForm& window, DistributionHost host) {
        return {.procedure = "DistributionWindow",
                .caption = "Distribution Detail",
                .size = {0, 0, 440, 150},
                .parts = {form::group(makeDistributionGroup(window, std::move(host), {4, 4, 432, 140}))}};
    }

    DistributionGroup& group_ = group<DistributionGroup>();
};

// A scripted user who notes, each time a window waits, what it shows: the distribution list
// as "mark plus-minus item|description" rows (a "." for a blank mark or plus-minus), and the
// item of a line or assembly form.
class ListWatcher : public ScriptedUser {
public:
    explicit ListWatcher(FakeClock& clock) : ScriptedUser(clock) {}

    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> forms;
    std::vector<std::string> disabled;   // the list's buttons disabled when it first waited
    bool striped = false;                // its second row took the stripe's background

    void awaitInput(ui::Window& window) override {
        if (window.procedureName == "DistributionWindow") noteList(window);
        if (window.procedureName == "UpdateINTkDet") noteForm(window, "?INTD:ItemID");
        if (window.procedureName == "UpdateINAsHd") noteForm(window, "?INAH:ItemID");
        ScriptedUser::awaitInput(window);
    }

private:
    void noteList(ui::Window& window) {
        const ui::ListBox& list = window.list(window.number("?LIST"));
        std::vector<std::string> rows;
        for (std::size_t row = 1; row <= list.rowCount(); ++row) {
            const std::string plusMinus = list.cell(row, 2).text;
            rows.push_back(std::string(list.cell(row, 1).iconName == "~Checkon.ico" ? "*" : ".") +
                           (plusMinus.empty() ? "." : plusMinus) + " " + list.cell(row, 3).text + "|" +
                           clip(list.cell(row, 4).text));
        }
        if (lists.empty()) {
            for (const char* button : {"?TAG", "?TAGALL", "?UNTAGALL", "?INSERT", "?CHANGE", "?DELETE"})
                if (!window.isEnabled(window.number(button))) disabled.push_back(button);
            striped = list.rowCount() >= 2 && list.cell(2, 4).background == buttonFaceColour &&
                      list.cell(1, 4).background == defaultColour;
        }
        if (lists.empty() || lists.back() != rows) lists.push_back(rows);
    }

    void noteForm(ui::Window& window, const char* item) {
        const std::string shown = window.procedureName + " " + clip(window.control(window.number(item)).text);
        if (forms.empty() || forms.back() != shown) forms.push_back(shown);
    }
};

// A scripted user who, the first time a window waits for input, first waits for the other
// session (`meet`: until every session's user has come that far, or until the other has
// written).
class MeetingUser : public ScriptedUser {
public:
    MeetingUser(FakeClock& clock, std::function<void()> meet) : ScriptedUser(clock), meet_(std::move(meet)) {}
    MeetingUser(FakeClock& clock, std::latch& meeting)
        : MeetingUser(clock, [&meeting] { meeting.arrive_and_wait(); }) {}

    void awaitInput(ui::Window& window) override {
        if (!met_) meet_();
        met_ = true;
        ScriptedUser::awaitInput(window);
    }

private:
    std::function<void()> meet_;
    bool met_ = false;
};

class DistributionGroupTest : public DistributionTest {
protected:
    // Runs the window for the ticket in INT; the ticket is read again after.
    void run(bool viewOnly = false) {
        DistributionWindow window(DistributionHost{
            .viewOnly = viewOnly, .rowsChanged = [this] { ++rebuilds; }, .ticketGone = {}, .lineFormClosed = {}});
        window.Run();
        useTicket();
    }

    // The rows as another session reads them.
    std::vector<std::string> rowsOfAnotherSession() {
        std::vector<std::string> rows;
        std::thread other([&] {
            folder.useOnThisThread();
            openStockFiles();
            INTicket.clear();
            INT.TicketID = ticket;
            ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
            EXPECT_FALSE(BuildDistributionList().failed());
            rows = queueRows();
            closeSessionConnections();
        });
        other.join();
        return rows;
    }

    bool expandedOnFile(std::uint32_t assembly) {
        INAsHd.clear();
        INAH.RecordID = assembly;
        EXPECT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
        return INAH.Expanded == 1;
    }

    // The fixture's ticket made a pick ticket of status `status`.
    void usePickTicket(int status) {
        INT.Type = "T";
        INT.Status = static_cast<unsigned>(status);
        ASSERT_EQ(INTicket.put(), 0);
    }

    int statusOnFile() {
        openStockFiles();
        INTicket.clear();
        INT.TicketID = ticket;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        return INT.Status;
    }

    int rebuilds = 0;
};

// Marks stay on the screen (and through a rebuild of the rows) until the form's OK stores them,
// and only those of lines are stored.
TEST_F(DistributionGroupTest, MarksChangeOnTheScreenOnlyAndOkStoresThoseOfLines) {
    const std::uint32_t first = addPick("PIPE", "1");
    const std::uint32_t second = addPick("PIPE", "2");
    const std::uint32_t assembly = addAssembly("KIT", "1", true);
    const std::uint32_t component = storeComponent(assembly, "BOLT", "2", "2");
    ListWatcher watcher(user.clock());
    watcher.in("DistributionWindow")
        .clickRow("?LIST", 2, 3).click("?TAG")
        .click("?TAGALL")
        .click("?UNTAGALL")
        .clickRow("?LIST", 2, 3).click("?TAG")
        .clickRow("?LIST", 3, 1)   // collapses the assembly: the rows are read again
        .close();

    run();

    EXPECT_THAT(watcher.lists, ElementsAre(ElementsAre(".. PIPE|Steel pipe", ".. PIPE|Steel pipe", ".- KIT|KIT part",
                                                       ".. BOLT|  BOLT part"),
                                           ElementsAre(".. PIPE|Steel pipe", "*. PIPE|Steel pipe", ".- KIT|KIT part",
                                                       ".. BOLT|  BOLT part"),
                                           ElementsAre("*. PIPE|Steel pipe", "*. PIPE|Steel pipe", "*- KIT|KIT part",
                                                       "*. BOLT|  BOLT part"),
                                           ElementsAre(".. PIPE|Steel pipe", ".. PIPE|Steel pipe", ".- KIT|KIT part",
                                                       ".. BOLT|  BOLT part"),
                                           ElementsAre(".. PIPE|Steel pipe", "*. PIPE|Steel pipe", ".- KIT|KIT part",
                                                       ".. BOLT|  BOLT part"),
                                           ElementsAre(".. PIPE|Steel pipe", "*. PIPE|Steel pipe", ".+ KIT|KIT part")));
    EXPECT_TRUE(watcher.striped);
    EXPECT_EQ(filledOnFile(first) + filledOnFile(second), 0);   // nothing stored by the list itself

    for (DistributionRow& row : distributionQueue()) row.marked = true;   // Tag All, then OK
    const LineFillCount count = storeLineMarks();
    EXPECT_EQ(count.filled, 2);
    EXPECT_EQ(filledOnFile(first), 1);
    EXPECT_EQ(filledOnFile(second), 1);
    EXPECT_EQ(filledOnFile(component), 0);
}

TEST_F(DistributionGroupTest, AClickInTheFirstColumnOfAHeaderExpandsItForEverySession) {
    addPick("PIPE", "1");
    const std::uint32_t assembly = addAssembly("KIT", "1", false);
    storeComponent(assembly, "BOLT", "2", "2");
    storeComponent(assembly, "METER", "1", "1");
    ListWatcher watcher(user.clock());
    watcher.in("DistributionWindow")
        .clickRow("?LIST", 1, 1)   // a line's first column: nothing to expand
        .clickRow("?LIST", 2, 3)   // a header's other columns only highlight it
        .clickRow("?LIST", 2, 1)
        .close();

    run();

    EXPECT_THAT(watcher.lists, ElementsAre(ElementsAre(".. PIPE|Steel pipe", ".+ KIT|KIT part"),
                                           ElementsAre(".. PIPE|Steel pipe", ".- KIT|KIT part", ".. BOLT|  BOLT part",
                                                       ".. METER|  METER part")));
    EXPECT_EQ(rebuilds, 2);   // the opening's and the click's
    EXPECT_TRUE(expandedOnFile(assembly));
    EXPECT_THAT(rowsOfAnotherSession(), ElementsAre(".. PIPE|Steel pipe|1|MAIN A1|MAIN B2", ".- KIT|KIT part|1||",
                                                    ".. BOLT|  BOLT part|2||", ".. METER|  METER part|1||"));

    watcher.in("DistributionWindow").clickRow("?LIST", 2, 1).close();
    run();
    EXPECT_FALSE(expandedOnFile(assembly));
}

// Insert (button or key) opens the line form for a new line of the ticket; Change (button or
// double click) opens a line in the line form, and a header or component row its assembly in
// the assembly form. The rows are read again afterwards.
TEST_F(DistributionGroupTest, InsertAndChangeOpenTheLineAndAssemblyForms) {
    addStock("BOLT", "MAIN", "A1", "10");
    addStock("PIPE", "MAIN", "A1", "10");
    addPick("PIPE", "1");
    addKit("RACK", {{"BOLT", 1}});
    storeComponent(addAssembly("KIT", "3", true), "BOLT", "2", "6");
    storeComponent(addAssembly("RACK", "1", true), "BOLT", "1", "1");
    ListWatcher watcher(user.clock());
    watcher.in("DistributionWindow").click("?INSERT");
    watcher.in("UpdateINTkDet")
        .type("?INTD:ItemID", "BOLT").press(ui::key::tab)
        .type("?INTD:LocationFrom", "MAIN").press(ui::key::tab)
        .type("?INTD:BinFrom", "A1").press(ui::key::tab)
        .type("?INTD:Quantity", "4").press(ui::key::tab)
        .type("?INTD:LocationTo", "MAIN").press(ui::key::tab)
        .type("?INTD:BinTo", "B2").press(ui::key::tab)
        .click("?OK");
    watcher.in("DistributionWindow").clickRow("?LIST", 1, 3).press(ui::key::insert);
    watcher.in("UpdateINTkDet").click("?Cancel");
    watcher.in("DistributionWindow").doubleClickRow("?LIST", 1, 3);
    watcher.in("UpdateINTkDet").click("?Cancel");
    watcher.in("DistributionWindow").doubleClickRow("?LIST", 6, 3);   // RACK's component
    watcher.in("UpdateINAsHd").click("?Cancel");
    watcher.in("DistributionWindow").clickRow("?LIST", 3, 3).click("?CHANGE");
    watcher.in("UpdateINAsHd").click("?Cancel");
    watcher.in("DistributionWindow").close();

    run();

    EXPECT_TRUE(watcher.done());
    EXPECT_THAT(watcher.forms, ElementsAre("UpdateINTkDet ", "UpdateINTkDet BOLT", "UpdateINTkDet ",
                                           "UpdateINTkDet PIPE", "UpdateINAsHd RACK", "UpdateINAsHd KIT"));
    EXPECT_THAT(watcher.lists.back(), ElementsAre(".. PIPE|Steel pipe", ".. BOLT|BOLT part", ".- KIT|KIT part",
                                                  ".. BOLT|  BOLT part", ".- RACK|RACK part", ".. BOLT|  BOLT part"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "10/4");
}

// A line and an assembly leave with their commitments and the holds on their serial numbers'
// lots, each released with its own letter; a component cannot be deleted from the list.
TEST_F(DistributionGroupTest, DeletesTakeCommitmentsAndHoldsAlongAndRefuseComponents) {
    const std::int32_t lineSerial = addSerial("SN-1");
    const std::int32_t componentSerial = addSerial("SN-2");
    addLot({"METER", 80000, "1", 40, "0", lineSerial, "MAIN", "B2"});
    addLot({"METER", 80001, "1", 40, "0", componentSerial, "MAIN", "B2"});
    addStock("METER", "MAIN", "B2", "5", "2");
    addStock("BOLT", "MAIN", "A1", "10", "6");
    const std::uint32_t line = addPick("METER", "1");
    INTD.BinFrom = "B2";
    INTD.SerialID = lineSerial;
    ASSERT_EQ(INTkDet.put(), 0);
    setLotHold("METER", lineSerial, "T", line);
    const std::uint32_t assembly = addAssembly("KIT", "3", true);
    storeComponent(assembly, "BOLT", "2", "6");
    const std::uint32_t meter = storeComponent(assembly, "METER", "1", "1", "MAIN", "B2", componentSerial);
    setLotHold("METER", componentSerial, "A", meter);
    noteSerialUsed(static_cast<std::uint32_t>(lineSerial));
    noteSerialUsed(static_cast<std::uint32_t>(componentSerial));
    const std::vector<std::string> holds = lotsOf("METER");

    user.in("DistributionWindow")
        .clickRow("?LIST", 3, 3).click("?DELETE")
        .answerMessage("You cannot delete an individual component from this screen.", 1)
        .clickRow("?LIST", 1, 3).click("?DELETE")
        .answerMessage("Are you sure you want to delete the highlighted record?", 2)
        .close();
    run();

    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.title, "Cannot Delete");
    EXPECT_EQ(user.messages()[0].request.text,
              "You cannot delete an individual component from this screen.  Please edit the Bundle Header record if "
              "you wish to delete a component.");
    EXPECT_EQ(user.messages()[1].request.title, "Confirm Delete");
    EXPECT_EQ(INTkDet.records(), 3);
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "5/2");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "10/6");
    EXPECT_EQ(lotsOf("METER"), holds);

    user.in("DistributionWindow")
        .clickRow("?LIST", 1, 3).click("?DELETE").answerMessage("Are you sure", 1)   // the line
        .clickRow("?LIST", 1, 3).click("?DELETE").answerMessage("Are you sure", 1)   // now the header
        .close();
    run();

    EXPECT_EQ(INTkDet.records(), 0);
    EXPECT_EQ(INAsHd.records(), 0);
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "5/0");
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "10/0");
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0", "1 0 0 - 0"));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(lineSerial)));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(componentSerial)));
    EXPECT_TRUE(distributionQueue().empty());
}

// The Delete key on the list is the Delete button: it asks, and Yes removes the line.
TEST_F(DistributionGroupTest, TheDeleteKeyDeletesTheHighlightedLineAfterAsking) {
    addPick("PIPE", "1");
    const std::uint32_t kept = addPick("PIPE", "2");
    user.in("DistributionWindow")
        .clickRow("?LIST", 1, 3)
        .press(ui::key::del)
        .answerMessage("Are you sure", 2)
        .press(ui::key::del)
        .answerMessage("Are you sure", 1)
        .close();
    run();
    user.expectDone();
    EXPECT_EQ(INTkDet.records(), 1);
    EXPECT_EQ(filledOnFile(kept), 0);  // still there
}

TEST_F(DistributionGroupTest, AViewedTicketsListChangesNothing) {
    addPick("PIPE", "1");
    const std::uint32_t assembly = addAssembly("KIT", "1", false);
    storeComponent(assembly, "BOLT", "2", "2");
    ListWatcher watcher(user.clock());
    watcher.in("DistributionWindow")
        .clickRow("?LIST", 2, 1)
        .doubleClickRow("?LIST", 1, 3)
        .press(ui::key::insert)
        .close();

    run(true);

    EXPECT_THAT(watcher.disabled, ElementsAre("?TAG", "?TAGALL", "?UNTAGALL", "?INSERT", "?CHANGE", "?DELETE"));
    EXPECT_THAT(watcher.lists, ElementsAre(ElementsAre(".. PIPE|Steel pipe", ".+ KIT|KIT part")));
    EXPECT_TRUE(watcher.forms.empty());
    EXPECT_FALSE(expandedOnFile(assembly));
}

TEST_F(DistributionGroupTest, TwoSessionsDeletingTheSameLineAtOnceLowerItsCommitmentOnce) {
    addStock("PIPE", "MAIN", "A1", "10", "8");
    addPick("PIPE", "5");
    const std::uint32_t other = addPick("PIPE", "3");

    std::latch listed(2);   // both lists are read before either deletes
    runTwoSessions([&](int, ScriptedUser& own) {
        openStockFiles();
        INTicket.clear();
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        MeetingUser who(own.clock(), listed);
        who.in("DistributionWindow").clickRow("?LIST", 1, 3).click("?DELETE").answerMessage("Are you sure", 1).close();
        DistributionWindow window(DistributionHost{});
        window.Run();
        distributionQueue().clear();
    });

    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/3");
    EXPECT_EQ(INTkDet.records(), 1);
    EXPECT_EQ(filledOnFile(other), 0);
}

// Another user tags a line and saves while this user's list shows it untagged: this user's
// Delete of that line is refused, its tag stands, and the ticket's status follows the lines
// left after the delete that goes through.
TEST_F(DistributionGroupTest, ALineAnotherStationTaggedSinceItWasListedIsNotDeleted) {
    usePickTicket(1);
    const std::uint32_t tagged = addPick("PIPE", "1");
    addPick("PIPE", "2");

    std::latch listed(2);  // the list is read before the other user tags
    std::latch stored(1);  // and the delete comes after the tag is stored
    std::vector<ShownMessage> shown;
    runTwoSessions([&](int number, ScriptedUser& own) {
        openStockFiles();
        INTicket.clear();
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        if (number == 1) {  // the other user's ticket form: the first line tagged, then OK
            listed.arrive_and_wait();
            EXPECT_FALSE(BuildDistributionList().failed());
            distributionQueue().front().marked = true;
            EXPECT_EQ(inWriteTransaction({&INTicket, &INTkDet, &INAsHd},
                                         [] {
                                             ReadStatus read;
                                             return storeFillMarks(read) != 0 ? errorCode() : INTicket.put();
                                         }),
                      0);
            distributionQueue().clear();
            stored.count_down();
            return;
        }
        MeetingUser who(own.clock(), [&] {
            listed.arrive_and_wait();
            stored.wait();
        });
        who.in("DistributionWindow")
            .clickRow("?LIST", 1, 3)
            .click("?DELETE")
            .answerMessage("Are you sure", 1)
            .answerMessage("Record Changed By Another Station", 1)
            .clickRow("?LIST", 2, 3)
            .click("?DELETE")
            .answerMessage("Are you sure", 1)
            .close();
        DistributionWindow window(DistributionHost{});
        window.Run();
        distributionQueue().clear();
        shown = who.messages();
    });

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].request.text, "Record Changed By Another Station Deleting INTkDet");
    EXPECT_EQ(INTkDet.records(), 1);
    EXPECT_EQ(filledOnFile(tagged), 1);
    EXPECT_EQ(statusOnFile(), 3);  // its one line left is filled
}

// The status follows the lines whoever changes them: a filled line deleted, a line added.
TEST_F(DistributionGroupTest, TheTicketsStatusFollowsItsLinesAfterEveryChange) {
    usePickTicket(2);
    addPick("PIPE", "1", 1);
    addPick("PIPE", "2");

    user.in("DistributionWindow").clickRow("?LIST", 1, 3).click("?DELETE").answerMessage("Are you sure", 1).close();
    run();
    EXPECT_EQ(statusOnFile(), 1);  // one unfilled line left

    primeLine(ticket, "Location", "PIPE", "1");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "B2";
    INTD.Filled = 1;
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(statusOnFile(), 2);
}

}  // namespace
}  // namespace krv::test
