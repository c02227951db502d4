// One signed-in user keeps several of the module's windows open at once, each opened from the
// menu on a thread of the session: the item list beside an adjustment, each saving its own
// file through its own record buffers, and a posting from one window while a browse is open
// in another, which then shows the stock as it now stands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/module_hooks.h"
#include "items/browse_in_master.h"
#include "platform/runtime/ui/keys.h"
#include "platform/web/web_session.h"
#include "records/ticket_lines.h"
#include "suite/session.h"
#include "tests/transactions/adjustment_road_fixture.h"
#include "transactions/adjustments/browse_in_adjust.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The person at the browser: finds the session's windows by procedure name and their controls
// by use name, and sends what they do, as the page would.
class BrowserPerson {
public:
    explicit BrowserPerson(web::WebSession& session) : session_(session) {}

    // The open window of `procedure`, when one is open.
    std::optional<ui::ThreadWindowView> find(const std::string& procedure) const {
        for (const ui::ThreadWindowView& view : session_.live().views())
            if (view.procedureName == procedure) return view;
        return std::nullopt;
    }
    // The open window of `procedure`; fails the test when it does not open.
    ui::ThreadWindowView window(const std::string& procedure) {
        std::optional<ui::ThreadWindowView> found;
        waitUntil([&] { return (found = find(procedure)).has_value(); }, "the window " + procedure);
        return found.value_or(ui::ThreadWindowView{});
    }
    void waitUntilClosed(const std::string& procedure) {
        waitUntil([&] { return !find(procedure); }, procedure + " to close");
    }
    // The text of list `list`'s first row in `procedure`'s window, cells joined with "|".
    std::string firstRow(const std::string& procedure, const std::string& list) {
        auto view = find(procedure);
        const ui::ControlView* rows = view ? control(*view, list) : nullptr;
        if (!rows || rows->rows.empty()) return {};
        std::string text;
        for (const auto& cell : rows->rows.front()) text += cell.text + "|";
        return text;
    }

    BrowserPerson& click(const std::string& procedure, const std::string& use) {
        ui::UserAction action;
        action.kind = ui::UserAction::Kind::Click;
        return send(procedure, use, action);
    }
    BrowserPerson& clickRow(const std::string& procedure, const std::string& list, int row) {
        ui::UserAction action;
        action.kind = ui::UserAction::Kind::Click;
        action.row = row;
        action.column = 1;
        return send(procedure, list, action);
    }
    // Types over the entry's text.
    BrowserPerson& enter(const std::string& procedure, const std::string& use, const std::string& text) {
        ui::UserAction action;
        action.kind = ui::UserAction::Kind::Type;
        action.text = text;
        action.replace = true;
        return send(procedure, use, action);
    }
    // Types over the entry's text and leaves it with Tab.
    BrowserPerson& type(const std::string& procedure, const std::string& use, const std::string& text) {
        enter(procedure, use, text);
        ui::UserAction tab;
        tab.key = ui::key::tab;
        return send(procedure, use, tab);
    }
    // Waits for the message holding `text` and presses its button `button`.
    void answer(const std::string& text, int button) {
        waitUntil(
            [&] {
                auto dialog = session_.live().dialog();
                auto* message = dialog ? std::get_if<ui::MessageRequest>(&*dialog) : nullptr;
                return message && message->text.find(text) != std::string::npos;
            },
            "the message " + text);
        session_.live().answer(button);
    }
    void waitUntil(const std::function<bool()>& done, const std::string& what) {
        for (int i = 0; i < 100 && !done(); ++i) seen_ = session_.live().waitForViews(seen_, 100);
        ASSERT_TRUE(done()) << "waited for " << what << shownNow();
    }

    // What the session shows, for a test's failure: each window with its thread and focus,
    // each list's rows, the message waiting.
    std::string shownNow() const {
        std::string text;
        for (const ui::ThreadWindowView& view : session_.live().views()) {
            text += "\n" + view.procedureName + " on thread " + std::to_string(view.thread);
            if (view.focus > 0) text += ", focus on " + view.controls[view.focus - 1].useName;
            for (const ui::ControlView& c : view.controls)
                for (const auto& row : c.rows) {
                    text += "\n  " + c.useName + ": ";
                    for (const auto& cell : row) text += cell.text + "|";
                }
        }
        if (auto dialog = session_.live().dialog())
            if (auto* message = std::get_if<ui::MessageRequest>(&*dialog)) text += "\nmessage: " + message->text;
        return text;
    }

private:
    static const ui::ControlView* control(const ui::WindowView& view, const std::string& use) {
        for (const ui::ControlView& c : view.controls)
            if (c.useName == use) return &c;
        return nullptr;
    }
    BrowserPerson& send(const std::string& procedure, const std::string& use, ui::UserAction action) {
        const ui::ThreadWindowView view = window(procedure);
        const ui::ControlView* target = control(view, use);
        EXPECT_TRUE(target) << use << " in " << procedure;
        if (target && action.kind != ui::UserAction::Kind::Key) action.control = target->number;
        EXPECT_TRUE(session_.live().send(view.id, action));
        return *this;
    }

    web::WebSession& session_;
    std::uint64_t seen_ = 0;
};

class WindowsSideBySideTest : public AdjustmentRoad {
protected:
    WindowsSideBySideTest() {
        setClock(nullptr);  // the windows wait for the person, and see others' writes, in real time
        KRVIN_ThreadStart();
        INM.ItemID = "PIPE";  // listed among the active items
        EXPECT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        INM.Active = 1;
        INM.OnHand = Decimal(20);
        INM.Unit = "EA";
        INM.GLAccount = "5000";
        EXPECT_EQ(INMaster.put(), 0);
    }
    ~WindowsSideBySideTest() override {
        KRVIN_ThreadEnd();
        setClock(&user.clock());
    }

    // Each thread of the session starts as the host starts it and closes what it opened.
    web::SessionHooks hooks_{[](const web::HostUser& u) {
                                 KRVIN_ThreadStart();
                                 suite::startSession({u.dataPath, u.userId, u.companyId});
                             },
                             [] {
                                 KRVIN_ThreadEnd();
                                 closeSessionConnections();
                             },
                             {}};
    std::vector<web::MenuEntry> menu_{{"Items", "BrowseINMaster", "Inventory Items", BrowseINMaster},
                                      {"Transactions", "BrowseINAdjust", "Inventory Adjustments", BrowseINAdjust}};
};

TEST_F(WindowsSideBySideTest, TheItemListAndAnAdjustmentFormSaveTheirOwnFilesWhileBothAreOpen) {
    web::WebSession session({"ADM", "DEMO", folder.path()}, menu_, hooks_);
    BrowserPerson person(session);
    ASSERT_TRUE(session.run("BrowseINMaster"));
    ASSERT_TRUE(session.run("BrowseINAdjust"));
    const ui::ThreadWindowView items = person.window("BrowseINMaster");
    const ui::ThreadWindowView adjustments = person.window("BrowseINAdjust");
    EXPECT_NE(items.thread, adjustments.thread);

    // The item form opens over the item list, on its thread, and the adjustment form over the
    // adjustments, on theirs.
    person.clickRow("BrowseINMaster", "?BROWSE:1", 1).click("BrowseINMaster", "?CHANGE:3");
    EXPECT_EQ(person.window("UpdateINMaster").thread, items.thread);
    person.click("UpdateINMaster", "?ENTRYWIZARD");  // OK at once, not at the wizard's last step
    person.enter("UpdateINMaster", "?INM:Description", "Copper pipe");
    person.click("BrowseINAdjust", "?Insert");
    EXPECT_EQ(person.window("UpdateINAdjust").thread, adjustments.thread);

    // The adjustment reads item PIPE into its own thread's buffer while the item form holds
    // its changed description in the other's; then each saves.
    person.type("UpdateINAdjust", "?TransDescription", "Burst pipe")
        .click("UpdateINAdjust", "?FromTo:Radio2")
        .type("UpdateINAdjust", "?INTD:ItemID", "PIPE")
        .type("UpdateINAdjust", "?INTD:LocationFrom", "MAIN")
        .type("UpdateINAdjust", "?INTD:BinFrom", "A1")
        .type("UpdateINAdjust", "?INTD:Quantity", "8")
        .type("UpdateINAdjust", "?INTD:Account", "5000");
    person.click("UpdateINMaster", "?OK");
    person.waitUntilClosed("UpdateINMaster");
    // Saved, the adjustment form opens anew for the next one, which the person gives up.
    const int savedForm = person.window("UpdateINAdjust").id;
    person.click("UpdateINAdjust", "?OK");
    person.waitUntil([&] { return person.find("UpdateINAdjust").value_or(ui::ThreadWindowView{}).id > savedForm; },
                     "the next adjustment form");
    person.click("UpdateINAdjust", "?Cancel");
    person.waitUntilClosed("UpdateINAdjust");
    person.waitUntil(
        [&] { return person.firstRow("BrowseINMaster", "?BROWSE:1").find("Copper pipe") != std::string::npos; },
        "the item list to show the new description");

    session.end();
    EXPECT_FALSE(session.busy());
    INM.ItemID = "PIPE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    EXPECT_EQ(INM.Description.clipped(), "Copper pipe");
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre("Burst pipe: Remove PIPE 8"));
}

TEST_F(WindowsSideBySideTest, APostingFromOneWindowGoesThroughWhileTheItemListIsOpenInAnother) {
    storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "8");
    web::WebSession session({"ADM", "DEMO", folder.path()}, menu_, hooks_);
    BrowserPerson person(session);
    ASSERT_TRUE(session.run("BrowseINMaster"));
    person.waitUntil(
        [&] { return person.firstRow("BrowseINMaster", "?BROWSE:1").find("20.0000") != std::string::npos; },
        "the item list to show 20 on hand");
    ASSERT_TRUE(session.run("BrowseINAdjust"));
    person.click("BrowseINAdjust", "?Post");

    // The item list, open all along, shows what the posting left on hand.
    person.waitUntil(
        [&] { return person.firstRow("BrowseINMaster", "?BROWSE:1").find("12.0000") != std::string::npos; },
        "the item list to show 12 on hand");
    person.click("BrowseINMaster", "?CLOSE");
    person.waitUntilClosed("BrowseINMaster");
    EXPECT_TRUE(session.busy()) << "the adjustments stay open";
    session.end();
    EXPECT_FALSE(session.busy());
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre());
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "12/0");
}

}  // namespace
}  // namespace krv::test
