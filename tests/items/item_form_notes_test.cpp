// The item form's notes: a note added from the Notes / User tab, tagging by button, space bar
// and a click on the mark, tagging all and none, and printing the tagged notes.
#include <gtest/gtest.h>

#include "platform/runtime/ui/keys.h"
#include "suite/send_to.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/recording_printer.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;
using test::controlOf;

class ItemNotesTab : public test::ItemForm {
protected:
    void SetUp() override {
        test::ItemForm::SetUp();
        for (const char* heading : {"Torque", "Coating", "Supplier"})
            test::insertRow(AccessNotes, [&] {
                NOTE.FileName = "INMaster";
                NOTE.EntityID = "BOLT";
                NOTE.Heading = heading;
                NOTE.Note = std::string(heading) + " note";
            });
        test::insertRow(AccessNotes, [] {
            NOTE.FileName = "INMaster";
            NOTE.EntityID = "NUT";
            NOTE.Heading = "Other item";
        });
    }

    // The tag marks of the notes list, top to bottom.
    static std::string marks(ui::Window& window) {
        const ui::ListBox& list = *controlOf(window, "?LIST:5").list;
        std::string shown;
        for (std::size_t row = 1; row <= list.rowCount(); ++row) {
            const std::string mark = clip(list.cell(row, 1).text);
            shown += mark.empty() ? "-" : mark;
        }
        return shown;
    }

    static std::size_t tagCount() { return GLO.TAGQUE2.records(); }
};

TEST_F(ItemNotesTab, ANoteAddedFromTheTabBelongsToTheItemAndIsListed) {
    Lines listed;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        const ui::ListBox& list = *controlOf(window, "?LIST:5").list;
        listed.clear();
        for (std::size_t row = 1; row <= list.rowCount(); ++row) listed.push_back(clip(list.cell(row, 3).text));
    });
    user.in("UpdateINMaster").chooseTab("?TAB:6").click("?INSERT:5")
        .in("UPDATENOTES").type("?NOTE:Heading", "Gauge").type("?NOTE:Note", "M8 thread").click("?OK")
        .in("UpdateINMaster").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(listed, (Lines{"Torque", "Coating", "Supplier", "Gauge"}));
    EXPECT_EQ(test::itemNotes("BOLT"),
              (Lines{"Torque: Torque note", "Coating: Coating note", "Supplier: Supplier note", "Gauge: M8 thread"}));
}

TEST_F(ItemNotesTab, TheButtonTheSpaceBarAndAClickOnTheMarkTagANoteAndTagAllOrNoneFollow) {
    GLO.TAGQUE2.add(TagQueueRow{99});   // a tag left from elsewhere is dropped when the form opens
    std::vector<std::string> seen;
    user.probe([&](ui::Window& window) {
        if (window.procedureName == "UpdateINMaster") seen.push_back(marks(window));
    });
    user.in("UpdateINMaster").chooseTab("?TAB:6")
        .clickRow("?LIST:5", 2, 2).click("?DASTAG")        // the button tags the highlighted note
        .clickRow("?LIST:5", 3, 2).press(ui::key::space)   // the space bar does, not the locator
        .clickRow("?LIST:5", 2, 1)                         // a click on the mark untags it
        .press(ui::key::down)                              // moving on does not tag again
        .click("?DASTAGALL").click("?DASUNTAGALL").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    // The marks before each step is taken, from the tab chosen to Cancel.
    const std::vector<std::string> expected = {"---", "---", "---", "-*-", "-*-", "-**", "--*", "--*", "***", "---"};
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - static_cast<std::ptrdiff_t>(expected.size()), seen.end()),
              expected);
    EXPECT_EQ(tagCount(), 0u);   // emptied as the form closes
}

// The list as the tab shows it: each note's tag icon and heading, the Insert key adding a note
// from this tab, a click on a header sorting the notes by it, and the list sent under its title.
TEST_F(ItemNotesTab, TheInsertKeyAddsANoteTheIconsShowTheTagsAndAHeaderSortsTheList) {
    Lines shown;
    std::string sentTitle;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        const ui::ListBox& list = *controlOf(window, "?LIST:5").list;
        shown.clear();
        for (std::size_t row = 1; row <= list.rowCount(); ++row)
            shown.push_back(list.cell(row, 1).iconName + " " + clip(list.cell(row, 3).text));
        if (!suite::lastSentList().file.empty()) sentTitle = suite::lastSentList().group.HEADER.clipped();
    });
    user.in("UpdateINMaster").chooseTab("?TAB:6").press(ui::key::insert)
        .in("UPDATENOTES").type("?NOTE:Heading", "Gauge").click("?OK")
        .in("UpdateINMaster").clickRow("?LIST:5", 1, 2).click("?DASTAG").clickHeader("?LIST:5", 3)
        .click("?SENDTO:5").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(shown, (Lines{"~Checkoff.ico Coating", "~Checkoff.ico Gauge", "~Checkoff.ico Supplier",
                            "~Checkon.ico Torque"}));
    EXPECT_EQ(sentTitle, "Notes for Inventory Item (BOLT) Hex bolt");
}

TEST_F(ItemNotesTab, PrintPrintsTheTaggedNotesOfTheItem) {
    test::RecordingPrinter printer;
    user.in("UpdateINMaster").chooseTab("?TAB:6").clickRow("?LIST:5", 2, 2).click("?DASTAG").click("?PRINTNOTES")
        .click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    EXPECT_NE(printer.text.find("Notes for BOLT"), std::string::npos) << printer.text;
    EXPECT_NE(printer.text.find("Coating note"), std::string::npos) << printer.text;
    EXPECT_EQ(printer.text.find("Torque note"), std::string::npos) << printer.text;
}

}  // namespace
}  // namespace krv
