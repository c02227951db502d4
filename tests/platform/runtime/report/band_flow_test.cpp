/*
 * Tests BandFlow, which lays bands out across a page's detail area in lines from left to right.
 * startPage sets the area and starts at its top left. Each place call returns the band's position,
 * or nothing when the band does not fit on the page. A band too wide for the space left on the
 * line starts a new line under the tallest band of the line before.
 */
#include "platform/runtime/report/band_flow.h"

#include <gtest/gtest.h>

namespace krv::report {
namespace {

// Detail area used by every test: judging by the positions expected, it starts at x 500 and y 1500
// and is 7500 wide and 8000 high.
const DetailArea kArea{500, 1500, 7500, 8000};

TEST(BandFlow, NarrowBandsStandSideBySideWhileTheyFit) {
    BandFlow flow;
    flow.startPage(kArea);
    auto location = flow.place(2448, 200);
    auto first = flow.place(1625, 150);
    auto second = flow.place(1625, 150);
    auto third = flow.place(1625, 150);
    auto fourth = flow.place(1625, 150);
    ASSERT_TRUE(location && first && second && third && fourth);
    EXPECT_EQ(location->x, 500);
    EXPECT_EQ(first->x, 500 + 2448);
    EXPECT_EQ(second->x, 500 + 2448 + 1625);
    EXPECT_EQ(third->x, 500 + 2448 + 2 * 1625);
    for (auto place : {first, second, third}) EXPECT_EQ(place->y, 1500);
    // The fourth does not fit (2448 + 4 x 1625 > 7500): a new line under the tallest band.
    EXPECT_EQ(fourth->x, 500);
    EXPECT_EQ(fourth->y, 1500 + 200);
}

// A 7500 band cannot stand beside the first half, so it starts a new line at 1500 + 100. The band
// after it goes under it at 1600 + 120, and two halves of 3750 fit exactly side by side in 7500.
TEST(BandFlow, FullWidthBandsTakeALineOfTheirOwn) {
    BandFlow flow;
    flow.startPage(kArea);
    auto half = flow.place(3750, 100);
    auto level = flow.place(7500, 120);
    auto next = flow.place(3750, 100);
    auto beside = flow.place(3750, 100);
    ASSERT_TRUE(half && level && next && beside);
    EXPECT_EQ(level->x, 500);
    EXPECT_EQ(level->y, 1600);
    EXPECT_EQ(next->x, 500);
    EXPECT_EQ(next->y, 1720);
    EXPECT_EQ(beside->x, 500 + 3750);
    EXPECT_EQ(beside->y, 1720);
}

TEST(BandFlow, ABandBelowTheAreaWaitsForTheNextPage) {
    BandFlow flow;
    flow.startPage(kArea);
    // Seven lines of 1000 reach y 8500; the eighth ends at 9500, the bottom of the area.
    for (int line = 0; line < 7; ++line) ASSERT_TRUE(flow.place(7500, 1000));
    EXPECT_TRUE(flow.place(7500, 1000));    // exactly fills the 8000 of the area
    EXPECT_FALSE(flow.place(7500, 1));      // nothing more
    EXPECT_FALSE(flow.place(100, 1));       // not even beside a full-width band
}

TEST(BandFlow, ABandTallerThanTheAreaPrintsClippedOnAFreshPage) {
    BandFlow flow;
    flow.startPage(kArea);
    ASSERT_TRUE(flow.place(7500, 100));
    // The 9000 band does not fit under the first band, so it is refused. On a fresh page it is
    // placed at the top and clipped to the area's bottom, 1500 + 8000.
    EXPECT_FALSE(flow.place(7500, 9000));
    flow.startPage(kArea);
    auto tall = flow.place(7500, 9000);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, 1500);
    EXPECT_EQ(tall->clipBottom, 1500 + 8000);
    EXPECT_FALSE(flow.place(7500, 10));  // the page is full after it
}

}  // namespace
}  // namespace krv::report
