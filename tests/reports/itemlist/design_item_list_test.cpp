#include <atomic>
#include <thread>
#include <vector>

#include "platform/kits/report_writer/report_file.h"
#include "reports/itemlist/print_item_list_fm.h"
#include "tests/reports/itemlist/item_list_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

class DesignItemListTest : public ItemListTest {
protected:
    void design(const std::string& name) {
        FRB::REPORTEDITACTION = 1;
        print(name);
    }
    reportwriter::ReportFile stored(const std::string& name) const {
        reportwriter::ReportFile file;
        std::string error;
        EXPECT_TRUE(reportwriter::readReportFile(readReport(name), file, error)) << error;
        return file;
    }
};

TEST_F(DesignItemListTest, TheDesignerSavesAChangedBandAndControl) {
    const std::string name(host::plainItemListFile);
    user.in("DesignReport")
        .clickRow("?BANDS", 2)
        .type("?BandHeight", "300")
        .clickRow("?CONTROLS", 2)
        .clickRow("?FIELDS", 3)
        .click("?UseField")
        .clickRow("?CONTROLS", 3)
        .type("?ControlField", "INV:Catalog")
        .click("?Save")
        .click("?CLOSE");
    design(name);
    user.expectDone();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    EXPECT_EQ(FRB::DESKTOPTHREAD.load(), 0);
    const reportwriter::ReportFile file = stored(name);
    ASSERT_EQ(file.bands.size(), 4u);
    EXPECT_EQ(file.bands[1].height, 300);
    EXPECT_EQ(file.bands[1].controls[1].field, "INM:UPC") << "taken from the dictionary with its picture";
    EXPECT_EQ(file.bands[1].controls[1].picture, "@n_30b");
    EXPECT_EQ(file.bands[1].controls[2].field, "INV:Catalog");
    EXPECT_EQ(file.bands[1].controls[0].field, "INM:ItemID") << "the other controls stay";
    EXPECT_EQ(file.name, "Item List");
}

TEST_F(DesignItemListTest, ANewReportTakesThisTypeAndABadDesignIsRefusedAtSaveWithNothingWritten) {
    FRB::REPORTFILENAME = "";
    user.in("DesignReport")
        .type("?ReportFilter", "INM:Colour = 1")
        .click("?Save")
        .answerFile(GLO.DATAPATH.clipped() + "\\Reports\\new.krvrpt")
        .answerMessage("filter: \"INM:Colour = 1\" does not compile", 1)
        .type("?ReportFilter", "INM:OnHand > 0")
        .click("?AddBand")
        .click("?AddControl")
        .type("?ControlWidth", "-5")
        .click("?SaveAs")
        .answerFile(GLO.DATAPATH.clipped() + "\\Reports\\new.krvrpt")
        .answerMessage("bands[0].controls[0].width: -5 lies outside its band", 1)
        .type("?ControlWidth", "2000")
        .click("?SaveAs")
        .answerFile(GLO.DATAPATH.clipped() + "\\Reports\\new.krvrpt")
        .click("?CLOSE");
    FRB::REPORTEDITACTION = 1;
    PrintItemListFM();
    user.expectDone();
    EXPECT_EQ(GLO.GLOBALRESPONSE, 1);
    const reportwriter::ReportFile file = stored("new.krvrpt");
    EXPECT_EQ(file.type, "PrintItemListFM");
    EXPECT_EQ(file.name, "New report");
    EXPECT_EQ(file.filter, "INM:OnHand > 0");
    ASSERT_EQ(file.bands.size(), 1u);
    EXPECT_EQ(file.bands[0].controls[0].width, 2000);
}

TEST_F(DesignItemListTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheDesignOpen) {
    const std::string name(host::plainItemListFile);
    const std::string before = readReport(name);
    user.in("DesignReport")
        .type("?ReportName", "Changed")
        .click("?CLOSE")
        .answerMessage("Save them before closing?", 3)
        .click("?CLOSE")
        .answerMessage("Save them before closing?", 2);
    design(name);
    user.expectDone();
    EXPECT_EQ(readReport(name), before);
    EXPECT_EQ(GLO.GLOBALRESPONSE, 2);
}

TEST_F(DesignItemListTest, TheDesignChoiceHoldsForOneCallAndASecondDesignerEndsAtOnce) {
    const std::string name(host::plainItemListFile);
    user.in("DesignReport").click("?CLOSE");
    design(name);
    EXPECT_EQ(FRB::REPORTEDITACTION, 0);
    print(name);  // the next call prints
    EXPECT_EQ(previewer.calls().size(), 1u);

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
        threads.emplace_back([&] {
            ++ready;
            while (ready < sessions) std::this_thread::yield();
            if (FRB::claimDesigner()) ++winners;
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(winners, 1);
    EXPECT_NE(FRB::DESKTOPTHREAD.load(), 0);
    FRB::DESKTOPTHREAD = 0;
}

}  // namespace
}  // namespace krv::test
