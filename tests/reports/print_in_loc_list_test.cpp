/*
 * Checks the location listing, which lays out locations three to a line and, when the areas switch
 * is set, each location's areas three to a line beside it. listed runs the report with a format
 * filled by the given lambda and returns the export rows. placing.places maps each printed text to
 * where it was put, so an equal y means the same line and an equal x the same column. The tests
 * compare both the export rows and these positions.
 */
#include "reports/listing/print_in_loc_list.h"

#include "tests/reports/listing_fixture.h"
#include "tests/support/place_fixtures.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr const char* locationList = "IN Location";

class PrintINLocListTest : public ListingTest {
protected:
    PrintINLocListTest() : ListingTest(locationList, PrintINLocList, 3) { EXPECT_EQ(openFiles({&INLoc, &INBin}), 0); }

    static void addLocation(const std::string& id, const std::string& description) {
        addRow(INLoc, [&] {
            INL.LocationID = id;
            INL.Description = description;
        });
    }
};

TEST_F(PrintINLocListTest, LocationsAloneStandThreeToALineWithTheirDescriptionsCut) {
    addLocation("WH2", "Second warehouse");
    addLocation("TRUCK1", "Service truck with a very long description beyond thirty");
    addLocation("WH1", "Main warehouse");
    addLocation("YARD", "Pipe yard");
    // Rows come in id order, not the order they were added, and a description stops at 30
    // characters, which for the truck ends at "long".
    EXPECT_THAT(listed({}), ElementsAre("ID\tDescription", "TRUCK1\tService truck with a very long",
                                        "WH1\tMain warehouse", "WH2\tSecond warehouse", "YARD\tPipe yard"));
    // The first three share one y and rise in x; the fourth wraps to the next line at the first
    // one's x, and the uncut description is never placed.
    const auto& at = placing.places;
    EXPECT_EQ(at.at("TRUCK1").y, at.at("WH1").y);
    EXPECT_EQ(at.at("WH1").y, at.at("WH2").y);
    EXPECT_GT(at.at("WH2").x, at.at("WH1").x);
    EXPECT_GT(at.at("YARD").y, at.at("TRUCK1").y) << "the fourth location starts the next line";
    EXPECT_EQ(at.at("YARD").x, at.at("TRUCK1").x);
    EXPECT_EQ(at.count("Service truck with a very long description beyond thirty"), 0u);
    EXPECT_EQ(placing.calls().back().arguments.textFileName, "~INLOC.TXT");
}

// Three areas stand beside their location; the rest go on continuation lines that begin as
// far in as the location's band is wide. A location without areas shows its own line only.
TEST_F(PrintINLocListTest, AreasStandThreeToALineBesideTheirLocation) {
    // A7 is added first, yet the areas are listed A1 to A7.
    for (const char* area : {"A7", "A1", "A2", "A3", "A4", "A5", "A6"}) addPlace("MAIN", area, "Main warehouse", area + std::string(" shelf"));
    addLocation("EMPTY", "Nothing here");
    addPlace("VAN", "BACK", "Service van", "Back shelves");
    // SelectedPONumbers turns the areas on. The export then has two heading rows, each location's
    // line is followed by a row of empty fields, and a blank row separates locations; EMPTY has no
    // area rows.
    EXPECT_THAT(listed([] { POL.SelectedPONumbers = 1; }),
                ElementsAre("Location\t\tAreas", "ID\tDescription\tID\tDescription",
                            "EMPTY\tNothing here", "\t\t\t",
                            "", "MAIN\tMain warehouse", "\t\t\t", "\t\tA1\tA1 shelf", "\t\tA2\tA2 shelf",
                            "\t\tA3\tA3 shelf", "\t\tA4\tA4 shelf", "\t\tA5\tA5 shelf", "\t\tA6\tA6 shelf",
                            "\t\tA7\tA7 shelf",
                            "", "VAN\tService van", "\t\t\t", "\t\tBACK\tBack shelves"));
    const auto& at = placing.places;
    // MAIN's seven areas take three lines: A1 to A3 beside it, A4 to A6 on the next and A7 on the
    // third. Each continuation line starts at A1's x, which lies right of where the description
    // starts.
    for (const char* beside : {"A1", "A2", "A3"}) EXPECT_EQ(at.at(beside).y, at.at("MAIN").y) << beside;
    EXPECT_GT(at.at("A1").x, at.at("Main warehouse").x);
    EXPECT_GT(at.at("A4").y, at.at("A3").y);
    EXPECT_EQ(at.at("A4").x, at.at("A1").x) << "a continuation line is indented by the location's width";
    EXPECT_EQ(at.at("A6").y, at.at("A4").y);
    EXPECT_GT(at.at("A7").y, at.at("A6").y);
    EXPECT_EQ(at.at("A7").x, at.at("A1").x);
    EXPECT_EQ(at.at("BACK").y, at.at("VAN").y);
    EXPECT_LT(at.at("A7").y, at.at("VAN").y);
}

TEST_F(PrintINLocListTest, LandscapeKeepsThreeAreasBesideTheirLocation) {
    // Four areas are enough to show that even the 11-inch landscape page puts the fourth on a new
    // line.
    for (const char* area : {"A1", "A2", "A3", "A4"}) addPlace("MAIN", area, "Main warehouse", "Shelf");
    listed([] {
        POL.SelectedPONumbers = 1;
        POL.Orientation = "L";
    });
    ASSERT_FALSE(placing.pageWidths.empty());
    EXPECT_DOUBLE_EQ(placing.pageWidths[0], 11.0);
    const auto& at = placing.places;
    EXPECT_EQ(at.at("A3").y, at.at("MAIN").y);
    EXPECT_GT(at.at("A4").y, at.at("MAIN").y);
    EXPECT_EQ(at.at("A4").x, at.at("A1").x);
}

// An open end holds every id, also one that sorts after any run of 'Z'; the parameter lines
// show the bounds as stored.
TEST_F(PrintINLocListTest, TheLocationRangeAndItsOpenEnds) {
    for (const char* id : {"ANNEX", "MAIN", "TRUCK", "ZZZZZZZZZZ", "zone"}) addLocation(id, id);
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> locations;
        const char* shown;
    };
    // The first case stores bounds that would hold only MAIN, to show that they are ignored while
    // the range is not selected. In the third case, From "T" admits TRUCK, ZZZZZZZZZZ and zone but
    // not ANNEX or MAIN.
    const std::vector<Case> cases{
        {"not selected: all, whatever is stored", [] { POL.CostCodeFrom = "M"; POL.CostCodeTo = "N"; },
         {"ANNEX", "MAIN", "TRUCK", "ZZZZZZZZZZ", "zone"}, nullptr},
        {"a range, both bounds in it",
         [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "MAIN"; POL.CostCodeTo = "TRUCK"; },
         {"MAIN", "TRUCK"}, "Selected Locations: MAIN TO TRUCK"},
        {"a blank To has no bound", [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "T"; },
         {"TRUCK", "ZZZZZZZZZZ", "zone"}, "Selected Locations: T TO"},
        {"a range that holds none", [] { POL.SelectedCostCodes = 1; POL.CostCodeFrom = "B"; POL.CostCodeTo = "C"; },
         {}, "Selected Locations: B TO C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = listed(c.fill);
        ASSERT_FALSE(rows.empty()) << "the heading is printed whatever the range holds";
        EXPECT_EQ(rows.front(), "ID\tDescription");
        std::vector<std::string> ids;
        // Each row after the heading gives its id as the text before the first tab.
        for (auto row = rows.begin() + 1; row != rows.end(); ++row) ids.push_back(row->substr(0, row->find('\t')));
        EXPECT_THAT(ids, ElementsAreArray(c.locations));
        // Each case adds one placing call to those of the cases before it, so the count is one
        // plus the case's index, taken from its address in the vector.
        ASSERT_EQ(placing.calls().size(), 1u + (&c - cases.data())) << "a page even for an empty range";
        // The first case has no parameter line to look for.
        if (c.shown) {
            EXPECT_THAT(exportRows(), ::testing::Contains(c.shown));
        }
    }
}

TEST_F(PrintINLocListTest, ThePagesAndTheExportCarryTheParameterLines) {
    addPlace("MAIN", "A1", "Main warehouse", "Aisle one");
    // A blank To and the areas switch make the page carry "Selected Locations: MAIN TO" and "Areas
    // Included" beside the titles and the menu path.
    print(addFormat(locationList, "All places",
                    [] {
                        POL.SelectedCostCodes = 1;
                        POL.CostCodeFrom = "MAIN";
                        POL.SelectedPONumbers = 1;
                    }),
          PrintINLocList);
    const auto pages = test::previewedPages(placing);
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = ::testing::PrintToString(pages[0]);
    for (const char* shown : {"Inventory Location Listing", "Korvale Test Co", "Location", "Areas", "Aisle one",
                              "Inventory > Reports > Inventory Location Listing", "Report Title: All places",
                              "Selected Locations: MAIN TO", "Areas Included"})
        EXPECT_THAT(page, HasSubstr(shown));
}

// The locations are read and printed inside one step of the run; the progress window still
// answers Esc there, and the pages made so far can be previewed.
TEST_F(PrintINLocListTest, EscWhileTheLocationsArePrintedOffersThePagesMadeSoFar) {
    // The ids L1000 to L1399 all begin with "L1", the prefix the shared check is given along with
    // the count of 400.
    for (int n = 0; n < 400; ++n) addLocation("L" + std::to_string(1000 + n), "Place");
    expectEscOffersThePagesMadeSoFar("PrintINLocList", "L1", 400);
}

}  // namespace
}  // namespace krv::test
