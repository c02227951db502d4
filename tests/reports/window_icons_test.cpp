// The report windows whose design gives them an icon show it before their caption.
#include <string>

#include "reports/bom/browse_bom_limits.h"
#include "reports/listing/browse_in_loc_list_limits.h"
#include "reports/master/browse_in_master_list_limits.h"
#include "reports/saleslist/browse_in_sales_list_limits.h"
#include "reports/saleslist/update_in_sales_list_limits.h"
#include "reports/stock/browse_in_count_limits.h"
#include "reports/stock/browse_in_reorder_limits.h"
#include "reports/stock/browse_in_stock_stat_limits.h"
#include "reports/stock/browse_in_valuation_limits.h"
#include "reports/ticketlist/update_in_ticket_list_limits.h"
#include "tests/items/probing_user.h"
#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

// procedure is both the window the probe watches for and the test's name. run is the entry point
// called, and icon is the exact text expected.
struct IconCase {
    const char* procedure;
    void (*run)();
    bool form;  // a format's form, opened for a new format; else a browse of the formats
    const char* icon;
};

// Lets gtest print a case by its procedure name instead of its raw bytes.
void PrintTo(const IconCase& window, std::ostream* out) { *out << window.procedure; }

class WindowIconsTest : public ReportFormatsTest, public ::testing::WithParamInterface<IconCase> {};

// shown keeps "(not opened)" unless a window with the watched procedure name opens, so a window
// that never opens fails the comparison.
TEST_P(WindowIconsTest, ShowsItsIcon) {
    const IconCase& window = GetParam();
    ProbingUser probing;
    std::string shown = "(not opened)";
    probing.probe([&](ui::Window& opened) {
        if (opened.procedureName == window.procedure) shown = opened.icon;
    });
    // A form runs as a new format and is cancelled through runForm, while a browse is simply
    // closed.
    if (window.form) {
        probing.in(window.procedure).click("?CANCEL");
        EXPECT_EQ(runForm(window.run, Request::Insert), Response::Cancelled);
    } else {
        probing.in(window.procedure).close();
        window.run();
    }
    probing.expectDone();
    EXPECT_EQ(shown, window.icon);
}

// The browses are expected to show "in.ico" and the two forms "IN.ICO". The comparison is exact,
// so the case of each name matters.
INSTANTIATE_TEST_SUITE_P(
    Reports, WindowIconsTest,
    ::testing::Values(IconCase{"BrowseINReorderLimits", BrowseINReorderLimits, false, "in.ico"},
                      IconCase{"BrowseINStockStatLimits", BrowseINStockStatLimits, false, "in.ico"},
                      IconCase{"BrowseINValuationLimits", BrowseINValuationLimits, false, "in.ico"},
                      IconCase{"BrowseINCountLimits", BrowseINCountLimits, false, "in.ico"},
                      IconCase{"BrowseBOMLimits", BrowseBOMLimits, false, "in.ico"},
                      IconCase{"BrowseINMasterListLimits", BrowseINMasterListLimits, false, "in.ico"},
                      IconCase{"BrowseINLocListLimits", BrowseINLocListLimits, false, "in.ico"},
                      IconCase{"BrowseINSalesListLimits", BrowseINSalesListLimits, false, "in.ico"},
                      IconCase{"UpdateINTicketListLimits", UpdateINTicketListLimits, true, "IN.ICO"},
                      IconCase{"UpdateINSalesListLimits", UpdateINSalesListLimits, true, "IN.ICO"}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.procedure); });

}  // namespace
}  // namespace krv::test
