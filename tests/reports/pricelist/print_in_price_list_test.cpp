#include "reports/pricelist/print_in_price_list.h"

#include "tests/reports/listing_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* priceList = "IN Price List";

class PrintINPriceListTest : public ListingTest {
protected:
    PrintINPriceListTest() : ListingTest(priceList, PrintINPriceList, 4) { EXPECT_EQ(openFiles({&INPrice}), 0); }

    static void addPrice(const char* item, int level, const char* price, const char* unit = "EA") {
        INPrice.clear();
        INP.ItemID = item;
        INP.Level = static_cast<std::uint8_t>(level);
        INP.Price = Decimal::fromText(price);
        INP.Unit = unit;
        EXPECT_EQ(INPrice.add(), 0);
    }
};

// Three prices stand beside their item; the fourth starts a line indented as far as the item
// cell is wide, under the first. Levels come in order whatever the file's order, the first
// price of a level is the one kept, prices keep two places and units five characters.
TEST_F(PrintINPriceListTest, ThreePricesToALineTheFourthIndentedUnderTheFirst) {
    addItem({.id = "PIPE", .description = "Copper pipe"});
    addItem({.id = "TAP", .description = "Brass tap"});
    addPrice("PIPE", 4, "4.444", "LENGTHS");
    addPrice("PIPE", 2, "22");
    addPrice("PIPE", 1, "11.115");
    addPrice("PIPE", 2, "99");
    addPrice("PIPE", 3, "33");
    addPrice("TAP", 7, "7");
    EXPECT_THAT(listed({}), ElementsAre("PIPE\tCopper pipe", "\t\t1\t11.12\tEA", "\t\t2\t22.00\tEA", "\t\t3\t33.00\tEA",
                                        "\t\t4\t4.44\tLENGT", "", "TAP\tBrass tap", "\t\t7\t7.00\tEA"));
    EXPECT_EQ(exportRows().at(3), "Item ID\tDescription\tLevel\tUnit Price\tUnits");
    const auto& at = placing.places;
    for (const char* beside : {"11.1200", "22.0000", "33.0000"}) EXPECT_EQ(at.at(beside).y, at.at("PIPE").y) << beside;
    EXPECT_GT(at.at("22.0000").x, at.at("11.1200").x);
    EXPECT_GT(at.at("4.4400").y, at.at("PIPE").y) << "the fourth price starts the next line";
    EXPECT_EQ(at.at("4.4400").x, at.at("11.1200").x) << "under the first";
    EXPECT_EQ(at.count("99.0000"), 0u);
    EXPECT_GT(at.at("TAP").y, at.at("4.4400").y);
    EXPECT_EQ(at.at("7.0000").y, at.at("TAP").y);
}

TEST_F(PrintINPriceListTest, LandscapeKeepsThreePricesToALine) {
    addItem({.id = "PIPE", .description = "Copper pipe"});
    for (int level = 1; level <= 4; ++level) addPrice("PIPE", level, std::to_string(level * 11).c_str());
    listed([] { POL.Orientation = "L"; });
    ASSERT_FALSE(placing.pageWidths.empty());
    EXPECT_DOUBLE_EQ(placing.pageWidths[0], 11.0);
    const auto& at = placing.places;
    EXPECT_EQ(at.at("33.0000").y, at.at("PIPE").y);
    EXPECT_GT(at.at("44.0000").y, at.at("PIPE").y);
    EXPECT_EQ(at.at("44.0000").x, at.at("11.0000").x);
}

// A price whose item is not on file says so, rather than showing the item read before it,
// and is never left out as inactive.
TEST_F(PrintINPriceListTest, APriceWithoutItsItemIsListedAsHavingNoItem) {
    addItem({.id = "AAA", .description = "First item"});
    addItem({.id = "ZED", .description = "Last item"});
    addPrice("AAA", 1, "1");
    addPrice("GHOST", 1, "2");
    addPrice("ZED", 1, "3");
    EXPECT_THAT(listed({}), ElementsAre("AAA\tFirst item", "\t\t1\t1.00\tEA", "", "GHOST\tNo Master Record Found",
                                        "\t\t1\t2.00\tEA", "", "ZED\tLast item", "\t\t1\t3.00\tEA"));
}

// The category range is tested against each listed item's own category.
TEST_F(PrintINPriceListTest, TheRangesTheirOpenEndsAndInactiveItems) {
    expectItemRanges("Inventory > Reports > Inventory Complete Item Price Listing",
                     [](const char* item) { addPrice(item, 1, "1"); });
}

TEST_F(PrintINPriceListTest, NoPriceInRangeIsNothingToPrintCountedOnThePrices) {
    addItem({.id = "PIPE"});
    addPrice("PIPE", 1, "1");
    addPrice("PIPE", 2, "2");
    addPrice("PIPE", 3, "3");
    user.answerMessage("Your Limits have excluded all 3 records!", 1);
    print(addFormat(priceList, "None",
                    [] {
                        POL.SelectedPONumbers = 1;
                        POL.POFrom = "Q";
                    }),
          PrintINPriceList);
    user.expectDone();
    EXPECT_TRUE(placing.calls().empty());
    EXPECT_EQ(user.messages().back().request.title, "Nothing to Print...");
}

// The prices are read and printed inside one step of the run; the progress window still
// answers Esc there, and the pages made so far can be previewed.
TEST_F(PrintINPriceListTest, EscWhileThePricesArePrintedOffersThePagesMadeSoFar) {
    for (int n = 0; n < 400; ++n) {
        const std::string id = "IT" + std::to_string(1000 + n);
        addItem({.id = id.c_str()});
        addPrice(id.c_str(), 1, std::to_string(n + 1000).c_str());
    }
    expectEscOffersThePagesMadeSoFar("PrintINPriceList", "IT1", 400);
}

}  // namespace
}  // namespace krv::test
