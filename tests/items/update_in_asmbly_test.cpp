/*
 * Drives the component form for assemblies and bundles through a scripted user and checks what it
 * writes to the component file and the bundle queues. The fixture loads KIT as the item being
 * edited and fills the RQ queue with KIT and TOP, the items a new member must not be. Each test
 * sets GLOBALREQUEST, runs the form, then reads back the response, the component rows and the
 * parts offered in CQ. TearDown empties both queues and the add-parts answer, shared state that
 * would outlive a test. The last test lets a second session on another thread change a row while
 * the first waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "items/update_in_asmbly.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "records/bundle_queues.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/item_fixtures.h"
#include "tests/items/watching_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// Button numbers of the bundle question: add the bundle as one member, offer its parts, or cancel.
constexpr int addItem = 1, addParts = 2, cancelQuestion = 3;
const char* const bundleQuestion = "The selected item is a Bundle Item";

// "parent member quantity unit" of every component row, in the order written.
Lines componentRows() {
    Lines rows;
    AccessINAsmbly.Open();
    // Record id 0 under the record-id key starts before the first row, so the TryNext loop reads
    // every row in the order written.
    INA.RecordID = 0;
    // If the key cannot be set, no rows are read and an empty list comes back.
    if (AccessINAsmbly.SetKey(INA.KeyRecordID).found())
        while (AccessINAsmbly.TryNext().found())
            rows.push_back(INA.ItemID.clipped() + " " + INA.MemberItemID.clipped() + " " +
                           Decimal::fromDouble(INA.Quantity.get()).toString() + " " + INA.UnitName.clipped());
    AccessINAsmbly.Close();
    return rows;
}

// "member description quantity unit" of every row of the parts queue.
Lines offeredParts() {
    Lines parts;
    // The lock guard lives until the function returns, so every queue row is read under it.
    auto bundles = lockBundleQueues();
    for (const CQRow& part : bundles->CQ.rows())
        parts.push_back(part.CQMEMBERITEM.clipped() + " " + part.CQDESCRIPTION.clipped() + " " +
                        part.CQQUANTITY.get().toString(2) + " " + part.CQUNITNAME.clipped());
    return parts;
}

// Reads the first component row of `parent` into the thread's buffer, as the item form does
// before it asks for a change.
void loadComponent(const char* parent) {
    AccessINAsmbly.Open();
    INA.ItemID = parent;
    // A blank member id with the parent id starts the item key at that parent's first member.
    INA.MemberItemID = "";
    // A failed ASSERT in a void helper leaves only this function, and the test goes on to fail on
    // what follows.
    ASSERT_TRUE(AccessINAsmbly.SetKey(INA.KeyItemID).found());
    ASSERT_TRUE(AccessINAsmbly.TryNext().found());
    // The buffer keeps the row after Close, and that row is what the form reads for a change, view
    // or delete.
    AccessINAsmbly.Close();
}

Response runForm(Request request) {
    // The form takes its request from GLOBALREQUEST and leaves its outcome in GLOBALRESPONSE.
    GLO.GLOBALREQUEST = toByte(request);
    ::UpdateINAsmbly();
    return responseOf(GLO.GLOBALRESPONSE);
}

// The kit KIT is being edited; TOP holds it, so neither may become a member of it. PACK and
// MIX are bundles that may be added as members or by their parts.
class UpdateINAsmbly : public ::testing::Test {
protected:
    void SetUp() override {
        test::addUser("ABC", false);   // the item picker reads the user's rights
        test::addTypedItem("BOLT", "Hex bolt", 'N', "0", "EA");
        test::addTypedItem("NUT", "Hex nut", 'N', "0", "BAG");
        test::addTypedItem("KIT", "Service kit", 'B');
        test::addTypedItem("TOP", "Truck kit", 'B');
        test::addTypedItem("PACK", "Bolt pack", 'B');
        test::addTypedItem("MIX", "Mixed pack", 'B');
        test::addComponent("TOP", "KIT", 1);
        // PACK stores its members in PC, but the parts offer shows each member's own unit, EA and
        // BAG.
        test::addComponent("PACK", "BOLT", 1.234, "PC");
        test::addComponent("PACK", "NUT", 2, "PC");
        // MIX holds TOP and KIT, which are both in RQ, so offering its parts must refuse them and
        // leave only NUT.
        test::addComponent("MIX", "TOP", 1);
        test::addComponent("MIX", "NUT", 0.5);
        test::addComponent("MIX", "KIT", 1);
        test::loadItem("KIT");
        auto bundles = lockBundleQueues();
        // RQ is emptied and refilled with the edited item and the item holding it; a member found
        // in this queue is a recursive conflict.
        bundles->RQ.free();
        for (const char* id : {"KIT", "TOP"}) {
            bundles->RQ.buffer().RQITEMID = id;
            bundles->RQ.add();
        }
    }

    void TearDown() override {
        auto bundles = lockBundleQueues();
        bundles->RQ.free();
        bundles->CQ.free();
        // Reset so a Yes answer in one test is not read by the next.
        bundles->AddPartsAnswer = 0;
    }

    test::TempDataFolder folder;
};

TEST_F(UpdateINAsmbly, ANewComponentShowsItsMemberAndTakesTheMembersUnit) {
    test::WatchingUser user{"?ITEMDESC"};
    // BOX is typed into the unit, but the saved row takes NUT's own unit BAG. The watched
    // description is blank before the member is typed and reads Hex nut after Tab.
    user.in("UpdateINAsmbly").type("?INA:UnitName", "BOX").type("?INA:MemberItemID", "NUT").press(ui::key::tab)
        .type("?INA:Quantity", "3").click("?OK");
    EXPECT_EQ(runForm(Request::Insert), Response::Completed);
    EXPECT_EQ(user.lastCaption(), "Adding a Component");
    EXPECT_EQ(user.seen(), (Lines{"", "Hex nut"}));
    EXPECT_EQ(componentRows().back(), "KIT NUT 3 BAG");
}

TEST_F(UpdateINAsmbly, AnUnknownMemberOrF2OpensThePickerAndOKRefusesAMemberNotOnFile) {
    test::ScriptedUser user;
    // ZZZ is not on file, so Tab opens the picker, and after it closes OK refuses the id. A blank
    // id is refused next, then F2 on "B" opens the picker.
    user.in("UpdateINAsmbly").type("?INA:MemberItemID", "ZZZ").press(ui::key::tab)
        .in("BrowseINMasterAlias").click("?CLOSE")
        .in("UpdateINAsmbly").click("?OK").answerMessage("Item ZZZ is not on file", 1)
        .type("?INA:MemberItemID", "").click("?OK").answerMessage("A component needs an item", 1)
        .type("?INA:MemberItemID", "B").press(ui::key::f2)
        .in("BrowseINMasterAlias").click("?SELECT:2")   // the picker opens on the next id, BOLT
        .in("UpdateINAsmbly").click("?OK");
    // Counted before the form runs, so exactly one new row must belong to this insert.
    const std::size_t before = componentRows().size();
    EXPECT_EQ(runForm(Request::Insert), Response::Completed);
    user.expectDone();
    const Lines rows = componentRows();
    ASSERT_EQ(rows.size(), before + 1);
    // The quantity left untyped is saved as 1, and the unit as BOLT's EA.
    EXPECT_EQ(rows.back(), "KIT BOLT 1 EA");
}

TEST_F(UpdateINAsmbly, ABundleAboveTheEditedItemIsRefusedAsARecursiveConflict) {
    // A new component loses the refused id; a changed one gets its own member back.
    struct Case {
        Request request;
        const char* kept;
    };
    // Insert clears the refused member. Change puts back its own member, so the watched
    // description reads Hex nut again.
    for (const Case& c : {Case{Request::Insert, ""}, Case{Request::Change, "Hex nut"}}) {
        SCOPED_TRACE(toByte(c.request));
        if (c.request == Request::Change) {
            // The row added for the Change case stays on file, so the final check shows it
            // unchanged by the refused edit.
            test::addComponent("KIT", "NUT", 4, "BAG");
            loadComponent("KIT");
        }
        test::WatchingUser user{"?ITEMDESC"};
        user.in("UpdateINAsmbly").type("?INA:MemberItemID", "TOP").press(ui::key::tab)
            .answerMessage(bundleQuestion, addItem).answerMessage("recursive relationship", 1)
            .click("?CANCEL");
        EXPECT_EQ(runForm(c.request), Response::Cancelled);
        ASSERT_EQ(user.messages().size(), 2u);
        // Message 0 is the bundle question, answered with addItem, and message 1 is the refusal.
        EXPECT_EQ(user.messages()[1].request.title, "Recursive Conflict");
        EXPECT_EQ(user.seen().back(), c.kept);
    }
    EXPECT_EQ(componentRows().back(), "KIT NUT 4 BAG");
}

// The edited assembly itself, or an assembly above it, is refused as a bundle above it is: no
// question about bundles, the same message, and nothing written.
TEST_F(UpdateINAsmbly, TheAssemblyItselfOrOneAboveItIsRefusedAsARecursiveConflict) {
    // PUMP and RIG are assemblies ('A'), not bundles, so no bundle question is asked and the
    // refusal is the only message.
    test::addTypedItem("PUMP", "Pump set", 'A');
    test::addTypedItem("RIG", "Drill rig", 'A');
    test::addComponent("RIG", "PUMP", 1);
    test::loadItem("PUMP");
    {
        auto bundles = lockBundleQueues();
        bundles->RQ.free();
        // RQ is refilled with the edited assembly and the one holding it, in place of the
        // fixture's KIT and TOP.
        for (const char* id : {"PUMP", "RIG"}) {
            bundles->RQ.buffer().RQITEMID = id;
            bundles->RQ.add();
        }
    }
    for (const char* member : {"PUMP", "RIG"}) {
        SCOPED_TRACE(member);
        test::WatchingUser user{"?ITEMDESC"};
        user.in("UpdateINAsmbly")
            .type("?INA:MemberItemID", member)
            .press(ui::key::tab)
            .answerMessage("recursive relationship", 1)
            .click("?CANCEL");
        EXPECT_EQ(runForm(Request::Insert), Response::Cancelled);
        ASSERT_EQ(user.messages().size(), 1u);
        EXPECT_EQ(user.messages()[0].request.title, "Recursive Conflict");
        EXPECT_EQ(user.seen().back(), "");
    }
    // RIG PUMP is still the last row, so neither refused member was written.
    EXPECT_EQ(componentRows().back(), "RIG PUMP 1 EA");
}

TEST_F(UpdateINAsmbly, ABundleNotAboveTheEditedItemGoesInAsOneMember) {
    test::ScriptedUser user;
    user.in("UpdateINAsmbly").type("?INA:MemberItemID", "PACK").press(ui::key::tab)
        .answerMessage(bundleQuestion, addItem).type("?INA:Quantity", "2").click("?OK");
    EXPECT_EQ(runForm(Request::Insert), Response::Completed);
    EXPECT_EQ(componentRows().back(), "KIT PACK 2 EA");
}

TEST_F(UpdateINAsmbly, AddPartsOffersTheBundlesPartsAndWritesNothing) {
    // The quantities go to two places, the unit is each member's own. Yes answers 1; No, or
    // closing the question (no button), leaves the answer at 0 after Yes had set it before.
    for (const auto& [button, answer] : {std::pair{"?YES", 1}, std::pair{"?NO", 0}, std::pair{"", 0}}) {
        SCOPED_TRACE(button);
        test::ScriptedUser user;
        user.in("UpdateINAsmbly").type("?INA:MemberItemID", "PACK").press(ui::key::tab)
            .answerMessage(bundleQuestion, addParts)
            .in("GetPartsMessage");
        *button ? user.click(button) : user.close();
        const std::size_t before = componentRows().size();
        // The form ends Cancelled in every case, because offering parts writes no component row.
        EXPECT_EQ(runForm(Request::Insert), Response::Cancelled);
        user.expectDone();
        EXPECT_EQ(offeredParts(), (Lines{"BOLT Hex bolt 1.23 EA", "NUT Hex nut 2.00 BAG"}));
        EXPECT_EQ(lockBundleQueues()->AddPartsAnswer, answer);
        EXPECT_EQ(componentRows().size(), before);
    }
}

TEST_F(UpdateINAsmbly, AddPartsRefusesThePartsAboveTheEditedItem) {
    test::ScriptedUser user;
    // MIX holds TOP and KIT, which are both in RQ, so a warning names them before the parts
    // question appears.
    user.in("UpdateINAsmbly").type("?INA:MemberItemID", "MIX").press(ui::key::tab)
        .answerMessage(bundleQuestion, addParts).answerMessage("Adding TOP, KIT to this bundle", 1)
        .in("GetPartsMessage").click("?YES");
    EXPECT_EQ(runForm(Request::Insert), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[1].request.title, "Recursive Conflict");
    EXPECT_EQ(offeredParts(), Lines{"NUT Hex nut 0.50 BAG"});
}

TEST_F(UpdateINAsmbly, CancellingTheBundleQuestionClosesWithoutWriting) {
    test::ScriptedUser user;
    user.in("UpdateINAsmbly").type("?INA:MemberItemID", "PACK").press(ui::key::tab)
        .answerMessage(bundleQuestion, cancelQuestion);
    const std::size_t before = componentRows().size();
    EXPECT_EQ(runForm(Request::Insert), Response::Cancelled);
    EXPECT_EQ(componentRows().size(), before);
}

TEST_F(UpdateINAsmbly, DeleteRemovesTheComponentAndViewChangesNothing) {
    test::addComponent("KIT", "NUT", 4, "BAG");
    struct Case {
        Request request;
        Response response;
        std::size_t rowsLeft;
    };
    const std::size_t before = componentRows().size();
    // View runs first, and its expected count is the starting one, so Delete then removes exactly
    // one row.
    for (const Case& c : {Case{Request::View, Response::Cancelled, before}, Case{Request::Delete, Response::Completed,
                                                                              before - 1}}) {
        SCOPED_TRACE(toByte(c.request));
        test::ScriptedUser user;
        // Only View opens a window, captioned View Record, and the quantity typed there must not
        // be saved. Delete has no script, so expectDone shows it asked nothing.
        if (c.request == Request::View) user.in("View Record").type("?INA:Quantity", "9").click("?OK");
        loadComponent("KIT");
        EXPECT_EQ(runForm(c.request), c.response);
        user.expectDone();
        EXPECT_EQ(componentRows().size(), c.rowsLeft);
    }
    // Only the row added for KIT is gone, and every fixture row remains in the order written.
    EXPECT_EQ(componentRows(), (Lines{"TOP KIT 1 EA", "PACK BOLT 1.234 PC", "PACK NUT 2 PC", "MIX TOP 1 EA",
                                      "MIX NUT 0.5 EA", "MIX KIT 1 EA"}));
}

// A user who lets another session act once the named window first waits for input.
class InterruptedUser : public test::ScriptedUser {
public:
    InterruptedUser(std::string caption, std::function<void()> other)
        : caption_(std::move(caption)), other_(std::move(other)) {}
    void awaitInput(ui::Window& window) override {
        // std::exchange clears the callback before calling it, so the other session acts only at
        // the first wait in that window.
        if (other_ && window.caption == caption_) std::exchange(other_, nullptr)();
        ScriptedUser::awaitInput(window);
    }

private:
    std::string caption_;
    std::function<void()> other_;
};

TEST_F(UpdateINAsmbly, AComponentChangedByAnotherSessionMeanwhileIsNotOverwritten) {
    test::addComponent("KIT", "NUT", 4, "BAG");
    InterruptedUser user("Changing a Component", [&] {
        // The other session runs on its own thread with its own connections to the same folder.
        // join holds this user's first step until that session has saved.
        std::thread other([&] {
            // Binds the new thread to the test's data folder.
            folder.useOnThisThread();
            test::ScriptedUser theirUser;
            loadComponent("KIT");
            theirUser.in("UpdateINAsmbly").type("?INA:Quantity", "5").click("?OK");
            EXPECT_EQ(runForm(Request::Change), Response::Completed);
            theirUser.expectDone();
            // Closes that thread's connections before the thread ends.
            closeSessionConnections();
        });
        other.join();
    });
    // Saving 7 is refused because the row changed after this session read it. Answering and then
    // cancelling leave the other session's 5.
    user.in("UpdateINAsmbly").type("?INA:Quantity", "7").click("?OK")
        .answerMessage("Record Changed By Another Station", 1)
        .click("?CANCEL");
    // Read before the form runs; the other session writes only once the form waits, so this buffer
    // holds the old quantity.
    loadComponent("KIT");
    EXPECT_EQ(runForm(Request::Change), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(componentRows().back(), "KIT NUT 5 BAG");
}

}  // namespace
}  // namespace krv
