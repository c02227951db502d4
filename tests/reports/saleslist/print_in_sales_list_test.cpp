#include "reports/saleslist/print_in_sales_list.h"

#include "tests/reports/report_formats_fixture.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

class PrintINSalesListTest : public ReportFormatsTest {
protected:
    PrintINSalesListTest() { EXPECT_EQ(openFiles({&INPrice}), 0); }

    static void addPrice(const char* item, int level, const char* price, const char* unit = "EA") {
        INPrice.clear();
        INP.ItemID = item;
        INP.Level = static_cast<std::uint8_t>(level);
        INP.Price = Decimal::fromText(price);
        INP.Unit = unit;
        EXPECT_EQ(INPrice.add(), 0);
    }

    std::vector<std::string> printed(const std::function<void()>& fill = {}) {
        previewer.press(preview::PreviewButton::Export);
        print(addFormat(salesList, "Prices", fill), ::PrintINSalesList);
        return exportRows();
    }

    // The export's rows between its headings and its parameters.
    static std::vector<std::string> listed(const std::vector<std::string>& rows) {
        std::vector<std::string> body;
        for (std::size_t row = 4; row < rows.size() && rows[row] != "Report Parameters:"; ++row)
            body.push_back(rows[row]);
        while (!body.empty() && body.back().empty()) body.pop_back();
        return body;
    }
};

// Level by level from the lowest, items in id order within a level, two items to a line; an
// inactive item is left out; a level heading always starts a line of its own.
TEST_F(PrintINSalesListTest, ListsEachLevelsItemsTwoToALine) {
    addItem({.id = "ANCHOR", .description = "Wall anchor"});
    addItem({.id = "BOLT", .description = "Hex bolt"});
    addItem({.id = "CLAMP", .description = "Pipe clamp"});
    addItem({.id = "OLD", .active = false, .description = "Retired"});
    for (const char* item : {"CLAMP", "ANCHOR", "BOLT", "OLD"}) addPrice(item, 1, "1.25");
    addPrice("BOLT", 2, "0.5", "BOX");
    addPrice("BOLT", 3, "0.45", "BOX");
    addPrice("BOLT", 4, "1234.56789", "CASE");

    const std::vector<std::string> rows = printed();
    EXPECT_THAT(
        rows, ElementsAre("Korvale Test Co", "Price by Sales Level", "", "Item ID\tDescription\tUnit Price\tUnit Name",
                          "Sales Level: 1", "ANCHOR\tWall anchor\t1.25\tEA", "BOLT\tHex bolt\t1.25\tEA",
                          "CLAMP\tPipe clamp\t1.25\tEA", "", "Sales Level: 2", "BOLT\tHex bolt\t0.50\tBOX", "",
                          "Sales Level: 3", "BOLT\tHex bolt\t0.45\tBOX", "", "Sales Level: 4",
                          "BOLT\tHex bolt\t1,234.57\tCASE", "",
                          "Report Parameters:", "Inventory > Reports > Price by Sales Level", "Report Title: Prices",
                          "Inactive Items Excluded"));
    const std::string page = pageText();
    for (const char* shown :
         {"Price by Sales Level", "Item Item", "Sales Level: 1\n",
          "ANCHOR Wall anchor 1.2500 EA BOLT Hex bolt 1.2500 EA\n", "\nCLAMP Pipe clamp 1.2500 EA\n",
          "Sales Level: 2\nBOLT Hex bolt 0.5000 BOX\n", "BOLT Hex bolt 1 234.5679 CASE"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_THAT(page, Not(HasSubstr("Retired")));

    printed([] { POL.Orientation = "L"; });
    EXPECT_THAT(pageText(), HasSubstr("ANCHOR Wall anchor 1.2500 EA BOLT Hex bolt 1.2500 EA\n"))
        << "the widened items still stand two to a line";
}

// A description as long as the field holds wraps inside its column: every word of it shows.
TEST_F(PrintINSalesListTest, ALongDescriptionWrapsWhole) {
    const std::string description = "Galvanized pipe hanger with swivel ring, 3/4 inch, box of 25";
    ASSERT_EQ(description.size(), 60u);
    addItem({.id = "HANGER", .description = description.c_str()});
    addPrice("HANGER", 1, "2");
    printed();
    const std::string page = pageText();
    EXPECT_THAT(page, HasSubstr("HANGER Galvanized pipe hanger with swivel 2.0000 EA\nring, 3/4 inch, box of 25\n"));
}

// Levels are one byte: a From of 2 and a To of 0 reach level 255; a From beyond 255 lists
// nothing (never level 0 again), and a To beyond it stops at 255.
TEST_F(PrintINSalesListTest, LevelRangesStayWithinTheLevelsAPriceCanHave) {
    addItem({.id = "PIPE"});
    for (int level : {0, 2, 3, 255}) addPrice("PIPE", level, "1");
    struct Case {
        std::uint32_t from;
        std::uint32_t to;
        std::vector<std::string> levels;
        const char* limitLine;
    };
    const Case cases[] = {
        {2, 0, {"Sales Level: 2", "Sales Level: 3", "Sales Level: 255"}, "Sales Levels: 2 TO 0"},
        {3, 3, {"Sales Level: 3"}, "Sales Levels: 3 TO 3"},
        {0, 999, {"Sales Level: 0", "Sales Level: 2", "Sales Level: 3", "Sales Level: 255"}, "Sales Levels: 0 TO 999"},
        {256, 300, {}, "Sales Levels: 256 TO 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limitLine);
        if (c.levels.empty()) user.answerMessage("Your Limits have excluded the one record!", 1);
        const std::vector<std::string> rows = printed([&] {
            POL.SelectedRef = 1;
            POL.RefFrom = c.from;
            POL.RefTo = c.to;
        });
        std::vector<std::string> levels;
        for (const std::string& row : listed(rows))
            if (row.rfind("Sales Level: ", 0) == 0) levels.push_back(row);
        user.expectDone();
        EXPECT_THAT(levels, ElementsAreArray(c.levels));
        if (!c.levels.empty()) {
            EXPECT_THAT(rows, Contains(c.limitLine));
        }
    }
}

// A blank item To reaches ids that sort after 'Z'; a price whose item is not on file is
// listed as such, never with the item listed before it; a category range leaves it out.
TEST_F(PrintINSalesListTest, ItemAndCategoryRangesAndAPriceWithoutItsItem) {
    addItem({.id = "BOLT", .category = "HARDWARE", .description = "Hex bolt"});
    addItem({.id = "anchor", .category = "HARDWARE", .description = "Lower-case anchor"});
    addItem({.id = "PIPE", .category = "PLUMBING", .description = "PVC pipe"});
    for (const char* item : {"BOLT", "GONE", "PIPE", "anchor"}) addPrice(item, 1, "2");

    EXPECT_THAT(listed(printed([] {
                    POL.SelectedPONumbers = 1;
                    POL.POFrom = "BOLT";
                })),
                ElementsAre("Sales Level: 1", "BOLT\tHex bolt\t2.00\tEA", "GONE\t(no item record)\t2.00\tEA",
                            "PIPE\tPVC pipe\t2.00\tEA", "anchor\tLower-case anchor\t2.00\tEA"));
    const std::vector<std::string> hardware = printed([] {
        POL.SelectedCat = 1;
        POL.CatFrom = "HARDWARE";
        POL.CatTo = "HARDWARE";
    });
    EXPECT_THAT(listed(hardware),
                ElementsAre("Sales Level: 1", "BOLT\tHex bolt\t2.00\tEA", "anchor\tLower-case anchor\t2.00\tEA"));
    EXPECT_THAT(hardware, Contains("Selected Category: HARDWARE"));
}

}  // namespace
}  // namespace krv::test
