// Printing an item's history from the item form: "Print Now" through a temporary format of
// the item alone, "View Limits" opening the saved formats, and the form's item, prompts and
// report limit as they were afterwards, whatever the report left in them.
#include <gtest/gtest.h>

#include "items/item_history_print.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// Each test begins with the form's buffers holding values that differ from the file. The item's
// description is unsaved, the prompt U1 reads "Finish" while the file has "Colour", and the report
// limit is 7. A report that rereads or clears these buffers therefore shows up in
// expectFormStateKept.
class ItemHistoryPrinting : public test::ItemForm {
protected:
    void SetUp() override {
        test::ItemForm::SetUp();
        // This puts the prompts row on file with U1 "Colour". SetUp later fetches this row and
        // edits the buffer copy, so a reread from the file would give "Colour" rather than
        // "Finish".
        test::insertRow(AccessUserDef, [] {
            USD.File = "INMaster";
            USD.U1 = "Colour";
        });
        // The form's state: BOLT with an unsaved description, a prompt being edited.
        test::loadItem("BOLT");
        INM.Description = "Hex bolt, unsaved";
        AccessUserDef.Open();
        USD.File = "INMaster";
        EXPECT_TRUE(AccessUserDef.TryFetch(UserDefRecord::KeyFile).found());
        AccessUserDef.Close();
        USD.U1 = "Finish";
        // A nonzero limit lets the View Limits test see the form pass 0 to the formats browser and
        // then put 7 back.
        GLO.GLOBALREPORTLIMIT = 7;
    }

    // What a report may leave behind: another item, another prompts row, its own limit.
    static void leaveOtherBuffers() {
        // Every value set here differs from what SetUp left in the buffers. expectFormStateKept
        // can pass only if printItemHistory restores the item, the prompts row and the limit after
        // the report callback returns.
        INMaster.clear();
        INM.ItemID = "NUT";
        UserDef.clear();
        GLO.GLOBALREPORTLIMIT = 1;
    }

    // This counts every POLimits row from the start of the LimitID key. A count of 0 after
    // printing shows that the temporary format is gone.
    static std::size_t formatsOnFile() {
        AccessPOLimits.Open();
        std::size_t rows = 0;
        if (AccessPOLimits.SetKeyStart(POLimitsRecord::KeyLimitID).found())
            while (AccessPOLimits.TryNext().found()) ++rows;
        AccessPOLimits.Close();
        return rows;
    }

    void expectFormStateKept() {
        EXPECT_EQ(INM.ItemID.clipped(), "BOLT");
        EXPECT_EQ(INM.Description.clipped(), "Hex bolt, unsaved");
        EXPECT_EQ(USD.U1.clipped(), "Finish");
        EXPECT_EQ(GLO.GLOBALREPORTLIMIT, 7);
    }
};

// The print callback runs while the temporary format still exists. It reads the format's LimitID
// from REPORTFILTER, fetches that row and copies it before clobbering the buffers as a report
// might.
TEST_F(ItemHistoryPrinting, PrintNowPrintsTheItemsWholeHistoryThroughAFormatThatGoesAfterwards) {
    POLimitsRecord printed{};
    std::string filter;
    HistoryReports reports;
    reports.print = [&] {
        filter = GLO.REPORTFILTER.clipped();
        AccessPOLimits.Open();
        // std::stoul throws if the filter is not numeric, and that throw fails the test.
        POL.LimitID = static_cast<std::uint32_t>(std::stoul(filter));
        EXPECT_TRUE(AccessPOLimits.TryFetch(POLimitsRecord::KeyLimitID).found());
        printed = POL;
        AccessPOLimits.Close();
        leaveOtherBuffers();
    };
    // Button 1 (Print Now) must not open the saved formats.
    reports.browseFormats = [] { ADD_FAILURE() << "the formats were opened"; };
    user.answerMessage("History Report for Item|BOLT now", 1);
    printItemHistory(reports);
    user.expectDone();
    EXPECT_EQ(filter, std::to_string(printed.LimitID.get()));
    // The last entry joins six flag values into one string, so "111110" means every flag is set
    // except Unreconciled.
    const Lines fields = {printed.Report.clipped(), printed.ReportTitle.clipped(),
                          std::to_string(printed.SelectedPONumbers.value), printed.POFrom.clipped(),
                          printed.POTo.clipped(), printed.SortDetail.clipped(), printed.Orientation.clipped(),
                          std::to_string(printed.SelectedRef.value) + std::to_string(printed.SelectedCostCodes.value) +
                              std::to_string(printed.SelectedEquipment.value) +
                              std::to_string(printed.PartiallyReconciled.value) +
                              std::to_string(printed.FullyReconciled.value) +
                              std::to_string(printed.Unreconciled.value)};
    EXPECT_EQ(fields, (Lines{"IN History List", "History List From Item Entry", "1", "BOLT", "BOLT", "I", "P",
                             "111110"}));
    // Once printing is done, no format is left on file.
    EXPECT_EQ(formatsOnFile(), 0u);
    expectFormStateKept();
}

TEST_F(ItemHistoryPrinting, ViewLimitsOpensTheFormatsWithNoLimitChosenAndTheFormsStateComesBack) {
    // The value -1 marks a callback that never ran, since the form is expected to pass a limit of
    // 0.
    int limitSeen = -1;
    HistoryReports reports;
    reports.print = [] { ADD_FAILURE() << "printed"; };
    reports.browseFormats = [&] {
        limitSeen = GLO.GLOBALREPORTLIMIT;
        leaveOtherBuffers();
    };
    // Button 2 is View Limits, and the formats must be browsed with no limit chosen.
    user.answerMessage("History Report for Item", 2);
    printItemHistory(reports);
    EXPECT_EQ(limitSeen, 0);
    expectFormStateKept();

    limitSeen = -1;
    user.answerMessage("History Report for Item", 0);   // closed: nothing runs
    printItemHistory(reports);
    user.expectDone();
    EXPECT_EQ(limitSeen, -1);
}

// A format row that cannot be inserted must stop the print. The error is answered, and the form's
// state still comes back.
TEST_F(ItemHistoryPrinting, AFormatThatCannotBeAddedPrintsNothing) {
    // Counting the rows here opens the POLimits file, so it exists before the trigger below is
    // attached to it.
    ASSERT_EQ(formatsOnFile(), 0u);   // the file is made
    // The trigger aborts every insert into POLimits, so adding the temporary format fails.
    test::runSql(folder, "CREATE TRIGGER refuse BEFORE INSERT ON POLimits BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    HistoryReports reports;
    reports.print = [] { ADD_FAILURE() << "printed without its format"; };
    // The first answer picks Print Now and the second dismisses the insert error.
    user.answerMessage("History Report for Item", 1).answerMessage(" Inserting POLimits", 1);
    printItemHistory(reports);
    user.expectDone();
    EXPECT_EQ(formatsOnFile(), 0u);
    expectFormStateKept();
}

// This runs the whole form. Its Print button raises the same choice of printing procedure, and
// answering 0 closes that choice without printing.
TEST_F(ItemHistoryPrinting, TheFormsPrintButtonAsksHowToPrint) {
    user.in("UpdateINMaster").click("?PRINT").answerMessage("History Report for Item|BOLT", 0).click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
}

}  // namespace
}  // namespace krv
