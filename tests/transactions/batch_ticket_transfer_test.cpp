/*
 * Runs BrowseINBatch over two batches, tags both with Tag All, then plays one scripted transfer of
 * tickets by dragging or by a popup Copy/Move and Paste. Each TransferCase holds these steps, the
 * sorted ticket numbers each batch should hold afterwards, and whether the batch list should still
 * show both tags. The parameterized test records the batch list's tag column through a probe and
 * reads each batch's tickets from the file once the window has closed. A separate test checks that
 * a Paste does not move a ticket out of another user's secured batch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/ui/keys.h"
#include "transactions/batches/browse_in_batch.h"
#include "batch_fixture.h"

namespace krv::test {
namespace {

// Batch 1 "Trucks" holds T-1 and T-2, batch 2 "Shop" holds S-1; the browse opens on batch 1
// with both batches tagged, then the user drags or pastes tickets. The ticket numbers of each
// batch afterwards are compared in sorted order (a copy keeps its source's number).
struct TransferCase {
    // Used as the test's name and in printed failures.
    const char* name;
    // Run after Tag All and before the window closes.
    std::function<void(ScriptedUser&)> steps;
    std::vector<std::string> batch1After;
    std::vector<std::string> batch2After;
    bool tagsKept = false;   // the tags of both batches still shown after the steps
};

// Lets gtest print the case by its name instead of its raw bytes.
void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

// Their places in the ticket list's popup, after Insert, Change, Delete and SendTo.
constexpr int moveHighlighted = 5, moveAll = 6, copyHighlighted = 7;

// The second ticket row of the list, T-2, becomes the highlighted ticket.
void onSecondTicket(ScriptedUser& user) { user.clickRow("?LIST", 2, 2); }

// drag takes the list row, the batch row it is dropped on and the keys held: Ctrl copies, Shift
// takes every ticket.
const TransferCase transferCases[] = {
    {"DragMovesTheHighlightedTicket",
     [](ScriptedUser& user) { user.drag("?LIST", 2, "?BROWSE:1", 2); }, {"T-1"}, {"S-1", "T-2"}},
    {"CtrlDragCopiesIt",
     [](ScriptedUser& user) { user.drag("?LIST", 2, "?BROWSE:1", 2, ui::key::ctrl); },
     {"T-1", "T-2"}, {"S-1", "T-2"}},
    {"ShiftDragMovesEveryTicket",
     [](ScriptedUser& user) { user.drag("?LIST", 1, "?BROWSE:1", 2, ui::key::shift); }, {}, {"S-1", "T-1", "T-2"}},
    {"CtrlShiftDragCopiesEveryTicket",
     [](ScriptedUser& user) { user.drag("?LIST", 1, "?BROWSE:1", 2, ui::key::ctrl | ui::key::shift); },
     {"T-1", "T-2"}, {"S-1", "T-1", "T-2"}},
    {"DropOnItsOwnBatchDoesNothing",
     [](ScriptedUser& user) { user.drag("?LIST", 2, "?BROWSE:1", 1, ui::key::ctrl); },
     {"T-1", "T-2"}, {"S-1"}, true},
    {"PendingCopyIsPastedOnTheHighlightedBatch",
     [](ScriptedUser& user) {
         onSecondTicket(user);
         user.rightClickRow("?LIST", 2).answerPopup(copyHighlighted);
         user.clickRow("?BROWSE:1", 2, 2).rightClickRow("?BROWSE:1", 2).answerPopup("Paste");
     },
     {"T-1", "T-2"}, {"S-1", "T-2"}},
    {"PendingMoveOfAllPastedElsewhereAfterAnotherBatchWasShown",
     [](ScriptedUser& user) {
         // Move All is pending; batch 2 is then highlighted and the Paste, though opened on row 1,
         // puts the tickets in the highlighted batch.
         user.rightClickRow("?LIST", 1).answerPopup(moveAll);
         user.clickRow("?BROWSE:1", 2, 2).rightClickRow("?BROWSE:1", 1).answerPopup("Paste");
     },
     {}, {"S-1", "T-1", "T-2"}},
    {"PendingMovePastedOnItsOwnBatchChangesNothingButDropsTheTags",
     [](ScriptedUser& user) {
         onSecondTicket(user);
         // Moving T-2 onto its own batch writes nothing, yet the tags are dropped all the same, so
         // tagsKept stays false.
         user.rightClickRow("?LIST", 2).answerPopup(moveHighlighted);
         user.rightClickRow("?BROWSE:1", 1).answerPopup("Paste");
     },
     {"T-1", "T-2"}, {"S-1"}},
    {"PendingCopyPastedOnItsOwnBatchDoublesIt",
     [](ScriptedUser& user) {
         onSecondTicket(user);
         user.rightClickRow("?LIST", 2).answerPopup(copyHighlighted);
         user.rightClickRow("?BROWSE:1", 2).answerPopup("Paste");   // the highlighted batch takes it
     },
     {"T-1", "T-2", "T-2"}, {"S-1"}},
    {"PasteWithNothingPendingMovesTheHighlightedTicketToTheRowUnderTheMouse",
     [](ScriptedUser& user) {
         onSecondTicket(user);
         // Nothing is pending, so Paste moves the highlighted ticket, T-2, to batch 2, the row
         // right-clicked.
         user.rightClickRow("?BROWSE:1", 2).answerPopup("Paste");
     },
     {"T-1"}, {"S-1", "T-2"}},
    {"DismissedPopupsWriteNothing",
     [](ScriptedUser& user) {
         // Choice 0 dismisses each popup, so nothing is written and both tags remain.
         user.rightClickRow("?LIST", 1).answerPopup(0);
         user.rightClickRow("?BROWSE:1", 2).answerPopup(0);
     },
     {"T-1", "T-2"}, {"S-1"}, true},
};

class TicketTransferInBrowse : public BatchWindowTest, public ::testing::WithParamInterface<TransferCase> {
protected:
    std::uint32_t addNamedTicket(std::uint16_t batch, const char* number) {
        openStockFiles();
        const std::uint32_t id = addTicket(batch, "T");
        INT.TicketNumber = number;
        // Rewrites the ticket addTicket just added, with its number set.
        EXPECT_EQ(INTicket.put(), 0);
        return id;
    }

    static std::vector<std::string> ticketsOf(std::uint16_t batch) {
        openStockFiles();
        std::vector<std::string> numbers;
        INTicket.clear();
        INT.BatchID = batch;
        // Positions at the first ticket of the batch; the scan stops at the first ticket of
        // another batch.
        if (INTicket.set(INTicketRecord::KeyBatchID) == 0)
            while (INTicket.next() == 0 && INT.BatchID == batch) numbers.push_back(INT.TicketNumber.clipped());
        // Sorted, so a copy and its source compare alike whatever order they were filed in.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The batch list's tag column as the window last showed it before closing.
    void watchTags() {
        user.probe([this](ui::Window& window) {
            if (window.procedureName != "BrowseINBatch") return;
            const ui::ListBox& list = window.list(window.number("?BROWSE:1"));
            // Rebuilt at every wait, so after the run it holds the display shown last before
            // closing.
            tags.clear();
            // An empty first field is an untagged row ("-"), any text a tagged one ("*").
            for (std::size_t row = 1; row <= list.rowCount(); ++row) tags += list.field(row, 0).empty() ? "-" : "*";
        });
    }

    std::string tags;
};

TEST_P(TicketTransferInBrowse, LeavesTheTicketsInTheirBatchesAndDropsEveryTag) {
    const TransferCase& c = GetParam();
    addBatch(1, 10, "ADM", 0, "Trucks");
    addBatch(2, 20, "ADM", 0, "Shop");
    addNamedTicket(1, "T-1");
    addNamedTicket(1, "T-2");
    addNamedTicket(2, "S-1");
    watchTags();
    // Both batches tagged before the steps; the test expects "**" only when the case writes
    // nothing.
    user.in("BrowseINBatch").click("?DASTAGALL");
    c.steps(user);
    user.close();
    ::BrowseINBatch();
    user.expectDone();

    EXPECT_EQ(ticketsOf(1), c.batch1After);
    EXPECT_EQ(ticketsOf(2), c.batch2After);
    EXPECT_EQ(tags, c.tagsKept ? "**" : "--");
}

TEST_F(TicketTransferInBrowse, TicketsOfAnotherUsersSecuredBatchStayPut) {
    addBatch(1, 10, "BOB", 1, "Trucks");
    addBatch(2, 20, "ADM", 0, "Shop");
    addNamedTicket(1, "T-1");
    // Batch 1, BOB's secured batch, is highlighted; a Paste on batch 2 with nothing pending would
    // move its highlighted ticket, and it stays put.
    user.in("BrowseINBatch").rightClickRow("?BROWSE:1", 2).answerPopup("Paste").close();
    ::BrowseINBatch();
    user.expectDone();

    EXPECT_EQ(ticketsOf(1), std::vector<std::string>{"T-1"});
    EXPECT_EQ(ticketsOf(2), std::vector<std::string>{});
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(, TicketTransferInBrowse, ::testing::ValuesIn(transferCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
