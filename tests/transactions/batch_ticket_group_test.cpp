/*
 * Drives the BrowseINBatch window through a scripted user and checks its ticket list, the unposted
 * tickets of the highlighted batch, together with what its buttons, keys and popup write to file.
 * watchTickets installs a probe that copies the list's rows each time the browse waits for input
 * into shown, so a test can compare the first and last displays after run(). addNamedTicket adds a
 * ticket through the shared fixture, then rewrites its number, description and fill status in the
 * same record buffer. The tests cover the fill-status icons, header sorting, refused inserts, the
 * in-use questions while the ticket form runs, the ways of reaching the ticket buttons, the line
 * reversal and user log on delete, and which serials opening the window gathers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "records/user_log.h"
#include "transactions/batches/browse_in_batch.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class BatchTicketGroup : public BatchBrowseTest {
protected:
    // The ticket list's rows, "icon number description", each time the window waits.
    void watchTickets() {
        user.probe([this](ui::Window& window) {
            // Only the browse's own waits are recorded; the ticket form's waits are skipped.
            if (window.procedureName != "BrowseINBatch") return;
            const ui::ListBox& list = window.list(window.number("?LIST"));
            std::vector<std::string> rows;
            // Rows are counted from 1; column 1 holds the fill-status icon, 2 the ticket number
            // and 3 the description.
            for (std::size_t row = 1; row <= list.rowCount(); ++row)
                rows.push_back(std::to_string(list.cell(row, 1).icon) + " " + clip(list.cell(row, 2).text) + " " +
                               clip(list.cell(row, 3).text));
            // One snapshot per wait: front() is the first display and back() the last before the
            // window closed.
            shown.push_back(rows);
        });
    }

    std::uint32_t addNamedTicket(std::uint16_t batch, const char* number, int status) {
        openStockFiles();
        const std::uint32_t id = addTicket(batch, "T");
        INT.TicketNumber = number;
        INT.Description = std::string("Ticket ") + number;
        // put() rewrites the record addTicket just added, so the INT buffer must still hold that
        // ticket.
        INT.Status = static_cast<std::uint8_t>(status);
        EXPECT_EQ(INTicket.put(), 0);
        return id;
    }

    std::vector<std::vector<std::string>> shown;
};

TEST_F(BatchTicketGroup, TheListShowsTheUnpostedTicketsOfTheHighlightedBatchWithTheirFillStatus) {
    addBatch(1, 10, "ADM", 0, "Trucks");
    addBatch(2, 20, "ADM", 0, "Shop");
    addNamedTicket(1, "T-1", 0);
    addNamedTicket(1, "T-2", 2);
    addNamedTicket(1, "T-3", 3);
    // Posted tickets are left out of the list, so batch 1 shows three rows.
    addPosted(1);
    addNamedTicket(2, "S-1", 1);
    watchTickets();
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 2, 2).close();
    run();
    // At least the first display and the one after batch 2 is highlighted.
    ASSERT_GE(shown.size(), 2u);
    // Fill status maps to an icon: status 0 shows icon 1, status 2 icon 3 and status 3 icon 2.
    EXPECT_THAT(shown.front(), ElementsAre("1 T-1 Ticket T-1", "3 T-2 Ticket T-2", "2 T-3 Ticket T-3"));
    EXPECT_THAT(shown.back(), ElementsAre("1 S-1 Ticket S-1"));
}

TEST_F(BatchTicketGroup, TheHeadersSortTheTicketsAndTheHighlightedRowIsTheTicketDeleted) {
    addBatch(1, 10, "ADM", 0, "Trucks");
    addNamedTicket(1, "T-2", 0);
    addNamedTicket(1, "T-1", 3);
    addNamedTicket(1, "T-3", 2);
    watchTickets();
    // Two clicks on the number header sort downwards, T-3, T-2, T-1, so row 2 is T-2, the ticket
    // deleted.
    user.in("BrowseINBatch").clickHeader("?LIST", 2).clickHeader("?LIST", 2)   // by number, downwards
        .clickRow("?LIST", 2).click("?DELETE")
        .answerMessage("Are you sure you want to delete the highlighted record?", 1)
        .clickHeader("?LIST", 1)                                                // by fill status
        .close();
    run();
    EXPECT_THAT(shown, Contains(ElementsAre("3 T-3 Ticket T-3", "1 T-2 Ticket T-2", "2 T-1 Ticket T-1")));
    EXPECT_THAT(shown.back(), ElementsAre("3 T-3 Ticket T-3", "2 T-1 Ticket T-1"));   // partly filled first
    // The tickets left are read straight from the file by ticket ID, so the check does not depend
    // on the list's sort.
    std::vector<std::string> left;
    INTicket.clear();
    ASSERT_EQ(INTicket.set(INTicketRecord::KeyTicketID), 0);
    while (INTicket.next() == 0) left.push_back(INT.TicketNumber.clipped());
    EXPECT_THAT(left, ElementsAre("T-1", "T-3"));
}

TEST_F(BatchTicketGroup, InsertWithoutABatchIsRefused) {
    user.in("BrowseINBatch").click("?INSERT")
        .answerMessage("You cannot enter pick tickets unless a valid batch is created and highlighted.", 1)
        .close();
    run();
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Missing Pick Ticket Batch");
    // With no batch highlighted, Insert writes no ticket.
    EXPECT_EQ(INTicket.records(), 0);
}

// Insert asks whenever another user holds the batch; change and delete only when that user
// is signed on in the company; a batch the user tagged asks nothing and keeps its mark.
TEST_F(BatchTicketGroup, TheInUseQuestionsAndTheMarkWhileTheTicketFormRuns) {
    struct Case {
        const char* action;
        bool signedOn;
        bool tagged;
        const char* asks;   // the question's opening, blank: none
        const char* markAfter;   // once the window closed (it untags its batches)
    };
    addBatch(1, 10, "ADM", 0, "Trucks");
    addNamedTicket(1, "T-1", 0);
    for (const Case& c : {Case{"?INSERT", false, false, "This batch is flagged as being in use by another user.", ""},
                          Case{"?CHANGE", false, false, "", ""},
                          Case{"?CHANGE", true, false, "This batch is flagged as being in use by|user BOB", ""},
                          Case{"?DELETE", true, false, "This batch is flagged as being in use by|user BOB", ""},
                          Case{"?CHANGE", true, true, "", ""}}) {
        openStockFiles();
        // Sign-ons are cleared before each case so that a case that signs BOB on does not carry
        // over to the next one.
        NetUser.clear();
        while (NetUser.set() == 0 && NetUser.next() == 0) ASSERT_EQ(NetUser.remove(), 0);
        markInUse(1, "BOB");
        if (c.signedOn) signOn("BOB");
        // A fresh user per case keeps each case's message count on its own.
        ProbingUser who;
        who.in("BrowseINBatch");
        // Tagging a batch held by a signed-on user asks first; Proceed claims it, so the action
        // below asks nothing more.
        if (c.tagged) who.click("?DASTAG").answerMessage("in use by", 2);   // tagged here, on Proceed
        who.click(c.action);
        if (*c.asks) who.answerMessage(c.asks, 1);   // Cancel
        else if (std::string(c.action) != "?DELETE") who.in("UpdateINTicket").click("?CANCEL").in("BrowseINBatch");
        who.close();
        ::BrowseINBatch();
        openStockFiles();
        // The tagged case's one message is the tag question; the others have one only when the
        // action asks.
        EXPECT_EQ(who.messages().size(), c.tagged ? 1u : *c.asks ? 1u : 0u)
            << c.action << c.signedOn << c.tagged;
        // Where the question was cancelled, BOB keeps the batch; otherwise closing the window
        // leaves it free. For example, Change with BOB not signed on asks nothing, the form opens
        // and is cancelled, and the mark ends blank.
        EXPECT_EQ(batchOnFile(1).InUseBy.clipped(), *c.asks ? "BOB" : c.markAfter) << c.action << c.signedOn << c.tagged;
    }
}

// The Insert key (with the focus on the batch list), a double click on a ticket and the
// ticket list's popup reach the ticket buttons; the popup offers the send-to button and the transfers too.
TEST_F(BatchTicketGroup, TheInsertKeyADoubleClickAndThePopupPressTheTicketButtons) {
    addBatch(1, 10, "ADM", 0, "Trucks");
    addNamedTicket(1, "T-1", 0);
    std::vector<std::string> forms;  // the ticket form's caption each time it first waits
    user.probe([&](ui::Window& window) {
        // The caption is recorded once per run of the form; the "-" the browse adds between runs
        // stops two forms with the same caption from merging.
        if (window.procedureName == "UpdateINTicket" && (forms.empty() || forms.back() != window.caption))
            forms.push_back(window.caption);
        if (window.procedureName == "BrowseINBatch") forms.push_back("-");
    });
    // Insert key: an Adding form; double click: a Changing form; popup item 2: Change; popup item
    // 3: Delete, answered with 2 so the ticket stays.
    user.in("BrowseINBatch")
        .clickRow("?BROWSE:1", 1, 2)
        .press(ui::key::insert)
        .in("UpdateINTicket")
        .click("?CANCEL")
        .in("BrowseINBatch")
        .doubleClickRow("?LIST", 1, 2)
        .in("UpdateINTicket")
        .click("?CANCEL")
        .in("BrowseINBatch")
        .rightClickRow("?LIST", 1)
        .answerPopup(2)
        .in("UpdateINTicket")
        .click("?CANCEL")
        .in("BrowseINBatch")
        .rightClickRow("?LIST", 1)
        .answerPopup(3)
        .answerMessage("Are you sure you want to delete the highlighted record?", 2)
        .close();
    run();
    user.expectDone();
    std::vector<std::string> opened;
    for (const std::string& form : forms)
        if (form != "-" && (opened.empty() || opened.back() != form))
            opened.push_back(form.substr(0, form.find(" in Batch")));
    EXPECT_THAT(opened, ElementsAre(testing::StartsWith("Adding"), testing::StartsWith("Changing"),
                                    testing::StartsWith("Changing")));
    EXPECT_THAT(user.transcript(),
                Contains(testing::HasSubstr(
                    "popup \"&Insert|&Change|&Delete|-|Send List Contents To...|-|Move Highlighted\tDrag+Drop|"
                    "Move All\tDrag+Shift+Drop|Copy Highlighted\tDrag+Ctrl+Drop|Copy All\t"
                    "Drag+Ctrl+Shift+Drop\"")));
    // The popup Delete was declined, so the one ticket is still on file.
    EXPECT_EQ(INTicket.records(), 1);
}

TEST_F(BatchTicketGroup, DeleteReversesTheLinesAndLogsTheTicket) {
    addBatch(1, 10, "ADM", 0, "Trucks");
    const std::uint32_t ticket = addNamedTicket(1, "T-9", 0);
    addItem("PIPE");
    addStock("PIPE", "MAIN", "A1", "20", "5");
    primeLine(ticket, "Location", "PIPE", "5");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    saveLine();
    // Level 2 makes the delete write a user-log entry; it is reset after run so later tests log
    // nothing.
    GLO.LOGUSERACTIVITY = 2;
    user.in("BrowseINBatch").click("?DELETE").answerMessage("Are you sure you want to delete the highlighted record?", 1)
        .close();
    run();
    GLO.LOGUSERACTIVITY = 0;
    EXPECT_EQ(INTkDet.records(), 0);
    // Deleting the ticket reverses its line: no detail lines remain and the stock at MAIN/A1 reads
    // 20/0.
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/0");
    ASSERT_EQ(openFiles({&UserLog}), 0);
    UserLog.clear();
    ASSERT_EQ(UserLog.set(), 0);
    std::vector<std::string> logged;
    while (UserLog.next() == 0) logged.push_back(USL.Area.clipped() + ": " + USL.Text.clipped());
    EXPECT_THAT(logged, ElementsAre("IN Pick Tickets: Deleted pick ticket T-9"));
}

TEST_F(BatchTicketGroup, OpeningGathersTheSerialsOfUnpostedLines) {
    addBatch(1, 10, "ADM", 0, "Trucks");
    primeLine(addNamedTicket(1, "T-1", 0), "Location", "METER", "1");
    INTD.SerialID = 41;
    saveLine();
    // A ticket in another batch; its serial is still gathered, since the lines are not chosen by
    // batch.
    primeLine(addTicket(65534), "Remove", "METER", "1");
    INTD.SerialID = 42;
    saveLine();
    primeLine(addPosted(1), "Location", "METER", "1");
    INTD.SerialID = 43;
    saveLine();
    // Noted before the window opens; opening rebuilds the set, so 99 is no longer there
    // afterwards.
    noteSerialUsed(99);
    user.in("BrowseINBatch").close();
    run();
    EXPECT_TRUE(serialUsed(41));
    EXPECT_TRUE(serialUsed(42));
    // The line on the posted ticket does not count.
    EXPECT_FALSE(serialUsed(43));
    EXPECT_FALSE(serialUsed(99));
}

}  // namespace
}  // namespace krv::test
