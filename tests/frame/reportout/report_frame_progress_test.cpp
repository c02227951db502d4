// The progress bar over a report's run: it moves with the records read and never reads 100%
// while the report is still being made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "frame/reportout/report_frame.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"
#include "records/in_master.h"
#include "tests/frame/reportout/report_fixture.h"

namespace krv {
namespace {

// What the progress window's bar shows at this moment.
long barShown() {
    ui::Window* progress = ui::Desktop::current().top();
    EXPECT_NE(progress, nullptr);
    return progress ? progress->control(progress->number("?Progress:Thermometer")).progress : -1;
}

// The steps a record's printing runs, each told to the frame as it goes.
using Steps = std::function<void(ReportFrame& frame, std::vector<long>& shown)>;

struct ProgressCase {
    const char* what;
    Steps steps;
};

constexpr long long stepRows = 20;

void readRows(ReportFrame& frame, std::vector<long>& shown) {
    for (long long n = 1; n <= stepRows; ++n) {
        ASSERT_TRUE(frame.keepGoing(n, stepRows));
        shown.push_back(barShown());
    }
}

void gatherRows(ReportFrame& frame, std::vector<long>& shown) {
    for (long long n = 1; n <= stepRows; ++n) {
        ASSERT_TRUE(frame.keepGathering(n, stepRows));
        shown.push_back(barShown());
    }
}

class ReportFrameProgress : public ::testing::Test, protected test::ReportFixture {};

// A run whose last record does the work (a saved format's body among the formats scanned):
// the bar stands where the records before it left it when the work starts, moves on with the
// rows the work reads and prints, and reads 100% only once the last of them is read.
TEST_F(ReportFrameProgress, TheBarMovesWithTheWorkAndIsFullOnlyAtTheEnd) {
    addItems(4);
    for (const ProgressCase& run :
         {ProgressCase{"one step reading and printing", readRows},
          ProgressCase{"gathering, then printing what was gathered", [](ReportFrame&frame, std::vector<long>&shown) {
                           gatherRows(frame, shown);
                           readRows(frame, shown);
                       }}}) {
        SCOPED_TRACE(run.what);
        test::ItemListing listing;
        std::vector<long> shown;
        ReportPass pass;
        pass.open = [] {
            EXPECT_EQ(INMaster.open(), 0);
            EXPECT_EQ(INMaster.setToStart(INM.KeyItemID), 0);
        };
        pass.next = [] { return INMaster.next(); };
        std::unique_ptr<ReportFrame> frame;
        pass.print = [&] {
            listing.report.print(listing.detailBand);
            if (INM.ItemID.clipped() != "ITEM04") return;
            shown.push_back(barShown());
            run.steps(*frame, shown);
        };
        pass.close = [] { EXPECT_EQ(INMaster.close(), 0); };
        frame = std::make_unique<ReportFrame>(
            listing.report,
            ReportSettings{.procedureName = "PrintWork", .drivingFile = &INMaster, .countFile = &INMaster}, pass);
        frame->run();
        user.expectDone();

        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), 75) << "three of the four records read before the work";
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        EXPECT_LT(shown[shown.size() - 2], 100) << "full only once the last row is read";
        EXPECT_GE(shown[shown.size() - 2], 95);
        EXPECT_EQ(shown.back(), 100);
        if (shown.size() > stepRows + 1) {
            EXPECT_LE(shown[stepRows], 88) << "the gathering leaves half of the rest to the printing";
            EXPECT_GT(shown[stepRows], 80);
        }
    }
}

}  // namespace
}  // namespace krv
