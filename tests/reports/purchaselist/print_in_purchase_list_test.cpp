/*
 * Prints the inventory purchase listing through PrintINPurchaseList and checks its export rows,
 * text placement, parameter lines, skip option, landscape pages, overflow and Esc. Tests build
 * items, vendor lines and vendor records with the fixture's builders, then call listed(), which
 * takes a lambda setting the format limits and returns the export rows. Under each item, a default
 * price row comes first, then rows from the item's vendor lines named from the vendor file. The
 * placing previewer kept by ListingTest supplies the positions and preview calls that the tests
 * read afterwards.
 */
#include "reports/purchaselist/print_in_purchase_list.h"

#include "tests/reports/listing_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The report name the formats are saved under.
constexpr const char* purchaseList = "IN Purchase List";
// The text an item without purchase information gets, appended to its own item row in the export.
constexpr const char* noPurchase = "\t******************** No Purchase Information Available ********************";

// Defaults are priority 1, price 1, a blank catalog, unit EA and minimum 0, so each test names
// only what it checks.
struct VendorLine {
    const char* item;
    std::uint32_t vendor;
    int priority = 1;
    const char* price = "1";
    const char* catalog = "";
    const char* unit = "EA";
    const char* minimum = "0";
};

class PrintINPurchaseListTest : public ListingTest {
protected:
    PrintINPurchaseListTest() : ListingTest(purchaseList, PrintINPurchaseList, 5) {
        EXPECT_EQ(openFiles({&INVendor, &APVendor}), 0);
    }

    static void addVendor(std::uint32_t id, const char* name) {
        APVendor.clear();
        APV.VendorID = id;
        APV.VendorName = name;
        EXPECT_EQ(APVendor.add(), 0);
    }

    // The vendor need not be on file, and vendor 0 is accepted.
    static void addLine(const VendorLine& line) {
        INVendor.clear();
        INV.ItemID = line.item;
        INV.VendorID = line.vendor;
        INV.Priority = static_cast<std::uint8_t>(line.priority);
        INV.Price = Decimal::fromText(line.price);
        INV.Catalog = line.catalog;
        INV.PurchaseUnit = line.unit;
        INV.MinimumOrder = Decimal::fromText(line.minimum);
        EXPECT_EQ(INVendor.add(), 0);
    }

    // The item must already exist. The default purchase price is kept on the item record, not as a
    // vendor line.
    static void setDefaultPrice(const char* item, const char* price) {
        INMaster.clear();
        INM.ItemID = item;
        ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
        INM.DefaultPurchasePrice = Decimal::fromText(price);
        ASSERT_EQ(INMaster.put(), 0);
    }
};

// The default price comes first, each vendor's first line follows in key order, a second line
// of a vendor already listed (the default price being vendor 0) is left out, and a vendor
// not on file is said to be so, not named after the vendor listed before it.
TEST_F(PrintINPurchaseListTest, AnItemWithItsDefaultPriceAndItsVendorLines) {
    addItem({.id = "PIPE", .description = "Copper pipe", .unit = "LENGTHS"});
    setDefaultPrice("PIPE", "7.125");
    addVendor(10, "Tenth Supply");
    addVendor(9, "Ninth Supply");
    addLine({.item = "PIPE",
             .vendor = 10,
             .priority = 2,
             .price = "12.3456789",
             .catalog = "CP-10",
             .unit = "BUNDLES",
             .minimum = "5.125"});
    addLine({.item = "PIPE", .vendor = 9, .priority = 1, .price = "11", .catalog = "N9"});
    addLine({.item = "PIPE", .vendor = 10, .priority = 0, .price = "99", .catalog = "AGAIN"});
    addLine({.item = "PIPE", .vendor = 0, .priority = 0, .price = "98", .catalog = "NOBODY"});
    addLine({.item = "PIPE", .vendor = 77, .priority = 3, .price = "13", .catalog = "GONE"});
    addItem({.id = "VALVE", .description = "Ball valve"});
    addLine({.item = "VALVE", .vendor = 0, .priority = 4, .price = "3", .catalog = "NONE"});

    // Prices round to two places and show four (7.125 prints as 7.1300, 12.3456789 as 12.3500),
    // the minimum 5.125 shows 5.13, and units are cut to five characters (LENGTHS prints as
    // LENGT). VALVE gets no default price row, and its vendor 0 line prints with a blank name.
    EXPECT_THAT(listed({}),
                ElementsAre("PIPE\tCopper pipe", "\t\t0\t0\t*** Default Purchase Price ***\t\tLENGT\t7.1300\t0.00",
                            "\t\t2\t10\tTenth Supply\tCP-10\tBUNDL\t12.3500\t5.13",
                            "\t\t1\t9\tNinth Supply\tN9\tEA\t11.0000\t0.00",
                            "\t\t3\t77\tNo Vendor Record Found\tGONE\tEA\t13.0000\t0.00", "", "VALVE\tBall valve",
                            "\t\t4\t0\t\tNONE\tEA\t3.0000\t0.00", ""));

    const auto& at = placing.places;
    EXPECT_EQ(at.at("*** Default Purchase Price ***").y, at.at("PIPE").y) << "the first row beside its item";
    EXPECT_GT(at.at("*** Default Purchase Price ***").x, at.at("Copper pipe").x);
    EXPECT_GT(at.at("Tenth Supply").y, at.at("PIPE").y);
    EXPECT_EQ(at.at("Tenth Supply").x, at.at("*** Default Purchase Price ***").x) << "further rows line up under it";
    EXPECT_GT(at.at("No Vendor Record Found").y, at.at("Ninth Supply").y);
    EXPECT_GT(at.at("VALVE").y, at.at("No Vendor Record Found").y);
    EXPECT_EQ(at.at("12.3500").y, at.at("Tenth Supply").y);
    // The text file name travels with the last preview call.
    EXPECT_EQ(placing.calls().back().arguments.textFileName, "~KRVIN.TXT");
}

TEST_F(PrintINPurchaseListTest, TheTwoSortOrdersAndTheOrderAsRead) {
    addItem({.id = "PIPE"});
    setDefaultPrice("PIPE", "1");
    addVendor(9, "Nine");
    addVendor(10, "Ten");
    addVendor(30, "Thirty");
    addLine({.item = "PIPE", .vendor = 30, .priority = 1});
    addLine({.item = "PIPE", .vendor = 10, .priority = 5});
    addLine({.item = "PIPE", .vendor = 9, .priority = 1});
    struct Case {
        const char* sort;
        std::vector<std::string> vendors;
        std::vector<std::string> sortLine;
    };
    // A blank sort keeps the order added. Priority puts vendors 30 and 9, both at priority 1, in
    // the order added, then 10 at priority 5. The vendor sort orders by id. The default row,
    // vendor 0, leads every time.
    const std::vector<Case> cases{
        {"", {"0", "30", "10", "9"}, {}},
        {"P", {"0", "30", "9", "10"}, {"Sort Detail by Priority"}},
        {"V", {"0", "9", "10", "30"}, {"Sort Detail by Vendor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sort '") + c.sort + "'");
        std::vector<std::string> vendors;
        for (const std::string& row : listed([&] { POL.SortDetail = c.sort; }))
            if (row.starts_with("\t\t")) {
                // Detail rows start with two tabs and then the priority, so the id runs from the
                // tab after index 2 to the next tab: "\t\t1\t30\t…" gives "30".
                const auto id = row.find('\t', 2) + 1;
                vendors.push_back(row.substr(id, row.find('\t', id) - id));
            }
        EXPECT_EQ(vendors, c.vendors);
        std::vector<std::string> lines{"Inventory > Reports > Purchase Information Listing", "Report Title: Listed"};
        lines.insert(lines.end(), c.sortLine.begin(), c.sortLine.end());
        lines.push_back("Inactive Items Excluded");
        EXPECT_THAT(parameterLines(), ElementsAreArray(lines));
    }
}

// An item without purchase information is said to have none, or left out without a trace when
// the format skips such items; when that leaves nothing, there is nothing to print.
TEST_F(PrintINPurchaseListTest, TheSkipOptionLeavesOutItemsWithoutPurchaseInformation) {
    addItem({.id = "BARE", .description = "Nothing known"});
    addItem({.id = "PIPE"});
    addLine({.item = "PIPE", .vendor = 9});
    EXPECT_THAT(listed({}), ElementsAre(std::string("BARE\tNothing known") + noPurchase, "", "PIPE\tPIPE",
                                        "\t\t1\t9\tNo Vendor Record Found\t\tEA\t1.0000\t0.00", ""));
    EXPECT_TRUE(
        placing.places.count("* * * * * * * * * * * * * * * * * * * * No Purchase Information Available* * * "
                             "* * * * * * * * * * * * * * * * *"));

    // PartiallyReconciled is the skip option here: BARE vanishes, leaving no row behind it.
    EXPECT_THAT(listed([] { POL.PartiallyReconciled = 1; }),
                ElementsAre("PIPE\tPIPE", "\t\t1\t9\tNo Vendor Record Found\t\tEA\t1.0000\t0.00", ""));
    EXPECT_THAT(parameterLines(),
                ElementsAre("Inventory > Reports > Purchase Information Listing", "Report Title: Listed",
                            "Skip Items with no Purchase Information", "Inactive Items Excluded"));

    // The preview calls made so far, used to show that the next print adds none.
    const int pages = static_cast<int>(placing.calls().size());
    // The answer is queued before the print that raises this message.
    user.answerMessage("Your Limits have excluded both records!", 1);
    print(addFormat(purchaseList, "Bare only",
                    [] {
                        POL.PartiallyReconciled = 1;
                        POL.SelectedPONumbers = 1;
                        POL.POFrom = "BARE";
                        POL.POTo = "BARE";
                    }),
          PrintINPurchaseList);
    user.expectDone();
    EXPECT_EQ(static_cast<int>(placing.calls().size()), pages);
    EXPECT_EQ(user.messages().back().request.title, "Nothing to Print...");
}

// The category range is tested against each listed item's own category.
TEST_F(PrintINPurchaseListTest, TheRangesTheirOpenEndsAndInactiveItems) {
    // The per-item setup is a no-op, since a listed item needs nothing beyond its record.
    expectItemRanges("Inventory > Reports > Purchase Information Listing", [](const char*) {});
}

TEST_F(PrintINPurchaseListTest, LandscapeKeepsAPurchaseRowBesideItsItem) {
    addItem({.id = "PIPE", .description = "Copper pipe"});
    addVendor(9, "Ninth Supply");
    addVendor(10, "Tenth Supply");
    addLine({.item = "PIPE", .vendor = 9, .minimum = "123"});
    addLine({.item = "PIPE", .vendor = 10});
    listed([] { POL.Orientation = "L"; });
    ASSERT_FALSE(placing.pageWidths.empty());
    // A landscape page is 11 inches wide.
    EXPECT_DOUBLE_EQ(placing.pageWidths[0], 11.0);
    const auto& at = placing.places;
    EXPECT_EQ(at.at("Ninth Supply").y, at.at("PIPE").y);
    EXPECT_EQ(at.at("123.00").y, at.at("PIPE").y) << "the whole row stands beside its item";
    EXPECT_EQ(at.at("Tenth Supply").x, at.at("Ninth Supply").x);
    EXPECT_GT(at.at("Tenth Supply").y, at.at("Ninth Supply").y);
}

// A price too large for its column shows the column's overflow, never a cut number.
TEST_F(PrintINPurchaseListTest, APriceTooWideForItsColumnShowsTheOverflow) {
    addItem({.id = "YACHT"});
    addLine({.item = "YACHT", .vendor = 0, .price = "123456789.5"});
    // 123456789.5 with four decimals is too wide for the column, which fills with eleven "#".
    EXPECT_THAT(listed({}), ElementsAre("YACHT\tYACHT", "\t\t1\t0\t\t\tEA\t###########\t0.00", ""));
    EXPECT_EQ(placing.places.count("123456789.5000"), 0u);
    EXPECT_EQ(placing.places.count("###########"), 1u);
}

// The items are read and printed inside one step of the run; the progress window still
// answers Esc there, and the pages made so far can be previewed.
TEST_F(PrintINPurchaseListTest, EscWhileTheItemsAreListedOffersThePagesMadeSoFar) {
    // These make 400 items, IT1000 to IT1399, all sharing the "IT1" prefix the helper is given.
    for (int n = 0; n < 400; ++n) addItem({.id = ("IT" + std::to_string(1000 + n)).c_str()});
    expectEscOffersThePagesMadeSoFar("PrintINPurchaseList", "IT1", 400);
}

}  // namespace
}  // namespace krv::test
