/*
 * Exercises a ViewManager over INBin joined to INLoc on the bin's location id. The fixture adds
 * two locations and four bins, one at ZZZ, which has no location row, and sorts by bin id with
 * location id descending; rows() renders each row read by Reset and Next. The tests cover ranges,
 * filters, order changes, a range tied to another file's field, refusals and an unopened file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/view_manager.h"
#include "platform/runtime/core/thread_error.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/browse_fixture.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

class ViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addLocations({{"MAIN", "Main warehouse", "W"}, {"YARD", "Yard", "W"}});
        RelateINBin.Open();
        RelateINLoc.Open();
        EXPECT_EQ(AccessINBin.UseFile(), Level::Benign);
        EXPECT_EQ(AccessINLoc.UseFile(), Level::Benign);
        for (auto [location, bin] : std::vector<std::pair<const char*, const char*>>{
                 {"MAIN", "A1"}, {"MAIN", "B2"}, {"YARD", "A1"}, {"ZZZ", "C3"}}) {
            AccessINBin.PrimeRecord();
            INBN.LocationID = location;
            INBN.BinID = bin;
            ASSERT_EQ(AccessINBin.Insert(), Level::Benign);
        }
        view.AddJoin(INLoc, INL.KeyLocationID, {"INBN:LocationID"});
        view.AddSortOrder(INBN.KeyBinID);
        // The descending location breaks ties inside one bin id, which is why A1 at YARD comes
        // before A1 at MAIN.
        view.AppendOrder("-INBN:LocationID");
    }
    void TearDown() override {
        RelateINBin.Close();
        RelateINLoc.Close();
    }

    // "area/location/location description" of each row.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // Reset must find a row; each Next then fills both record buffers until none is left.
        EXPECT_TRUE(view.Reset().found());
        while (view.Next().found())
            out.push_back(INBN.BinID.clipped() + "/" + INBN.LocationID.clipped() + "/" + INL.Description.clipped());
        return out;
    }

    test::TempDataFolder folder;
    test::ReportedWarnings warnings;
    // Declared last, so it is built after the data folder and warning catcher and destroyed before
    // them.
    ViewManager view{INBin};
};

TEST_F(ViewManagerTest, JoinsOrdersRangesAndFiltersTheRows) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"A1/YARD/Yard", "A1/MAIN/Main warehouse", "B2/MAIN/Main warehouse",
                                                "C3/ZZZ/"}));   // no location: the outer join leaves it blank
    // Both range ends are kept, so C3 drops out; ~= matches regardless of case, so the filter
    // keeps only the MAIN rows.
    view.AddRange("INBN:BinID", std::string("A1"), std::string("B2"));
    ASSERT_EQ(view.SetFilter("INL:Description ~= 'main WAREHOUSE'"), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"A1/MAIN/Main warehouse", "B2/MAIN/Main warehouse"}));
    ASSERT_EQ(view.SetOrder("-INBN:BinID"), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"B2/MAIN/Main warehouse", "A1/MAIN/Main warehouse"}));
    // Returns the chosen sort order's number and undoes the order SetOrder put in place.
    EXPECT_EQ(view.SetSort(1), 1);   // back to the sort order's own
    EXPECT_FALSE(view.orderReplaced());
}

TEST_F(ViewManagerTest, ARangeToAnotherFieldFollowsItsValueAtEachReset) {
    view.AddRange("INBN:LocationID", std::string("MAIN"));
    EXPECT_EQ(rows().size(), 2u);
    view.ClearRanges();
    // The bound is read from INL:LocationID at each Reset, so changing that buffer changes the
    // rows without adding the range again.
    view.AddRange("INBN:LocationID", INLoc, "INL:LocationID");
    INL.LocationID = "YARD";
    EXPECT_EQ(rows(), (std::vector<std::string>{"A1/YARD/Yard"}));
    INL.LocationID = "ZZZ";
    EXPECT_EQ(rows(), (std::vector<std::string>{"C3/ZZZ/"}));
}

TEST_F(ViewManagerTest, AMalformedFilterOrAnUnknownOrderFieldIsRefusedAndTheOldOneStays) {
    ASSERT_EQ(view.SetFilter("INBN:LocationID = 'MAIN'"), 0);
    EXPECT_EQ(view.SetFilter("INBN:LocationID = "), errors::badExpression);
    EXPECT_FALSE(threadError().text.empty());
    EXPECT_EQ(view.SetFilter("Nowhere = 1"), errors::unknownExpressionName);
    EXPECT_EQ(view.filter(), "INBN:LocationID = 'MAIN'");
    // Each refusal returns its code and sets the thread's error text without a warning; the rows
    // still follow the MAIN filter and the fixture's order.
    EXPECT_EQ(view.SetOrder("+INBN:Nothing"), errors::invalidRecordDeclaration);
    EXPECT_NE(threadError().text.find("INBN:Nothing"), std::string::npos);
    EXPECT_EQ(rows(), (std::vector<std::string>{"A1/MAIN/Main warehouse", "B2/MAIN/Main warehouse"}));
    EXPECT_TRUE(warnings.all().empty());
}

TEST_F(ViewManagerTest, AViewThatCannotBeBuiltIsReportedAndReadsNothing) {
    // With INMaster never opened, Reset fails and reports a single ViewOpenFailed carrying
    // fileNotOpen, and Next afterwards finds nothing rather than failing again.
    ViewManager closed(INMaster);   // never opened
    closed.AddSortOrder(INM.KeyItemID);
    EXPECT_TRUE(closed.Reset().failed());
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::ViewOpenFailed);
    EXPECT_EQ(warnings.all()[0].errorCode, errors::fileNotOpen);
    EXPECT_TRUE(closed.Next().notThere());
}

}  // namespace
}  // namespace krv
