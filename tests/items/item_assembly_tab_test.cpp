// The item form's Assembly tab: the members of an assembly, the tree of a bundle with its
// keys and buttons, the type switch, and printing the bill of materials on a temporary format.
#include <gtest/gtest.h>

#include <thread>

#include "items/bundle_ancestors.h"
#include "items/bundle_tree.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;
using test::controlOf;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : clip(text.substr(first));
}

// The rows of `list` as a person reads them: the cells of the first `columns` columns joined
// by "|", the first keeping its indentation.
Lines listed(ui::Window& window, const char* list, int columns = 1) {
    Lines rows;
    const ui::ListBox& box = window.list(window.number(list));
    for (std::size_t r = 1; r <= box.rowCount(); ++r) {
        std::string row;
        for (int c = 1; c <= columns; ++c) row += c > 1 ? "|" + trimmed(box.cell(r, c).text) : clip(box.cell(r, c).text);
        rows.push_back(row);
    }
    return rows;
}

// "quantity" of each component row of `item` by member, in key order: "SUB 2".
Lines componentQuantities(const char* item) {
    Lines rows;
    AccessINAsmbly.Open();
    INA = {};
    INA.ItemID = item;
    if (AccessINAsmbly.SetKey(INAsmblyRecord::KeyItemID).found())
        while (AccessINAsmbly.TryNext().found() && INA.ItemID == item)
            rows.push_back(INA.MemberItemID.clipped() + " " + Decimal::fromDouble(INA.Quantity.get()).toString());
    AccessINAsmbly.Close();
    return rows;
}

std::size_t formatsOnFile() {
    std::size_t count = 0;
    AccessPOLimits.Open();
    if (AccessPOLimits.SetKeyStart(POLimitsRecord::KeyLimitID).found())
        while (AccessPOLimits.TryNext().found()) ++count;
    AccessPOLimits.Close();
    return count;
}

// KIT, a bundle: SUB (written first) and ANCHOR. SUB holds the bundle DEEP, DEEP holds ZINC.
// OUTER, a bundle, holds KIT. ASM is an assembly of ZINC.
class AssemblyTab : public test::ItemForm {
protected:
    void SetUp() override {
        ItemForm::SetUp();
        test::addTypedItem("KIT", "Tool kit", 'B');
        test::addTypedItem("SUB", "Sub-bundle", 'B');
        test::addTypedItem("DEEP", "Deep bundle", 'B');
        test::addTypedItem("ANCHOR", "Wedge anchor", 'N', "2.00");
        test::addTypedItem("ZINC", "Zinc washer", 'N', "0.50");
        test::addTypedItem("OUTER", "Outer bundle", 'B');
        test::addTypedItem("ASM", "Assembled frame", 'A');
        test::addComponent("KIT", "SUB", 2);
        test::addComponent("KIT", "ANCHOR", 4);
        test::addComponent("SUB", "DEEP", 1);
        test::addComponent("DEEP", "ZINC", 3);
        test::addComponent("OUTER", "KIT", 1);
        test::addComponent("ASM", "ZINC", 6);
        for (const char* saved : {"KIT", "ASM"}) {   // what OK requires
            AccessINMaster.Open();
            INM.ItemID = saved;
            EXPECT_TRUE(AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found());
            INM.GLAccount = "1200";
            EXPECT_EQ(AccessINMaster.TryUpdate(), Level::Benign);
            AccessINMaster.Close();
        }
    }

    static Response runOn(const char* item) {
        test::loadItem(item);
        GLO.GLOBALREQUEST = toByte(Request::Change);
        ::UpdateINMaster();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    // Notes the tree's rows and highlighted row each time they differ from the last noted.
    void watchTree() {
        user.probe([this](ui::Window& window) {
            if (window.procedureName != "UpdateINMaster") return;
            Lines rows = listed(window, "?LIST1");
            rows.push_back("selected " + std::to_string(window.list(window.number("?LIST1")).selected));
            if (trees.empty() || trees.back() != rows) trees.push_back(rows);
        });
    }

    std::vector<Lines> trees;
};

TEST_F(AssemblyTab, TheTreeOpensContractedAndItsKeysExpandAndContractTheHighlightedBundle) {
    watchTree();
    user.in("UpdateINMaster").chooseTab("?TAB:8")
        .clickRow("?LIST1", 2).press(ui::key::space)          // SUB expands
        .press(ui::key::keypadPlus)                            // already expanded
        .clickRow("?LIST1", 3).press(ui::key::keypadPlus)     // DEEP expands
        .clickRow("?LIST1", 1).press(ui::key::space)          // ANCHOR is no bundle
        .clickRow("?LIST1", 2).press(ui::key::keypadMinus)    // SUB contracts, DEEP stays expanded inside
        .rightClickRow("?LIST1", 1).answerPopup("Expand All")   // acts on the highlighted row, not the one clicked
        .rightClickRow("?LIST1", 2).answerPopup("Contract Highlighted")
        .in("UpdateINMaster").click("?CANCEL");
    EXPECT_EQ(runOn("KIT"), Response::Cancelled);
    user.expectDone();
    const Lines contracted = {"    (ANCHOR) Wedge anchor", "+  (SUB) Sub-bundle"};
    const Lines subOpen = {"    (ANCHOR) Wedge anchor", "-   (SUB) Sub-bundle", "    +  (DEEP) Deep bundle"};
    const Lines allOpen = {"    (ANCHOR) Wedge anchor", "-   (SUB) Sub-bundle", "    -   (DEEP) Deep bundle",
                           "            (ZINC) Zinc washer"};
    auto with = [](Lines rows, int selected) {
        rows.push_back("selected " + std::to_string(selected));
        return rows;
    };
    EXPECT_EQ(trees, (std::vector<Lines>{with(contracted, 1), with(contracted, 2), with(subOpen, 2), with(subOpen, 3),
                                         with(allOpen, 3), with(allOpen, 1), with(allOpen, 2), with(contracted, 2),
                                         with(allOpen, 2), with(contracted, 2)}));
    EXPECT_EQ(user.messages().size(), 0u);
}

// A member's vendor that cannot be read is shown as the failed read it is, once, and the form
// does not open rather than list members priced as if they had no vendor.
TEST_F(AssemblyTab, AVendorReadThatFailsIsShownAndNoTreeIsListed) {
    test::runSql(folder, "ALTER TABLE INVendor DROP COLUMN Catalog");
    watchTree();
    user.answerMessage("INVendor", 1);
    EXPECT_EQ(runOn("KIT"), Response::Cancelled);
    user.expectDone();
    EXPECT_TRUE(trees.empty()) << "the form closes without waiting on a tree it could not build";
}

// Another user opens another bundle while this form shows KIT: the form keeps KIT's tree.
TEST_F(AssemblyTab, TheTreeStaysTheFormsOwnWhileAnotherSessionBuildsAnotherBundle) {
    bool builtMeanwhile = false;
    user.in("UpdateINMaster").chooseTab("?TAB:8").clickRow("?LIST1", 2).press(ui::key::space).click("?CANCEL");
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        if (!builtMeanwhile) {
            builtMeanwhile = true;
            std::thread other([&] {
                folder.useOnThisThread();
                test::loadItem("OUTER");
                GLO.GLOBALREPORTLIMIT = 1;
                BUILDSOURCEQ();
            });
            other.join();
        }
        trees.push_back(listed(window, "?LIST1"));
    });
    EXPECT_EQ(runOn("KIT"), Response::Cancelled);
    user.expectDone();
    ASSERT_FALSE(trees.empty());
    EXPECT_EQ(trees.back(), (Lines{"    (ANCHOR) Wedge anchor", "-   (SUB) Sub-bundle", "    +  (DEEP) Deep bundle"}));
}

TEST_F(AssemblyTab, ChangeOnADeepRowOpensItsLevelOneMemberAndTheRebuiltTreeHighlightsIt) {
    std::string opened;
    Lines tree;
    user.probe([&](ui::Window& window) {
        if (window.procedureName == "UpdateINAsmbly" && opened.empty())
            opened = trimmed(controlOf(window, "?INA:MemberItemID").text);
        if (window.procedureName != "UpdateINMaster") return;
        tree = listed(window, "?LIST1");
        tree.push_back("selected " + std::to_string(window.list(window.number("?LIST1")).selected));
    });
    user.in("UpdateINMaster").chooseTab("?TAB:8")
        .rightClickRow("?LIST1", 1).answerPopup("Expand All")
        .clickRow("?LIST1", 4).click("?CHANGE1")
        .in("UpdateINAsmbly").type("?INA:Quantity", "5").click("?OK")
        .in("UpdateINMaster").click("?OK");
    EXPECT_EQ(runOn("KIT"), Response::Completed);
    user.expectDone();
    EXPECT_EQ(opened, "SUB");
    EXPECT_EQ(tree, (Lines{"    (ANCHOR) Wedge anchor", "+  (SUB) Sub-bundle", "selected 2"}));
    EXPECT_EQ(componentQuantities("KIT"), (Lines{"SUB 5", "ANCHOR 4"}));
}

TEST_F(AssemblyTab, TheTreeAndTheInsertKeyAddMembersAndABundleThatHoldsTheItemIsRefused) {
    Lines shown;
    user.probe([&](ui::Window& window) {
        if (window.procedureName == "UpdateINMaster") shown = listed(window, "?LIST1", 5);
    });
    user.in("UpdateINMaster").chooseTab("?TAB:8").click("?INSERT1")
        .in("UpdateINAsmbly").type("?INA:MemberItemID", "OUTER").press(ui::key::tab)
        .answerMessage("The selected item is a Bundle Item", 1).answerMessage("recursive relationship", 1)
        .in("UpdateINAsmbly").type("?INA:MemberItemID", "ZINC").press(ui::key::tab)
        .type("?INA:Quantity", "10").click("?OK")
        .in("UpdateINMaster").press(ui::key::insert)
        .in("UpdateINAsmbly").type("?INA:MemberItemID", "TAPE").press(ui::key::tab).click("?OK")
        .in("UpdateINMaster").click("?CANCEL");
    test::addTypedItem("TAPE", "Tape", 'N', "1.00");
    EXPECT_EQ(runOn("KIT"), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(componentQuantities("KIT"), (Lines{"SUB 2", "ANCHOR 4", "ZINC 10", "TAPE 1"}));
    EXPECT_EQ(shown, (Lines{"    (ANCHOR) Wedge anchor|4.00|EA|2.0000|8.00", "+  (SUB) Sub-bundle|2.00|EA|1.5000|3.00",
                            "    (TAPE) Tape|1.00|EA|1.0000|1.00", "    (ZINC) Zinc washer|10.00|EA|0.5000|5.00"}));
}

TEST_F(AssemblyTab, SwitchingTypesHidesAndShowsTheMembersAndKeepsThemAndTheReportLimit) {
    GLO.GLOBALREPORTLIMIT = 7;
    Lines states;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        const std::string state =
            std::string(controlOf(window, "?LIST:4").hide ? "" : "members") +
            (controlOf(window, "?LIST1").hide ? "" : "tree " + std::to_string(window.list(window.number("?LIST1")).rowCount()));
        if (states.empty() || states.back() != state) states.push_back(state);
    });
    user.in("UpdateINMaster").chooseTab("?TAB:8").rightClickRow("?LIST1", 1).answerPopup("Expand All")
        .in("UpdateINMaster").click("?INM:AssemblyType:Radio3")   // None
        .click("?INM:AssemblyType:Radio1")                         // Assembly
        .click("?INM:AssemblyType:Radio2")                         // Bundle again: contracted
        .click("?OK");
    EXPECT_EQ(runOn("KIT"), Response::Completed);
    user.expectDone();
    EXPECT_EQ(states, (Lines{"tree 2", "tree 4", "", "members", "tree 2"}));
    EXPECT_EQ(test::itemOnFile("KIT").AssemblyType, "B");
    EXPECT_EQ(componentQuantities("KIT"), (Lines{"SUB 2", "ANCHOR 4"}));
    EXPECT_EQ(GLO.GLOBALREPORTLIMIT, 7);
}

// A type none of none, assembly or bundle changes nothing on the tab: it shows as designed.
TEST_F(AssemblyTab, ATypeOfNoKnownKindChangesNothingOnTheTab) {
    test::addTypedItem("ODD", "Odd type", 'X');
    std::string shown;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        shown = std::string(controlOf(window, "?LIST:4").hide ? "" : "members ") +
                (controlOf(window, "?LIST1").hide ? "" : "tree");
    });
    user.in("UpdateINMaster").chooseTab("?TAB:8").click("?CANCEL");
    EXPECT_EQ(runOn("ODD"), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(shown, "members tree");
}

TEST_F(AssemblyTab, AnAssemblyListsItsMembersAndTakesABundlesPartsOneByOne) {
    Lines members;
    std::string headers;  // one "Component" over the member's id and description
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        members = listed(window, "?LIST:4", 4);
        const ui::ListFormat& format = window.list(window.number("?LIST:4")).format();
        headers.clear();
        for (const ui::ListGroup& group : format.groups)
            headers +=
                group.header + " " + std::to_string(group.firstColumn) + "-" + std::to_string(group.lastColumn) + ":";
        for (const ui::ListColumn& column : format.columns) headers += " " + column.header;
    });
    user.in("UpdateINMaster").chooseTab("?TAB:8").press(ui::key::insert)
        .in("UpdateINAsmbly").type("?INA:MemberItemID", "KIT").press(ui::key::tab)
        .answerMessage("The selected item is a Bundle Item", 2)
        .in("GetPartsMessage").click("?YES")
        .in("UpdateINMaster").click("?OK");
    EXPECT_EQ(runOn("ASM"), Response::Completed);
    user.expectDone();
    EXPECT_EQ(componentQuantities("ASM"), (Lines{"ZINC 6", "SUB 2", "ANCHOR 4"}));
    EXPECT_EQ(members, (Lines{"ZINC|Zinc washer|6.0000|EA", "SUB|Sub-bundle|2.0000|EA", "ANCHOR|Wedge anchor|4.0000|EA"}));
    EXPECT_EQ(headers, "Component 1-2:   Quantity Unit");
}

// Delete asks first, in an assembly's member list and in a bundle's tree: No keeps the member.
TEST_F(AssemblyTab, DeletingAMemberAsksFirst) {
    user.in("UpdateINMaster")
        .chooseTab("?TAB:8")
        .clickRow("?LIST:4", 1)
        .click("?DELETE:4")
        .answerMessage("Are you sure you want to delete", 2)
        .click("?DELETE:4")
        .answerMessage("Are you sure you want to delete", 1)
        .click("?OK");
    EXPECT_EQ(runOn("ASM"), Response::Completed);
    user.expectDone();
    EXPECT_TRUE(componentQuantities("ASM").empty());

    user.in("UpdateINMaster")
        .chooseTab("?TAB:8")
        .clickRow("?LIST1", 2)
        .click("?DELETE1")
        .answerMessage("Are you sure you want to delete", 2)
        .click("?DELETE1")
        .answerMessage("Are you sure you want to delete", 1)
        .click("?OK");
    EXPECT_EQ(runOn("KIT"), Response::Completed);
    user.expectDone();
    EXPECT_EQ(componentQuantities("KIT"), Lines{"ANCHOR 4"});  // row 2 is SUB, under the bundle itself
    for (const test::ShownMessage& shown : user.messages()) EXPECT_EQ(shown.request.title, "Confirm Delete");
}

// Ticked is "1" in the last user field; unticking blanks only that, so a user's text stays.
TEST_F(AssemblyTab, TheDistributionSwitchKeepsTextTypedInTheSharedUserField) {
    struct Case {
        const char* stored;
        bool tick;
        const char* saved;
    };
    for (const Case& c : {Case{"Blue", false, "Blue"}, Case{"Blue", true, "1"}, Case{"1", true, ""}}) {
        test::loadItem("KIT");
        AccessINMaster.Open();
        ASSERT_TRUE(AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found());
        INM.UD15 = c.stored;
        ASSERT_EQ(AccessINMaster.TryUpdate(), Level::Benign);
        AccessINMaster.Close();
        test::ProbingUser person;
        person.in("UpdateINMaster").chooseTab("?TAB:8");
        if (c.tick) person.click("?INM:UD15");
        person.click("?OK");
        EXPECT_EQ(runOn("KIT"), Response::Completed);
        person.expectDone();
        EXPECT_EQ(test::itemOnFile("KIT").UD15, c.saved) << c.stored << (c.tick ? " ticked" : "");
    }
}

// Printing writes a temporary format, prints it and removes it; the item keeps its unsaved
// edits and the report limit is kept. A format that cannot be written prints nothing.
TEST_F(AssemblyTab, TheBillOfMaterialsPrintsOnATemporaryFormatThatGoesAfterwards) {
    struct Case {
        const char* what;
        const char* trigger;     // makes a write of the format fail
        int choice;              // 1 expanded, 2 contracted, 3 as listed, 4 cancel
        bool prints;
        const char* failure;     // the message shown, if any
    };
    const Case cases[] = {
        {"expanded", "", 1, true, ""},
        {"as listed", "", 3, true, ""},
        {"cancelled", "", 4, false, ""},
        {"format not written",
         "CREATE TRIGGER refuse BEFORE INSERT ON POLimits BEGIN SELECT RAISE(ABORT, 'refused'); END", 2, false,
         " Inserting POLimits"},
        {"format not removed",
         "CREATE TRIGGER refuse BEFORE DELETE ON POLimits BEGIN SELECT RAISE(ABORT, 'refused'); END", 2, true,
         " Deleting POLimits"},
    };
    for (const Case& c : cases) {
        if (*c.trigger) test::runSql(folder, c.trigger);
        GLO.GLOBALREPORTLIMIT = 7;
        const std::size_t before = formatsOnFile();
        std::string description;
        test::ProbingUser person;
        person.probe([&](ui::Window& window) {
            if (window.procedureName == "UpdateINMaster") description = trimmed(controlOf(window, "?INM:Description").text);
        });
        person.in("UpdateINMaster").type("?INM:Description", "Edited, not saved").chooseTab("?TAB:8").click("?PRINTBOM")
            .answerMessage("Please indicate whether you wish to print", c.choice);
        if (c.prints) person.answerMessage("The bill of materials report is not built yet.", 1);
        if (*c.failure) person.answerMessage(c.failure, 1);
        person.in("UpdateINMaster").click("?CANCEL");
        EXPECT_EQ(runOn("KIT"), Response::Cancelled) << c.what;
        person.expectDone();
        EXPECT_EQ(description, "Edited, not saved") << c.what;
        EXPECT_EQ(GLO.GLOBALREPORTLIMIT, 7) << c.what;
        EXPECT_EQ(formatsOnFile(), before + (std::string(c.what) == "format not removed" ? 1 : 0)) << c.what;
        if (*c.trigger) test::runSql(folder, "DROP TRIGGER refuse");
    }
}

TEST(BundleAncestors, TheItemAndEveryBundleOrAssemblyAboveItEvenWhenStoredMembersLoop) {
    test::TempDataFolder folder;
    test::addTypedItem("A", "Bundle A", 'B');
    test::addTypedItem("B", "Bundle B", 'B');
    test::addTypedItem("C", "Bundle C", 'B');
    test::addTypedItem("ASM", "An assembly", 'A');
    test::addTypedItem("P", "A part", 'N');
    test::addComponent("A", "P", 1);
    test::addComponent("B", "A", 1);
    test::addComponent("C", "B", 1);
    test::addComponent("A", "C", 1);     // a loop already stored: A in C in B in A
    test::addComponent("ASM", "P", 1);   // an assembly holding P is above it too
    test::addTypedItem("N", "A plain item", 'N');
    test::addComponent("N", "P", 1);  // a row left under a plain item holds nothing
    INA = {};
    INA.MemberItemID = "KEPT";

    ReadStatus read;
    CollectBundleAncestors("P", read);
    EXPECT_FALSE(read.failed());

    Lines found;
    for (const RQRow& row : lockBundleQueues()->RQ.rows()) found.push_back(row.RQITEMID.clipped());
    EXPECT_EQ(found, (Lines{"P", "A", "ASM", "B", "C"}));
    EXPECT_EQ(INA.MemberItemID, "KEPT");
}

}  // namespace
}  // namespace krv
