/*
 * Drives the batch browse window through a scripted user against four seeded batches that differ
 * in owner and security, and checks what it shows, tags, posts, deletes and logs. The fixture's
 * constructor seeds the batches and empties the sibling call log. watch() installs a probe that,
 * at each wait of the browse window, appends a snapshot of the ticket group and batch list to
 * seen_. Each test scripts clicks and message answers before run(), then compares those snapshots,
 * the records on file, the messages shown and the call log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_fixture.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "records/user_log.h"
#include "suite/call_log.h"
#include "transactions/batches/browse_in_batch.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Batches in display order: 1 ADM's, 2 BOB's open, 3 BOB's secured, 4 BOB's hidden.
class BrowseINBatchTest : public BatchBrowseTest {
protected:
    // The fourth argument sets each batch's security; the class comment and the titles checked
    // below tie 0 to open, 1 to secured and 2 to hidden.
    BrowseINBatchTest() {
        addBatch(1, 10, "ADM", 0, "Mine");
        addBatch(2, 20, "BOB", 0, "Open");
        addBatch(3, 30, "BOB", 1, "Secured");
        addBatch(4, 40, "BOB", 2, "Hidden");
        // Emptied last, so tests that expect an empty call log see only calls the window itself
        // makes.
        suite::clearCallLog();
    }

    // What the window shows at each wait: the group's title and the state of its ticket list.
    struct Seen {
        std::string title;
        bool listShown = false, groupEnabled = false;
        std::vector<std::string> batchRows;   // "tag id R description style"
        int height = 0;
    };
    // Snapshots go to seen_, not to the returned vector, which is always empty; seen_ is cleared
    // so only waits from the coming run are kept.
    std::vector<Seen> watch() {
        seen_.clear();
        user.probe([this](ui::Window& window) {
            // Other windows, such as UpdateINBatch opened by Insert, are skipped so seen_ holds
            // only the browse window's states.
            if (window.procedureName != "BrowseINBatch") return;
            Seen now;
            now.title = controlOf(window, "?GROUP2").text;
            now.listShown = window.isVisible(window.number("?LIST"));
            // Reads true only when both the ticket list and its Insert button are enabled.
            now.groupEnabled = window.isEnabled(window.number("?LIST")) && window.isEnabled(window.number("?INSERT"));
            const ui::ListBox& batches = window.list(window.number("?BROWSE:1"));
            for (std::size_t row = 1; row <= batches.rowCount(); ++row) {
                const std::string id = clip(batches.cell(row, 2).text);
                // A row with tag icon 2, id "   2", blank column 3, "Open" in column 4 and style 2
                // on the id cell gives "* 2 Open bold"; column 3 is joined to column 4 with no
                // space, so a repeating batch reads "RHidden".
                now.batchRows.push_back((batches.cell(row, 1).icon == 2 ? "*" : "-") + std::string(" ") +
                                        id.substr(id.find_first_not_of(' ')) + " " + clip(batches.cell(row, 3).text) +
                                        clip(batches.cell(row, 4).text) + (batches.cell(row, 2).style == 2 ? " bold" : ""));
            }
            now.height = window.height;
            seen_.push_back(now);
        });
        return {};
    }
    // Needs at least one recorded wait.
    const Seen& last() const { return seen_.back(); }

    std::vector<Seen> seen_;
};

TEST_F(BrowseINBatchTest, TheTicketGroupFollowsTheHighlightedBatchsSecurity) {
    watch();
    // seen_[0] is the opening state with row 1 highlighted; each of the three row clicks adds the
    // next snapshot.
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 2, 2).clickRow("?BROWSE:1", 3, 2).clickRow("?BROWSE:1", 4, 2).close();
    run();
    ASSERT_GE(seen_.size(), 4u);
    struct Expected {
        const char* title;
        bool shown, enabled;
    };
    // The padded titles carry the owner's id with its trailing blanks; a secured batch keeps its
    // list visible but disabled, while a hidden one hides it.
    const Expected expected[] = {
        {"Tickets in Highlighted Batch", true, true},
        {"Tickets in Highlighted Batch", true, true},
        {"Tickets in Highlighted Batch can only be modified by user BOB       ", true, false},
        {"Tickets in Highlighted Batch can only be viewed by user BOB       ", false, false},
    };
    // Only the first four snapshots are compared, in order, each labelled with its index on
    // failure.
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seen_[n].title, expected[n].title);
        EXPECT_EQ(seen_[n].listShown, expected[n].shown);
        EXPECT_EQ(seen_[n].groupEnabled, expected[n].enabled);
    }
    EXPECT_THAT(seen_[0].batchRows, ElementsAre("- 1 Mine", "- 2 Open", "- 3 Secured", "- 4 Hidden"));
}

TEST_F(BrowseINBatchTest, ASecuredBatchOfAnotherUserCannotBeTaggedOrDeleted) {
    watch();
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 4, 2).click("?DASTAG")
        .answerMessage("This batch can only be tagged by user BOB.", 1)
        .in("BrowseINBatch").click("?DELETE:2").answerMessage("This batch can only be deleted by user BOB.", 1)
        .in("BrowseINBatch").close();
    run();
    EXPECT_EQ(user.messages()[0].request.title, "Unable to Tag Batch");
    EXPECT_EQ(user.messages()[1].request.title, "Unable to Delete Batch");
    EXPECT_TRUE(batchExists(4));
    // A blank InUseBy shows the refused tag left no hold on the batch.
    EXPECT_TRUE(batchOnFile(4).InUseBy.blank());
}

TEST_F(BrowseINBatchTest, TheWindowOpensWithoutTagsAndClosingReleasesTheTaggedBatches) {
    // Queued before the window opens; the first snapshot must still show no tags.
    GLO.TAGQUE.add(TagQueueRow{3});  // what the session last handed a posting is not this window's
    // Space tags the highlighted batch, a click in the tag column another one; BOB then takes
    // batch 2 over, which closing releases all the same.
    std::vector<std::size_t> tagsSeen;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "BrowseINBatch") return;
        const ui::ListBox& batches = window.list(window.number("?BROWSE:1"));
        std::size_t tagged = 0;
        for (std::size_t row = 1; row <= batches.rowCount(); ++row) tagged += batches.cell(row, 1).icon == 2 ? 1 : 0;
        tagsSeen.push_back(tagged);
        // At the first wait after the window marks batch 2 as ADM's, it is handed to BOB, so the
        // check below proves closing releases it anyway.
        if (batchOnFile(2).InUseBy == "ADM") markInUse(2, "BOB");
    });
    // Column 2 highlights row 1 for the space key to tag; column 1 tags row 2 directly, giving two
    // tags.
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 1, 2).press(ui::key::space).clickRow("?BROWSE:1", 2, 1).close();
    run();
    EXPECT_EQ(tagsSeen.front(), 0u);
    EXPECT_EQ(tagsSeen.back(), 2u);
    // Emptied so the queued row does not leak into later tests.
    GLO.TAGQUE.free();
    for (std::uint16_t id : {1, 2, 3}) EXPECT_TRUE(batchOnFile(id).InUseBy.blank()) << id;
}

TEST_F(BrowseINBatchTest, TagsShowInTheListAndShowTagsFiltersThem) {
    watch();
    // The expectations below show Show Tags cycling through tagged only, untagged only and all
    // rows, with Reverse flipping every tag in between.
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 2, 1).click("?DASSHOWTAG").click("?DASSHOWTAG").click("?DASREVTAG")
        .click("?DASSHOWTAG").click("?DASUNTAGALL").close();
    run();
    std::vector<std::vector<std::string>> lists;
    for (const Seen& s : seen_) lists.push_back(s.batchRows);
    EXPECT_THAT(lists, Contains(ElementsAre("- 1 Mine", "* 2 Open", "- 3 Secured", "- 4 Hidden")));
    EXPECT_THAT(lists, Contains(ElementsAre("* 2 Open")));                          // showing tagged
    EXPECT_THAT(lists, Contains(ElementsAre("- 1 Mine", "- 3 Secured", "- 4 Hidden")));  // showing untagged
    EXPECT_THAT(lists, Contains(ElementsAre("- 2 Open")));                          // reversed, showing untagged
    EXPECT_THAT(lists, Contains(ElementsAre("* 1 Mine", "- 2 Open", "* 3 Secured", "* 4 Hidden")));
    EXPECT_THAT(last().batchRows, ElementsAre("- 1 Mine", "- 2 Open", "- 3 Secured", "- 4 Hidden"));
}

// Batch 2 gets an unposted ticket and turns bold; batch 3 has only a posted one and stays plain;
// batch 4 becomes repeating and gets the R mark.
TEST_F(BrowseINBatchTest, ABatchWithUnpostedTicketsIsBoldAndARepeatingOneMarkedR) {
    addTicket(2, "T");
    addPosted(3);
    INB = batchOnFile(4);
    INB.Repeating = 1;
    ASSERT_EQ(INBatch.put(), 0);
    watch();
    user.in("BrowseINBatch").close();
    run();
    EXPECT_THAT(seen_.front().batchRows, ElementsAre("- 1 Mine", "- 2 Open bold", "- 3 Secured", "- 4 RHidden"));
}

TEST_F(BrowseINBatchTest, ProofAndPostWithoutTagsCallNothing) {
    user.in("BrowseINBatch").click("?PROOF").answerMessage("You have not tagged any batches for Proof Listing.", 1)
        .in("BrowseINBatch").click("?POST").answerMessage("You have not tagged any batches for Posting.", 1)
        .in("BrowseINBatch").close();
    run();
    ASSERT_EQ(user.messages().size(), 2u);
    for (const ShownMessage& shown : user.messages()) EXPECT_EQ(shown.request.title, "No Tagged Batches");
    // The refusal also beeps, and no posting or proof sibling is called.
    EXPECT_THAT(user.transcript(), Contains(HasSubstr("beep")));
    EXPECT_TRUE(suite::callLog().empty());
}

// A batch another window of the session tagged is none of this window's: its proof has
// nothing to list.
TEST_F(BrowseINBatchTest, TheProofTakesOnlyTheBatchesThisWindowTagged) {
    bool otherTagged = false;
    user.probe([&](ui::Window&) {
        // std::exchange lets this fire at the first wait only, queueing batch 2 from outside the
        // window.
        if (!std::exchange(otherTagged, true)) GLO.TAGQUE.add(TagQueueRow{2});
    });
    user.in("BrowseINBatch")
        .click("?PROOF")
        .answerMessage("You have not tagged any batches for Proof Listing.", 1)
        .in("BrowseINBatch")
        .close();
    run();
    user.expectDone();
    EXPECT_TRUE(suite::callLog().empty());
}

TEST_F(BrowseINBatchTest, TheProofButtonsRightClickOffersThePrintModeForThatOnePress) {
    GLO.PRINTPREVIEW = 1;
    // Cancel dismisses the popup without a press; the direct-print choice goes on to the no-tags
    // message.
    user.in("BrowseINBatch").rightClick("?PROOF").answerPopup("Cancel")
        .in("BrowseINBatch").rightClick("?PROOF").answerPopup("Print Report Directly to Default Printer")
        .answerMessage("You have not tagged any batches for Proof Listing.", 1)
        .in("BrowseINBatch").close();
    run();
    ASSERT_EQ(user.messages().size(), 1u);   // Cancel pressed nothing
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);          // the direct print was for that press only
}

// Once a posting has posted, the next focus drops every tag, also that of a batch whose
// ticket waits for its lines to be filled.
TEST_F(BrowseINBatchTest, PostingHandsTheTagsOverAndTheNextFocusDropsThem) {
    // Stock at MAIN/A1 for the filled line to draw its one unit from.
    addStock("PIPE", "MAIN", "A1", "5");
    // Posting takes only tickets with filled lines: batch 1's waits, batch 2's posts.
    auto addTicketOfOneLine = [](std::uint16_t batch, bool filled) {
        const std::uint32_t ticket = addTicket(batch, "T");
        primeLine(ticket, "Job", "PIPE", "1");
        INTD.LocationFrom = "MAIN";
        INTD.BinFrom = "A1";
        INTD.Filled = filled ? 1 : 0;
        saveLine();
        return ticket;
    };
    const std::uint32_t waiting = addTicketOfOneLine(1, false);
    const std::uint32_t ticket = addTicketOfOneLine(2, true);
    watch();
    // Both batches are tagged in column 1; the message reports batch 1's ticket with no filled
    // line, and opening then cancelling the insert form returns focus to the browse window.
    user.in("BrowseINBatch")
        .clickRow("?BROWSE:1", 1, 1)
        .clickRow("?BROWSE:1", 2, 1)
        .click("?POST")
        .answerMessage("none of its lines", 1)
        .in("BrowseINBatch")
        .click("?INSERT:2")
        .in("UpdateINBatch")
        .click("?CANCEL")
        .in("BrowseINBatch")
        .close();
    run();
    std::vector<std::string> posted;
    for (const suite::SiblingCall& call : suite::callLog())
        if (call.entry == "KRVMISC:POSTINGCONTROL") posted.push_back(call.argument);
    // The sibling posting entry gets post type 11 and the window's two tagged batch ids.
    EXPECT_THAT(posted, ElementsAre("POSTTYPE 11, TAGQUE 1 2"));
    INTicket.clear();
    INT.TicketID = ticket;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    EXPECT_EQ(INT.Posted, 1);
    INT.TicketID = waiting;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    EXPECT_EQ(INT.Posted, 0);
    // The posting type is set back to zero once the posting returns.
    EXPECT_EQ(GLO.POSTTYPE, 0);
    // Refreshed at once (the posted ticket no longer makes its batch bold), then untagged
    // when the window had the focus again.
    std::vector<std::vector<std::string>> lists;
    for (const Seen& s : seen_) lists.push_back(s.batchRows);
    // Right after posting both batches are still tagged and only batch 1 stays bold, since its
    // unfilled ticket was not posted.
    EXPECT_THAT(lists, Contains(ElementsAre("* 1 Mine bold", "* 2 Open", "- 3 Secured", "- 4 Hidden")));
    EXPECT_THAT(last().batchRows, ElementsAre("- 1 Mine bold", "- 2 Open", "- 3 Secured", "- 4 Hidden"));
    // Dropping the tags also releases both batches' holds.
    for (std::uint16_t id : {1, 2}) EXPECT_TRUE(batchOnFile(id).InUseBy.blank()) << id;
}

TEST_F(BrowseINBatchTest, DeletingTheTicketsKeepsTheBatchAndDeletingTheBatchLogsIt) {
    GLO.LOGUSERACTIVITY = 2;
    const std::uint32_t first = addTicket(1, "T");
    const std::uint32_t posted = addPosted(1);
    // The two prompts answered 1 and then 3 leave the batch with its unposted ticket removed and
    // its posted ticket kept.
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 1, 2).click("?DELETE:2").answerMessage("delete just the pick tickets", 1)
        .in("BrowseINBatch").click("?DELETE:2").answerMessage("delete just the pick tickets", 3)
        .in("BrowseINBatch").close();
    run();
    EXPECT_TRUE(batchExists(1));
    INTicket.clear();
    INT.TicketID = first;
    EXPECT_NE(INTicket.get(INTicketRecord::KeyTicketID), 0);
    EXPECT_EQ(batchOfTicket(posted), 1);   // posted tickets stay

    // A fresh unposted ticket makes the delete prompt appear again; answering 2 removes the batch
    // itself.
    addTicket(1, "T");
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 1, 2).click("?DELETE:2").answerMessage("delete just the pick tickets", 2)
        .in("BrowseINBatch").close();
    run();
    GLO.LOGUSERACTIVITY = 0;
    EXPECT_FALSE(batchExists(1));
    ASSERT_EQ(openFiles({&UserLog}), 0);
    std::vector<std::string> logged;
    UserLog.clear();
    // If the log cannot be positioned, logged stays empty and the Contains check fails.
    if (UserLog.set() == 0)
        while (UserLog.next() == 0) logged.push_back(USL.Text.clipped());
    EXPECT_THAT(logged, Contains("Deleted pick ticket batch (1) Mine"));
}

TEST_F(BrowseINBatchTest, DeletingABatchAnotherSignedOnUserHoldsAsksFirst) {
    // BOB both holds batch 2 and is signed on, so the delete is stopped by the in-use message and
    // answer 1 keeps batch and ticket.
    markInUse(2, "BOB");
    signOn("BOB");
    const std::uint32_t ticket = addTicket(2, "T");
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 2, 2).click("?DELETE:2").answerMessage("in use by|user BOB.", 1)
        .in("BrowseINBatch").close();
    run();
    EXPECT_EQ(user.messages().back().request.title, "Batch In Use");
    EXPECT_TRUE(batchExists(2));
    EXPECT_EQ(batchOfTicket(ticket), 2);
}

TEST_F(BrowseINBatchTest, OpenMaxGrowsTheWindowForEightBatchesNotSeven) {
    GLO.OPENMAX = 1;
    GLO.MAXHEIGHT = 400;
    // With ids 5 to 7 the list holds seven batches, which must not grow the window to MAXHEIGHT.
    for (std::uint16_t id = 5; id <= 7; ++id) addBatch(id, id * 10u);
    watch();
    user.in("BrowseINBatch").close();
    run();
    EXPECT_NE(seen_.front().height, 400);
    // The eighth batch makes the window open at MAXHEIGHT; OPENMAX is reset before the check so
    // later tests start without it.
    addBatch(8, 80);
    user.in("BrowseINBatch").close();
    run();
    GLO.OPENMAX = 0;
    EXPECT_EQ(last().height, 400);
}

TEST_F(BrowseINBatchTest, TheMoveButtonsReorderTheList) {
    watch();
    // Row 4 moves to the top, giving 4 1 2 3, then one step down, giving 1 4 2 3.
    user.in("BrowseINBatch").clickRow("?BROWSE:1", 4, 2).click("?MOVETOP").click("?MOVEDOWN").close();
    run();
    EXPECT_THAT(last().batchRows, ElementsAre("- 1 Mine", "- 4 Hidden", "- 2 Open", "- 3 Secured"));
}

}  // namespace
}  // namespace krv::test
