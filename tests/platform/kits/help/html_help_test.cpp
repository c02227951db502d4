/*
 * Tests tagHTMLHelp objects, which send help requests to the shared helpViewer. SetUp calls take
 * to clear any requests left over from an earlier test. After take, shown is empty.
 */
#include "platform/kits/help/html_help.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

class HtmlHelpTest : public ::testing::Test {
protected:
    void SetUp() override { helpViewer().take(); }
};

TEST_F(HtmlHelpTest, EachWindowShowsItsLastTopic) {
    tagHTMLHelp locations;
    tagHTMLHelp search;
    locations.init("Korvale.chm   ", 123);
    locations.setTopic("BrowseINLoc");
    // The later topic replaces the earlier one. Trailing spaces are trimmed here, as they are in
    // the file name.
    locations.setTopic("html/IN_Locations.htm   ");
    search.init("Korvale.chm", 123);  // help file without a topic

    locations.showTopic();
    search.showTopic();
    EXPECT_EQ(helpViewer().take(), (std::vector<HelpRequest>{{"Korvale.chm", "html/IN_Locations.htm"},
                                                              {"Korvale.chm", ""}}));
    EXPECT_TRUE(helpViewer().shown().empty());
}

TEST_F(HtmlHelpTest, NothingIsShownBeforeInitOrAfterKill) {
    tagHTMLHelp help;
    // Calling showTopic before init or after kill shows nothing.
    help.setTopic("UpdateINLoc");
    help.showTopic();
    help.init("Korvale.chm", 123);
    help.setTopic("UpdateINLoc");
    help.kill();
    help.showTopic();
    EXPECT_TRUE(helpViewer().shown().empty());
}

}  // namespace
}  // namespace krv
