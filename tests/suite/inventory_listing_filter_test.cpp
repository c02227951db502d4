#include "suite/inventory_listing_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/suite/suite_fixture.h"

namespace krv::test {
namespace {

std::vector<std::string> filtersPrinted;   // REPORTFILTER as each run of the listing saw it

void printListing() { filtersPrinted.push_back(GLO.REPORTFILTER.clipped()); }

class InventoryListingFilterTest : public SuiteTest {
protected:
    InventoryListingFilterTest() {
        filtersPrinted.clear();
        GLO.REPORTFILTER = "";
    }
};

// Print hands the typed filter to the listing and the window stays for the next try; a blank
// filter is handed on blank (every item).
TEST_F(InventoryListingFilterTest, PrintRunsTheListingWithTheTypedFilterUntilClosed) {
    user.in("InventoryListingFilter")
        .type("?Filter", "INM:Category = 'PIPE")
        .click("?Print")
        .type("?Filter", "INM:Category = 'PIPE'")
        .click("?Print")
        .type("?Filter", "")
        .click("?Print")
        .click("?Close");
    suite::InventoryListingFilter(printListing);
    user.expectDone();
    EXPECT_THAT(filtersPrinted, ::testing::ElementsAre("INM:Category = 'PIPE", "INM:Category = 'PIPE'", ""));
    EXPECT_THAT(user.transcriptText(), ::testing::HasSubstr("Inventory Listing"));
}

}  // namespace
}  // namespace krv::test
