/*
 * Drives the report designer of the item list through a scripted user and checks the report files
 * it leaves in the Reports folder. Each test first queues the windows, clicks and message answers
 * on `user` or a ProbingUser. It then opens the designer with design() or a direct PrintItemListFM
 * call, checks that the script was used up, and reads the saved files back with stored() or
 * readReport(). The last tests claim the designer through FRB::claimDesigner from several threads
 * and session scopes, checking how many claims succeed at once.
 */
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/kits/report_writer/report_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/ui/keys.h"
#include "reports/itemlist/print_item_list_fm.h"
#include "tests/items/probing_user.h"
#include "tests/reports/itemlist/item_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

// Adds design() and stored() to the item list fixture; the designer works through the script
// queued on `user` while PrintItemListFM runs, so every script is set up before design() is
// called.
class DesignItemListTest : public ItemListTest {
protected:
    void design(const std::string& name) {
        // Setting the edit action before print() makes PrintItemListFM open the designer rather
        // than print; the flag holds for this one call and is back at 0 afterwards, as the
        // designer-choice test checks.
        FRB::REPORTEDITACTION = 1;
        print(name);
    }
    reportwriter::ReportFile stored(const std::string& name) const {
        reportwriter::ReportFile file;
        std::string error;
        // A file that does not parse fails the test with the reader's error text but still returns
        // whatever `file` holds, so the ASSERTs on its bands that follow stop the test.
        EXPECT_TRUE(reportwriter::readReportFile(readReport(name), file, error)) << error;
        return file;
    }
};

TEST_F(DesignItemListTest, AScriptedDesignAddsABandDropsAFieldMovesResizesUndoesRedoesAndSaves) {
    const std::string name(host::plainItemListFile);
    // The steps run in order: a group header on INM:Category is added as band 1, a field is
    // dropped into it, moved and resized with snapping, and its picture is set. Two undos take
    // back the picture and then the resize, and two redos put both back before the save.
    user.in("DesignReport")
        .choose("?NewBandKind", 3)  // groupHeader
        .type("?NewBandGroup", "INM:Category")
        .click("?AddBand")
        .design("?SURFACE", R"({"op":"add","band":1,"kind":"field","field":"INM:Category","x":500,"y":0})")
        .design("?SURFACE", R"({"op":"move","dx":120,"dy":30,"snap":true})")
        .design("?SURFACE", R"({"op":"resize","dw":1000,"dh":0,"snap":true})")
        .type("?ControlPicture", "@s20")
        .click("?Undo")
        .click("?Undo")
        .click("?Redo")
        .click("?Redo")
        .click("?Save")
        .click("?CLOSE");
    design(name);
    user.expectDone();
    // A GLOBALRESPONSE of 1 and a DESKTOPTHREAD of 0 show that the designer ended normally and
    // gave up its claim on closing.
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    EXPECT_EQ(FRB::DESKTOPTHREAD().load(), 0);
    const reportwriter::ReportFile file = stored(name);
    // The new group header sits at index 1, which moves the detail band to index 2.
    ASSERT_EQ(file.bands.size(), 5u);
    EXPECT_EQ(file.bands[1].kind, reportwriter::BandKind::GroupHeader);
    EXPECT_EQ(file.bands[1].group, "INM:Category");
    ASSERT_EQ(file.bands[1].controls.size(), 1u);
    const reportwriter::ControlSpec& category = file.bands[1].controls[0];
    EXPECT_EQ(category.field, "INM:Category");
    // The drop put it at x 500, y 0; the move of 120 and 30 gives 620 and 30, which snapping turns
    // into the stored 600 and 50.
    EXPECT_EQ(category.x, 600) << "moved and snapped to the grid";
    EXPECT_EQ(category.y, 50);
    EXPECT_EQ(category.width, 2500) << "its right edge snapped to the grid";
    EXPECT_EQ(category.picture, "@s20") << "undone and redone";
    EXPECT_EQ(file.bands[2].controls.size(), 4u) << "the detail band keeps its controls";
    EXPECT_EQ(file.name, "Item List");
}

TEST_F(DesignItemListTest, TheAlignButtonsLineUpTheSelectionOnTheFirstControlSelected) {
    const std::string name(host::plainItemListFile);
    const reportwriter::ReportFile before = stored(name);
    const reportwriter::ControlSpec& title = before.bands[0].controls[0];
    // Controls are addressed as [band, index]; [0,0] is selected first, so the others line up on
    // it, and [0,4] is left out of the selection to show that unselected controls stay put.
    user.in("DesignReport")
        .design("?SURFACE", R"({"op":"select","controls":[[0,0],[0,2],[0,3]]})")
        .click("?AlignRight")
        .click("?AlignBottom")
        .click("?Save")
        .click("?CLOSE");
    design(name);
    user.expectDone();
    const reportwriter::ReportFile after = stored(name);
    // Edges are compared as x + width and y + height, because aligning right or bottom is checked
    // on the edge the controls share, not on their positions.
    for (std::size_t c : {2u, 3u}) {
        const reportwriter::ControlSpec& aligned = after.bands[0].controls[c];
        EXPECT_EQ(aligned.x + aligned.width, title.x + title.width) << "heading " << c;
        EXPECT_EQ(aligned.y + aligned.height, title.y + title.height) << "heading " << c;
    }
    EXPECT_EQ(after.bands[0].controls[4].x, before.bands[0].controls[4].x) << "a heading not selected stays";
}

TEST_F(DesignItemListTest, BadInputGetsItsMessageAndLosesNothingAndABadFilterIsRefusedAtSave) {
    // An empty file name makes the designer start on a new report, which is saved as "New report"
    // with three bands.
    FRB::REPORTFILENAME = "";
    // Each refused step is answered, and the design must stay as it was before that step. The
    // unknown field adds nothing, the resize below zero width and the move off the band are
    // refused, and the font size "large" is refused at entry. The bad filter is refused only at
    // save time, after the name that climbs out of the folder is refused.
    user.in("DesignReport")
        .design("?SURFACE", R"({"op":"add","band":1,"kind":"field","field":"INM:Colour"})")
        .answerMessage("INM:Colour is not a field of the report's dictionary", 1)
        .design("?SURFACE", R"({"op":"add","band":1,"kind":"field","field":"INM:ItemID","x":0,"y":0})")
        .design("?SURFACE", R"({"op":"resize","dw":-5000,"dh":0})")
        .answerMessage("cannot be less than 0", 1)
        .design("?SURFACE", R"({"op":"move","dx":0,"dy":400})")
        .answerMessage("lies outside its band", 1)
        .type("?FontSize", "large")
        .type("?ReportFilter", "INM:Colour = 1")
        .answerMessage("\"large\" is not a whole number", 1)
        .type("?FileName", "..\\Outside")
        .click("?Save")
        .answerMessage("is not a plain file name", 1)
        .type("?FileName", "new")
        .click("?Save")
        .answerMessage("filter: \"INM:Colour = 1\" does not compile", 1)
        .type("?ReportFilter", "INM:OnHand > 0")
        .click("?Save")
        .click("?CLOSE");
    // PrintItemListFM is called directly rather than through design(), which would set
    // REPORTFILENAME to a name again.
    FRB::REPORTEDITACTION = 1;
    PrintItemListFM();
    user.expectDone();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    // The name ..\Outside would have put the file beside the Reports folder; nothing may be
    // written there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "Outside.krvrpt"));
    const reportwriter::ReportFile file = stored("new.krvrpt");
    EXPECT_EQ(file.type, "PrintItemListFM");
    EXPECT_EQ(file.name, "New report");
    EXPECT_EQ(file.filter, "INM:OnHand > 0");
    ASSERT_EQ(file.bands.size(), 3u);
    ASSERT_EQ(file.bands[1].controls.size(), 1u);
    EXPECT_EQ(file.bands[1].controls[0].field, "INM:ItemID") << "each refusal kept the design as it was";
    // 1500 is the width the field was dropped with, since the resize to a negative width was
    // refused.
    EXPECT_EQ(file.bands[1].controls[0].width, 1500);
    EXPECT_EQ(file.bands[1].controls[0].y, 0);
}

TEST_F(DesignItemListTest, FiltersKeepTheFilesFullLengthAndALongerOneIsRefusedWithAWord) {
    const std::string name(host::plainItemListFile);
    // The filter is grown to at least 315 characters, past 255, and tooLong is grown one step past
    // kMaxTextLength, so both the entry's limit and the designer's refusal are reached.
    std::string filter = "INM:OnHand >= 0";
    while (filter.size() < 315) filter += " AND INM:OnHand >= 0";
    std::string tooLong = filter;
    while (tooLong.size() <= reportwriter::kMaxTextLength) tooLong += " AND INM:OnHand >= 0";
    user.in("DesignReport")
        .type("?ReportFilter", filter)
        .click("?Save")
        .type("?ReportFilter", tooLong)
        .answerMessage("Filter holds at most 1025 characters", 1)  // the entry keeps what it can hold
        .press(ui::key::enter)
        .answerMessage("filter: longer than 1024 characters", 1)
        .click("?CLOSE");
    design(name);
    user.expectDone();
    EXPECT_EQ(stored(name).filter, filter) << "kept whole, not cut at 255 characters";
}

TEST_F(DesignItemListTest, EnterAppliesAPropertyAndARefusedPictureStaysInItsEntry) {
    const std::string name(host::plainItemListFile);
    user.in("DesignReport")
        .design("?SURFACE", R"({"op":"select","controls":[[1,0]]})")
        .type("?ControlPicture", "@n-99999999.2")
        .press(ui::key::enter)
        .answerMessage("picture: \"@n-99999999.2\" is not a picture", 1)
        .type("?ControlPicture", "@s12")
        .press(ui::key::enter)
        .close()
        .answerMessage("Save them before closing?", 1);
    design(name);
    user.expectDone();
    EXPECT_EQ(stored(name).bands[1].controls[0].picture, "@s12");
}

TEST_F(DesignItemListTest, SaveAfterANewNameIsTypedSavesUnderThatNameAndALongNameIsRefusedAtEntry) {
    const std::string name(host::plainItemListFile);
    // The plain file's bytes are kept to show that saving under a new name never writes to it.
    const std::string before = readReport(name);
    user.in("DesignReport")
        .type("?ReportName", "Copied list")
        .type("?FileName", std::string(reportwriter::kMaxNameLength + 1, 'n'))
        .click("?Save")
        .answerMessage("File: a name is at most 64 characters long", 1)
        .type("?FileName", "Copied")
        .click("?Save")
        .type("?FileName", std::string(host::groupedItemListFile))
        .click("?Save")
        .answerMessage("is there already.|Replace it?", 2)
        .click("?CLOSE");
    design(name);
    user.expectDone();
    EXPECT_EQ(readReport(name), before) << "the file it came from is left as it was";
    EXPECT_EQ(stored("Copied.krvrpt").name, "Copied list");
    EXPECT_NE(stored(std::string(host::groupedItemListFile)).name, "Copied list") << "not replaced";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.path()) / "Reports"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("nnnn")) << "no file of the long name";
}

// Save As asks the new name each time, with the focus in its entry, whatever the File entry
// holds; it refuses the open file's own name and the company database's, replaces another file
// only when the person says so, and the file the design came from keeps its bytes.
TEST_F(DesignItemListTest, SaveAsAsksTheNewNameAndNeverWritesTheOpenFile) {
    const std::string name(host::plainItemListFile);
    const std::string grouped(host::groupedItemListFile);
    const std::string before = readReport(name);
    const std::string groupedBefore = readReport(grouped);
    std::vector<bool> focusInName;
    ProbingUser who;
    // The probe sees each window the script reaches; for the Save As window it records whether the
    // focus starts in the name entry, and only the first such record is checked.
    who.probe([&](ui::Window& window) {
        if (window.procedureName == "SaveReportAs")
            focusInName.push_back(window.focus() == window.number("?NewFileName"));
    });
    // Each Save As round opens the name window anew. The open file's name, an existing file with
    // Replace declined, the company database's name and a cancel each end without writing, and
    // then Copied is saved.
    who.in("DesignReport")
        .type("?ReportName", "Copied list")
        .click("?SaveAs")
        .in("SaveReportAs")
        .type("?NewFileName", name)
        .click("?OK")
        .answerMessage("is the report open here", 1)
        .in("DesignReport")
        .click("?SaveAs")
        .in("SaveReportAs")
        .type("?NewFileName", grouped)
        .click("?OK")
        .answerMessage("is there already.|Replace it?", 2)
        .in("DesignReport")
        .click("?SaveAs")
        .in("SaveReportAs")
        .type("?NewFileName", "company.db")
        .click("?OK")
        .answerMessage("company.db is kept for the company's data or settings; choose another name.", 1)
        .in("DesignReport")
        .click("?SaveAs")
        .in("SaveReportAs")
        .click("?CANCEL")
        .in("DesignReport")
        .click("?SaveAs")
        .in("SaveReportAs")
        .type("?NewFileName", "Copied")
        .click("?OK")
        .in("DesignReport")
        .click("?CLOSE");
    design(name);
    who.expectDone();
    ASSERT_FALSE(focusInName.empty());
    EXPECT_TRUE(focusInName.front()) << "the name box opens with the focus in its entry";
    EXPECT_EQ(readReport(name), before) << "the open file is left as it was";
    EXPECT_EQ(readReport(grouped), groupedBefore) << "not replaced";
    EXPECT_EQ(stored("Copied.krvrpt").name, "Copied list");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.path()) / "Reports"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("company")) << entry.path();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
}

TEST_F(DesignItemListTest, ANameThatMakesThePathLongerThanTheKitHoldsIsRefusedNotCut) {
    // A directory of 90 characters under the data folder, together with a name of exactly
    // kMaxNameLength characters, makes a path longer than a report file's path may be, while the
    // name on its own is allowed.
    const std::filesystem::path deep = std::filesystem::path(folder.path()) / std::string(90, 'd');
    std::filesystem::create_directories(deep);
    FRB::REPORTSEARCHPATH = modulePath(deep.string());
    FRB::REPORTFILENAME = "";
    const std::string name(reportwriter::kMaxNameLength, 'n');
    user.in("DesignReport")
        .type("?FileName", name)
        .click("?Save")
        .answerMessage("characters a report file's path may have", 1)
        .click("?CLOSE");
    FRB::REPORTEDITACTION = 1;
    PrintItemListFM();
    user.expectDone();
    EXPECT_TRUE(std::filesystem::is_empty(deep)) << "nothing is saved under a cut name";
}

TEST_F(DesignItemListTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheDesignOpen) {
    const std::string name(host::plainItemListFile);
    const std::string before = readReport(name);
    // Answer 3 to the unsaved-changes question keeps the design open, so the close is tried again;
    // the third time, answer 2 closes without saving, which leaves the file as it was and
    // GLOBALRESPONSE at 2.
    user.in("DesignReport")
        .type("?ReportName", "Changed")
        .close()
        .answerMessage("Save them before closing?", 3)
        .click("?CLOSE")
        .answerMessage("Save them before closing?", 3)
        .click("?CLOSE")
        .answerMessage("Save them before closing?", 2);
    design(name);
    user.expectDone();
    EXPECT_EQ(readReport(name), before);
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
}

TEST_F(DesignItemListTest, PreviewRunsThePrintPathOnTheDesignAsItStandsAndOpenLoadsAnotherFile) {
    // The designer starts on the plain file and Open switches it to the grouped one. The text of
    // band 3's first control is edited and previewed, and the change is discarded on close with
    // answer 2.
    user.in("DesignReport")
        .type("?FileName", std::string(host::groupedItemListFile))
        .click("?Open")
        .design("?SURFACE", R"({"op":"select","controls":[[3,0]]})")
        .type("?ControlText", "Count for")
        .click("?Preview")
        .click("?CLOSE")
        .answerMessage("Save them before closing?", 2);
    design(std::string(host::plainItemListFile));
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], ::testing::Contains("Count for HARDWARE 2 items 25.00")) << "the unsaved change shows";
    EXPECT_EQ(stored(std::string(host::groupedItemListFile)).bands[3].controls[0].text, "Total for");
}

TEST_F(DesignItemListTest, TheDesignChoiceHoldsForOneCallAndASecondDesignerEndsAtOnce) {
    const std::string name(host::plainItemListFile);
    // Closing at once leaves the edit action reset, so the following print() goes to the
    // previewer.
    user.in("DesignReport").click("?CLOSE");
    design(name);
    EXPECT_EQ(FRB::REPORTEDITACTION, 0);
    print(name);  // the next call prints
    EXPECT_EQ(previewer.calls().size(), 1u);

    // While this claim is held, the next design() ends without opening a window and with
    // GLOBALRESPONSE 2; the claim is released afterwards so that later tests can design.
    ASSERT_TRUE(FRB::claimDesigner());  // a designer is open
    design(name);
    user.expectDone();  // no window opened
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
    FRB::releaseDesigner();
}

TEST(DesignerClaimTest, OfSessionsClaimingTheDesignerAtOnceExactlyOneGetsIt) {
    constexpr int sessions = 8;
    std::atomic<int> ready{0}, winners{0};
    std::vector<std::thread> threads;
    threads.reserve(sessions);
    for (int s = 0; s < sessions; ++s) {
        // Each thread counts itself ready and spins until all eight are, so the claims come as
        // close together as the threads allow; only one claimDesigner call may return true.
        threads.emplace_back([&] {
            ++ready;
            while (ready < sessions) std::this_thread::yield();
            if (FRB::claimDesigner()) ++winners;
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(winners, 1);
    // The winner's claim is left in DESKTOPTHREAD; setting it back to 0 frees the designer for
    // other tests.
    EXPECT_NE(FRB::DESKTOPTHREAD().load(), 0);
    FRB::DESKTOPTHREAD() = 0;
}

// Each signed-in user has a designer of their own: one session's open designer keeps no other
// session's New or Design from opening, and its mark goes with its session.
TEST(DesignerClaimTest, EachSessionHasItsOwnDesignerAndItsMarkGoesWithIt) {
    // The first scope is held through a pointer so that it can be replaced, which ends that
    // session.
    auto first = std::make_unique<SessionScope>();
    SessionScope second;
    auto claimIn = [](SessionScope& scope, int times) {
        int won = 0;
        // The claims run on a new thread bound to the given scope, and the thread is joined before
        // `won` is returned, so the count is read only after the thread has finished.
        std::thread([&] {
            bindSessionScope(scope);
            for (int n = 0; n < times; ++n) won += FRB::claimDesigner() ? 1 : 0;
        }).join();
        return won;
    };
    EXPECT_EQ(claimIn(*first, 2), 1) << "a second designer of one session";
    EXPECT_EQ(claimIn(second, 1), 1) << "another session's designer";
    // Replacing the scope destroys the first session's scope and its claim with it, so a claim in
    // the new session succeeds again.
    first = std::make_unique<SessionScope>();  // the first session ended and another began
    EXPECT_EQ(claimIn(*first, 1), 1);
}

}  // namespace
}  // namespace krv::test
