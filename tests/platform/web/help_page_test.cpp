// The help page a window's help topic opens: the page of its help file's page, or the index
// for a keyword; nothing in a topic reaches outside the help folder.
#include <gtest/gtest.h>

#include "platform/web/help_page.h"

namespace krv::web {
namespace {

TEST(HelpPage, ATopicOpensItsPageAndAnythingElseTheIndex) {
    struct Case { const char* topic; const char* path; };
    const Case cases[] = {
        {"html/IN_Locations.htm", "/page/help/IN_Locations.html"},
        {"html/IN_Adjustments.htm#in_adjustments_insert_or_change_and_adjustment", "/page/help/IN_Adjustments.html"},
        {"html\\IN_Pick_Tickets.htm", "/page/help/IN_Pick_Tickets.html"},
        {"BrowseINBin", "/page/help/index.html#BrowseINBin"},
        {"", "/page/help/index.html"},
        {"html/../../etc/passwd.htm", "/page/help/passwd.html"},
        {"html/%2e%2e.htm", "/page/help/2e2e.html"},
        {"html/<script>.htm", "/page/help/script.html"},
        {"html/.htm", "/page/help/index.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(helpPagePath(c.topic), c.path) << c.topic;
}

}  // namespace
}  // namespace krv::web
