#include "suite/favorite_reports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/file_managers.h"
#include "records/short_write.h"
#include "tests/suite/suite_fixture.h"

namespace krv::test {
namespace {

std::vector<std::uint16_t> openedFor;   // GLOBALREPORTLIMIT as each opened report list saw it

void reorderFormats() { openedFor.push_back(GLO.GLOBALREPORTLIMIT); }

class FavoriteReportsTest : public SuiteTest {
protected:
    FavoriteReportsTest() {
        openedFor.clear();
        EXPECT_EQ(openFiles({&MemLimit}), 0);
        favorite("BOB", 3, "I/N Reorder Report", "Bob's reorder");
        favorite("ADM", 7, "I/N Reorder Report", "Weekly reorder");
        favorite("ADM", 9, "I/N Valuation Report", "Year end");
    }

    static void favorite(const char* user, std::uint32_t limitId, const char* report, const char* title) {
        MemLimit.clear();
        ML.UserID = user;
        ML.LimitID = limitId;
        ML.LimitFile = "POLimits";
        ML.Report = report;
        ML.ReportTitle = title;
        EXPECT_EQ(MemLimit.add(), 0);
    }

    void run() {
        suite::FavoriteReports([](std::string_view name) -> suite::ReportBrowse {
            return name == "BrowseINReorderLimits" ? reorderFormats : nullptr;
        });
        user.expectDone();
    }
};

// The user's own favourites only (Bob's is not row 1); a chosen one opens its report's list for that format alone,
// and the next report opened from the menu lists all its formats again.
TEST_F(FavoriteReportsTest, OpensTheChosenFavoritesReportForThatFormatAlone) {
    user.in("FavoriteReports").doubleClickRow("?List", 1);
    user.in("FavoriteReports").doubleClickRow("?List", 2);
    user.answerMessage("The report \"I/N Valuation Report\" cannot be opened here.", 1);
    user.in("FavoriteReports").click("?Close");
    run();
    EXPECT_THAT(openedFor, ::testing::ElementsAre(7));
    EXPECT_EQ(GLO.GLOBALREPORTLIMIT, 0);
}

}  // namespace
}  // namespace krv::test
