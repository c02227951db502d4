// Every window's groups are group boxes: each stands as a frame with its caption around the
// controls it holds, so that they hide and are disabled with it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "assembly_fixture.h"
#include "items/update_in_master.h"
#include "tests/items/probing_user.h"
#include "transactions/adjustments/browse_in_adjust.h"
#include "transactions/adjustments/browse_in_adjust_new.h"
#include "transactions/adjustments/update_in_adjust.h"
#include "transactions/batches/browse_in_batch.h"
#include "transactions/batches/update_in_batch.h"
#include "transactions/tickets/update_in_as_hd.h"
#include "transactions/tickets/update_in_ticket.h"
#include "transactions/tickets/update_in_tk_det.h"

namespace krv::test {
namespace {

// One group to check on a window: its use name, the caption it must show and a control that must
// lie somewhere inside it.
struct WindowGroup {
    const char* useName;
    const char* caption;
    const char* holds;  // a control inside it
};

// One window of the table. run opens it under request, close is clicked to leave it, and groups
// lists what each group must hold. A group may appear more than once, to check several controls it
// holds.
struct GroupedWindow {
    const char* procedure;
    void (*run)();
    Request request;
    const char* close;  // the button that leaves the window
    std::vector<WindowGroup> groups;
};

// A window of the table is named by its procedure in the test's name.
void PrintTo(const GroupedWindow& window, std::ostream* out) { *out << window.procedure; }

// "?GROUP1 group "Batch Information" holding ?BROWSE:1", as the window shows it.
std::string groupPlaceInWindow(ui::Window& window, const WindowGroup& group) {
    // Climbs from the held control's parent through each parent until the top (parent 0) or the
    // box is met, so a control nested in an inner group still counts as held by an outer one. A
    // box that is not a Group control prints as text, so it cannot match the expected group
    // wording.
    const ui::Control& box = controlOf(window, group.useName);
    bool holds = false;
    for (int p = controlOf(window, group.holds).parent; p != 0 && !holds; p = window.control(p).parent)
        holds = p == box.number;
    return std::string(group.useName) + (box.type == ui::ControlType::Group ? " group \"" : " text \"") + box.text +
           "\"" + (holds ? " holding " : " without ") + group.holds;
}

// Runs once for each window listed below, on the AssemblyTest fixture's ticket.
class WindowGroupsTest : public AssemblyTest, public ::testing::WithParamInterface<GroupedWindow> {
protected:
    // The record each window opens on, as its caller primes it: a new line, header or batch
    // of the fixture's ticket and batch, and the item BOLT to view.
    void primeCaller() {
        // Loads the ticket's batch, the ticket and item BOLT into their record buffers, and sets
        // only TicketID on INAH, as for a new assembly header of that ticket. A failed ASSERT here
        // ends only primeCaller, and the test body runs on.
        openStockFiles();
        INBatch.clear();
        INB.BatchID = ticketBatch();
        ASSERT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        INTicket.clear();
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        INAsHd.clear();
        INAH.TicketID = ticket;
        INMaster.clear();
        INM.ItemID = "BOLT";
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; if the
    // get fails, whatever BatchID the buffer holds is returned.
    std::uint16_t ticketBatch() {
        INTicket.clear();
        INT.TicketID = ticket;
        EXPECT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        return INT.BatchID;
    }
};

TEST_P(WindowGroupsTest, EachGroupIsAFrameWithItsCaptionAroundWhatItHolds) {
    const GroupedWindow& window = GetParam();
    primeCaller();
    ProbingUser probing;
    std::vector<std::string> seen;
    // The probe sees every window shown. Only the first showing of the window under test is
    // recorded, so redraws and other windows opened on the way add nothing.
    probing.probe([&](ui::Window& shown) {
        if (shown.procedureName != window.procedure || !seen.empty()) return;
        for (const WindowGroup& group : window.groups) seen.push_back(groupPlaceInWindow(shown, group));
    });
    // Scripts the one click that leaves the window, so runForm can return.
    probing.in(window.procedure).click(window.close);
    runForm(window.run, window.request, {&INLoc, &INBin, &INAsmbly, &INMasterAlias});
    // Fails if the scripted click was never used, for example when the window did not open.
    probing.expectDone();
    std::vector<std::string> expected;
    // Every expected entry is a Group box with its exact caption (empty where the frame has none)
    // around its control. seen and expected are compared in the table's order.
    for (const WindowGroup& group : window.groups)
        expected.push_back(std::string(group.useName) + " group \"" + group.caption + "\" holding " + group.holds);
    EXPECT_EQ(seen, expected);
}

// Tests are named by procedure, so each window in the table needs a distinct procedure name.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowGroupsTest,
    ::testing::Values(
        GroupedWindow{
            "UpdateINMaster",
            ::UpdateINMaster,
            Request::View,
            "?CANCEL",
            {{"?GENERALGROUP", "", "?INM:CostCode"},
             {"?QUANTITYGROUP", "", "?INM:ReOrderLevel"},
             {"?QUANTITYGROUP2", "", "?SERIALBUTTON"},
             {"?GROUP1", "Default pricing when no specific vendor price is found", "?INM:DefaultPurchasePrice"},
             {"?USERGROUP", "User Defined", "?INM:UD15:2"},
             {"?NOTESGROUP", "Notes", "?LIST:5"}}},
        GroupedWindow{"UpdateINAdjust",
                      ::UpdateINAdjust,
                      Request::Insert,
                      "?Cancel",
                      {{"?CostGroup", "Cost Information for Item: ", "?INM:LastCost"}}},
        GroupedWindow{"BrowseINAdjustNew",
                      ::BrowseINAdjustNew,
                      Request::None,
                      "?CLOSE",
                      {{"?GROUP2", "Unposted Adjustments Included in Highlighted Batch", "?LIST"},
                       {"?GROUP1", "Batch Information", "?BROWSE:1"},
                       {"?GROUP1", "Batch Information", "?DASSHOWTAG"}}},
        GroupedWindow{"BrowseINAdjust",
                      ::BrowseINAdjust,
                      Request::None,
                      "?Close",
                      {{"?Group2", "Unposted Adjustments", "?List"}, {"?Group1", "Adjustment Functions", "?Post"}}},
        GroupedWindow{"UpdateINTicket",
                      ::UpdateINTicket,
                      Request::Change,
                      "?CANCEL",
                      {{"?GROUP2", "General Information", "?INT:TYPE"},
                       {"?DEFAULTGROUP", "Detail Entry Defaults", "?INT:DefaultAccount"},
                       {"?DETAILGROUP", "Distribution Detail", "?DELETE"},
                       {"?ASSEMBLYGROUP", "Assemblies to be Created", "?DELETE:2"}}},
        GroupedWindow{
            "BrowseINBatch",
            ::BrowseINBatch,
            Request::None,
            "?CLOSE",
            {{"?GROUP1", "Batch Information", "?MOVEBOTTOM"}, {"?GROUP2", "Tickets in Highlighted Batch", "?INSERT"}}},
        GroupedWindow{"UpdateINBatch", ::UpdateINBatch, Request::Insert, "?CANCEL", {{"?DISABLEGROUP", "", "?OK"}}},
        GroupedWindow{"UpdateINTkDet",
                      ::UpdateINTkDet,
                      Request::Insert,
                      "?Cancel",
                      {{"?SOURCEGROUP", "Source", "?INTD:BinFrom"},
                       {"?DESTINATIONGROUP", "Destination", "?INTD:Type"},
                       {"?DESTINATIONGROUP", "Destination", "?TODESC2"},
                       {"?LOCATIONGROUP", "", "?BUNDLELOCATIONPROMPT"},
                       {"?JOBGROUP", "", "?BUNDLEPROMPT"},
                       {"?EQUIPMENTGROUP", "", "?INTD:CostCategory"},
                       {"?GLGROUP", "", "?INTD:Account"}}},
        GroupedWindow{"UpdateINAsHd",
                      ::UpdateINAsHd,
                      Request::Insert,
                      "?Cancel",
                      {{"?ASSEMBLYGROUP", "Item(s) to be Assembled", "?LOC:SerialNumber"},
                       {"?COMPONENTGROUP", "Components", "?DELETE"}}}),
    [](const ::testing::TestParamInfo<GroupedWindow>& info) { return std::string(info.param.procedure); });

}  // namespace
}  // namespace krv::test
