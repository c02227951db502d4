/*
 * Tests run the batch form procedure through the global request and response, with the batch
 * loaded into INB beforehand and the user scripted. The fixture stores batch 3 with SortID 10
 * owned by ADM and batch 5 with SortID 20 owned by BOB. Probes inspect the open window or write
 * through other buffers meanwhile, to check that sort order, the offered number, editability and
 * renumbering follow the file as it stands at save time.
 */
#include <gtest/gtest.h>

#include <utility>

#include "batch_fixture.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "tests/support/raw_sql.h"
#include "transactions/batches/batch_numbers.h"
#include "transactions/batches/update_in_batch.h"

namespace krv::test {
namespace {

class UpdateINBatchTest : public BatchWindowTest {
protected:
    UpdateINBatchTest() {
        addBatch(3, 10, "ADM", 0, "Monday");
        addBatch(5, 20, "BOB", 0, "Tuesday");
        QBATCHID.free();
    }

    // Change requests load the stored batch and fill the other batches' numbers first; Insert
    // starts from a cleared buffer.
    Response run(Request request, std::uint16_t batch = 0) {
        if (request != Request::Insert) {
            INB = batchOnFile(batch);
            EXPECT_FALSE(fillOtherBatchIds(batch).failed());
        } else {
            INBatch.clear();
        }
        GLO.GLOBALREQUEST = toByte(request);
        ::UpdateINBatch();
        // The stock files are reopened after the call before the checks read them.
        openStockFiles();
        return responseOf(GLO.GLOBALRESPONSE);
    }
};

TEST_F(UpdateINBatchTest, ANewBatchIsTheUsersWithRepetitiveInsertAndSortsLast) {
    std::string caption, owner;
    bool reInsert = false;
    user.probe([&](ui::Window& window) {
        caption = window.caption;
        owner = controlOf(window, "?INB:UserID").text;
        reInsert = controlOf(window, "?INB:ReInsert").checked;
    });
    // Secure choice 3 is stored as value 2, as checked below.
    user.in("UpdateINBatch").choose("?LOC:Secure", 3).type("?INB:Description", "Wednesday").click("?OK");

    EXPECT_EQ(run(Request::Insert), Response::Completed);

    EXPECT_EQ(caption, "Adding a Batch");
    EXPECT_EQ(owner, "ADM");
    EXPECT_TRUE(reInsert);
    const std::uint16_t added = INB.BatchID;
    EXPECT_NE(added, 0);
    EXPECT_NE(added, 3);
    EXPECT_NE(added, 5);
    const INBatchRecord batch = batchOnFile(added);
    EXPECT_EQ(batch.Description.clipped(), "Wednesday");
    EXPECT_EQ(batch.Secure, 2);
    // The new SortID is the last one plus one: 20 + 1 = 21.
    EXPECT_EQ(batch.SortID, 21u);
    EXPECT_EQ(batch.ReInsert, 1);
}

// Another user adds a batch while the form is open: the new batch still saves, after it.
TEST_F(UpdateINBatchTest, ABatchAddedMeanwhileByAnotherUserTakesNoSortIdFromTheNewOne) {
    bool added = false;
    user.probe([&](ui::Window&) {
        // std::exchange returns false only the first time, so batch 7 is added once.
        if (std::exchange(added, true)) return;
        INBatchRecord others{};
        // A separate buffer keeps the form's INB untouched while batch 7 with SortID 21 is added.
        File batches(&INBatchRecord::declaration, &others);  // another station's buffer
        ASSERT_EQ(batches.open(), 0);
        batches.clear();
        others.BatchID = 7;
        others.SortID = 21;
        EXPECT_EQ(batches.add(), 0);
        EXPECT_EQ(batches.close(), 0);
    });
    user.in("UpdateINBatch").type("?INB:Description", "Wednesday").click("?OK");

    EXPECT_EQ(run(Request::Insert), Response::Completed);

    EXPECT_TRUE(user.messages().empty());
    // The SortID is taken at save: batch 7 already holds 21, so the new batch gets 22.
    EXPECT_EQ(batchOnFile(INB.BatchID).SortID, 22u);
    EXPECT_EQ(batchOnFile(7).SortID, 21u);
}

// Past batch 65535 the numbering starts again from the lowest number no batch holds.
TEST_F(UpdateINBatchTest, AfterBatch65535TheFormOffersTheFirstFreeNumber) {
    // Numbers 1, 3, 5 and 65535 are taken, so the lowest free number offered is 2.
    addBatch(1, 30);
    addBatch(65535, 40);
    std::string offered;
    user.probe([&](ui::Window& window) { offered = controlOf(window, "?INB:BatchID").text; });
    user.in("UpdateINBatch").type("?INB:Description", "Wrapped").click("?OK");

    EXPECT_EQ(run(Request::Insert), Response::Completed);

    // The offered number is shown right-aligned in six characters.
    EXPECT_EQ(offered, "     2");
    EXPECT_EQ(batchOnFile(2).Description.clipped(), "Wrapped");
    // Batch 65535 holds the last SortID, 40, so the new one sorts at 41.
    EXPECT_EQ(batchOnFile(2).SortID, 41u);
}

// A new batch sorts after the last one; when the last holds the highest SortID there is, the
// new batch is refused with a message instead of sorting first, and the form stays open.
TEST_F(UpdateINBatchTest, NoNewBatchIsAddedAfterTheHighestSortId) {
    // One more than 4294967295 does not fit the SortID, so the new batch is refused.
    addBatch(1, 4294967295u);
    user.in("UpdateINBatch")
        .type("?INB:Description", "Wrapped")
        .click("?OK")
        .answerMessage(
            "The new batch cannot be added: the last batch of the list holds the highest display order "
            "number there is (4294967295).",
            1)
        .click("?CANCEL");

    EXPECT_EQ(run(Request::Insert), Response::Cancelled);

    EXPECT_EQ(user.messages().back().request.title, "Cannot Add Batch");
    openStockFiles();
    // Only batches 1, 3 and 5 remain; the refused batch was never added.
    EXPECT_EQ(INBatch.records(), 3);
}

// The history key puts back the default detail type of the batch saved last.
TEST_F(UpdateINBatchTest, TheHistoryKeyPutsBackTheDefaultDetailType) {
    user.in("UpdateINBatch").choose("?INB:DefaultDetailType", 3).type("?INB:Description", "Wednesday").click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    const INBatchRecord first = batchOnFile(INB.BatchID);
    ASSERT_FALSE(first.DefaultDetailType.blank());
    user.in("UpdateINBatch")
        .focusOn("?INB:DefaultDetailType")
        .press(ui::key::ctrlQuote)
        .type("?INB:Description", "Thursday")
        .click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    user.expectDone();
    // The second batch gets the first batch's default detail type only through the history key.
    EXPECT_EQ(batchOnFile(INB.BatchID).DefaultDetailType, first.DefaultDetailType);
}

TEST_F(UpdateINBatchTest, AnotherUsersSecuredBatchCanOnlyBeCancelled) {
    struct Case {
        const char* owner;
        int secure;
        bool editable;
    };
    // Only the batch's owner, or anyone when Secure is 0, may edit; Secure 1 or 2 on BOB's batch
    // leaves only Cancel and Help.
    for (const Case& c : {Case{"ADM", 2, true}, Case{"BOB", 0, true}, Case{"BOB", 1, false}, Case{"BOB", 2, false}}) {
        SCOPED_TRACE(std::string(c.owner) + " " + std::to_string(c.secure));
        INB = batchOnFile(5);
        INB.UserID = c.owner;
        INB.Secure = static_cast<std::uint8_t>(c.secure);
        ASSERT_EQ(INBatch.put(), 0);
        std::vector<std::string> enabled;
        user.probe([&](ui::Window& window) {
            enabled.clear();
            for (const char* name : {"?INB:BatchID", "?INB:Description", "?LOC:Secure", "?OK", "?CANCEL", "?HELP"})
                if (window.isEnabled(window.number(name))) enabled.push_back(name);
        });
        user.in("UpdateINBatch").click("?CANCEL");

        EXPECT_EQ(run(Request::Change, 5), Response::Cancelled);

        const std::vector<std::string> all = {"?INB:BatchID", "?INB:Description", "?LOC:Secure", "?OK", "?CANCEL", "?HELP"};
        const std::vector<std::string> cancelOnly = {"?CANCEL", "?HELP"};
        EXPECT_EQ(enabled, c.editable ? all : cancelOnly);
    }
}

TEST_F(UpdateINBatchTest, RenumberingMovesTheUnpostedTicketsWithTheBatch) {
    // Batch 3 starts with only a posted ticket, so its number can be edited.
    const std::uint32_t posted = addPosted(3);
    std::uint32_t addedMeanwhile = 0;
    bool numberEnabled = false;
    // The first probe adds an unposted ticket to batch 3 after the form opened; later probes only
    // record whether the number control is enabled.
    user.probe([&](ui::Window& window) {
        numberEnabled = window.isEnabled(window.number("?INB:BatchID"));
        if (addedMeanwhile) return;
        openStockFiles();
        addedMeanwhile = addTicket(3, "T");   // by another user, after the form opened
    });
    user.in("UpdateINBatch").type("?INB:BatchID", "7").click("?OK");

    EXPECT_EQ(run(Request::Change, 3), Response::Completed);

    EXPECT_TRUE(numberEnabled);   // its tickets were all posted
    EXPECT_FALSE(batchExists(3));
    EXPECT_EQ(batchOnFile(7).Description.clipped(), "Monday");
    // Renumbering to 7 moves only unposted tickets, including the one added while the form was
    // open; the posted ticket stays on 3.
    EXPECT_EQ(batchOfTicket(posted), 3);
    EXPECT_EQ(batchOfTicket(addedMeanwhile), 7);

    // With an unposted ticket the number stays.
    user.in("UpdateINBatch").click("?OK");
    // Batch 7 now holds the unposted ticket, so the number control opens disabled.
    EXPECT_EQ(run(Request::Change, 7), Response::Completed);
    EXPECT_FALSE(numberEnabled);
}

TEST_F(UpdateINBatchTest, ARefusedSaveMovesNoTicket) {
    std::uint32_t addedMeanwhile = 0;
    user.probe([&](ui::Window&) {
        if (addedMeanwhile) return;
        openStockFiles();
        addedMeanwhile = addTicket(3, "T");
    });
    // The trigger aborts every update of INBatch, so the renumbering save fails and a message is
    // shown.
    runSql(folder, "CREATE TRIGGER keep BEFORE UPDATE ON INBatch BEGIN SELECT RAISE(ABORT, 'kept'); END");
    user.in("UpdateINBatch").type("?INB:BatchID", "7").click("?OK").answerMessage("", 1)
        .in("UpdateINBatch").click("?CANCEL");

    EXPECT_EQ(run(Request::Change, 3), Response::Cancelled);

    // The trigger is dropped before the checks so later reads and writes are unaffected.
    runSql(folder, "DROP TRIGGER keep");
    EXPECT_TRUE(batchExists(3));
    EXPECT_FALSE(batchExists(7));
    // The ticket added during the failed save stays on batch 3.
    EXPECT_EQ(batchOfTicket(addedMeanwhile), 3);
}

TEST_F(UpdateINBatchTest, ATakenOrReservedNumberIsRefusedAndNoTicketMoves) {
    struct Case {
        const char* number;
        const char* message;
    };
    // Batch 9 is added by another user after the browse filled the other batches' numbers.
    EXPECT_FALSE(fillOtherBatchIds(3).failed());
    // Numbers 0, 70000 beyond 65535, and 65534 are refused as not batch numbers; 5 and 9 are
    // taken.
    addBatch(9, 30, "BOB");
    for (const Case& c : {Case{"5", "Batch ID 5 is already used by another batch."},
                          Case{"9", "Batch ID 9 is already used by another batch."},
                          Case{"0", "0 names no batch"}, Case{"70000", "Batch ID 70000 is not a batch number"}, Case{"65534", "kept for adjustments outside any batch"}}) {
        SCOPED_TRACE(c.number);
        // INB is reloaded and the procedure called directly, not through run, so the other
        // batches' numbers are not filled again.
        INB = batchOnFile(3);
        GLO.GLOBALREQUEST = toByte(Request::Change);
        user.in("UpdateINBatch").type("?INB:BatchID", c.number).click("?OK").answerMessage(c.message, 1)
            .in("UpdateINBatch").click("?CANCEL");
        ::UpdateINBatch();
        EXPECT_EQ(responseOf(GLO.GLOBALRESPONSE), Response::Cancelled);
        EXPECT_EQ(user.messages().back().request.title, "Invalid Batch ID");
    }
    EXPECT_TRUE(batchExists(3));
}

}  // namespace
}  // namespace krv::test
