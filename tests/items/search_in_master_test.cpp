#include <gtest/gtest.h>

#include "items/search_in_master.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/item_fixtures.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

TEST(ItemSearchRule, MatchesAnyPartOfTheIdOrDescriptionInAnyCase) {
    const struct {
        const char* text;
        const char* id;
        const char* description;
        bool found;
    } cases[] = {
        {"", "BOLT", "Hex bolt", true},                        // blank finds every item
        {"     ", "BOLT", "Hex bolt", true},
        {"bolt", "BOLT-10", "Carriage", true},                 // lower case in an upper-case id
        {"OL", "BOLT", "Hex bolt", true},                      // the middle of the id
        {"x BO", "NUT", "Hex bolt", true},                     // the middle of the description, any case
        {"washer", "NUT", "Hex bolt", false},
        {" bolt", "BOLT", "Hex bolt", true},                   // the leading blank counts: found in the description
        {" bolt", "BOLT", "Bolt", false},                      // ...and nowhere else
        {"bolt   ", "X", "Anchor bolt   ", true},              // trailing blanks do not
        {"\xe9t\xe9", "NUT", "\xc9T\xc9 range", true},         // Windows-1252 letters fold too
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemMatchesSearch(c.text, c.id, c.description), c.found) << '"' << c.text << "\" in " << c.id;
}

class SearchINMaster : public ::testing::Test {
protected:
    void SetUp() override {
        test::addItem("ANCHOR", "Wedge anchor");
        test::addItem("BOLT-10", "Carriage bolt");
        test::addItem("NUT", "Hex nut");
        test::insertRow(AccessINMaster, [] {   // inactive items are found too
            INM.ItemID = "WASHER";
            INM.Description = "Flat washer for bolts";
            INM.Active = 0;
        });
    }

    std::string search() {
        SearchResultItemID = "UNCHANGED";
        ::SearchINMaster();
        return SearchResultItemID.clipped();
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
};

TEST_F(SearchINMaster, GoFiltersAndOkHandsBackTheHighlightedId) {
    // "bolt" finds BOLT-10 by its id and WASHER by its description; Go highlights the first.
    user.in("SearchINMaster").type("?SEARCHTEXT", "bolt").click("?SEARCH").clickRow("?LIST1", 2).click("?OK");
    EXPECT_EQ(search(), "WASHER");

    // Accepting the text presses Go; a double-click chooses.
    user.in("SearchINMaster").type("?SEARCHTEXT", "nut").press(ui::key::enter).doubleClickRow("?LIST1", 1);
    EXPECT_EQ(search(), "NUT");

    // A blank text lists every item again.
    user.in("SearchINMaster").type("?SEARCHTEXT", "nut").click("?SEARCH").type("?SEARCHTEXT", "").click("?SEARCH")
        .clickRow("?LIST1", 4).click("?OK");
    EXPECT_EQ(search(), "WASHER");
}

TEST_F(SearchINMaster, NothingFoundHandsBackBlankAndCancelLeavesTheCallersValue) {
    user.in("SearchINMaster").type("?SEARCHTEXT", "hinge").click("?SEARCH").click("?OK");
    EXPECT_EQ(search(), "");
    user.in("SearchINMaster").clickRow("?LIST1", 2).click("?CANCEL");
    EXPECT_EQ(search(), "UNCHANGED");
}

}  // namespace
}  // namespace krv
