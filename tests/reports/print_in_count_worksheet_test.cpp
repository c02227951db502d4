/*
 * Checks the physical count worksheet by printing one fixed catalogue of items and stock places
 * under different stored formats, then reading back the export rows, the previewed pages and the
 * parameter lines. Each run passes printStock the format id from addFormat, whose lambda fills the
 * POL record before it is stored. placesListed turns the export into item/location/area strings so
 * that order and grouping can be compared. Limits on user-defined fields are LimList rows keyed by
 * that format id, so they are added after the format and before printing.
 */
#include "reports/stock/print_in_count_worksheet.h"

#include "tests/reports/stock_reports_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

constexpr const char* count = "IN Count";

class PrintINCountWorksheetTest : public StockReportsTest {
protected:
    PrintINCountWorksheetTest() {
        // The same two user-defined values appear in different letter cases on BOLT, CABLE and
        // DRILL, and CABLE's second value is "no", so the limit test can tell a case-blind match
        // from a mismatch. CABLE is inactive, DRILL has no stock line and GLUE's only line holds
        // zero, so each switch below changes which items appear.
        addItem({.id = "BOLT", .onOrder = "3", .category = "HARDWARE", .description = "Hex bolt"});
        changeItem("BOLT", [] { INM.UD3 = "Red"; INM.UD11 = "Yes"; });
        addStock("BOLT", "MAIN", "A1", "2");
        addStock("BOLT", "MAIN", "A2", "5");
        addStock("BOLT", "TRUCK", "T1", "1");
        addItem({.id = "CABLE", .category = "ELECTRIC", .active = false, .description = "Armoured cable"});
        changeItem("CABLE", [] { INM.UD3 = "red"; INM.UD11 = "no"; });
        addStock("CABLE", "MAIN", "A1", "4");
        addItem({.id = "DRILL", .category = "TOOLS", .description = "Cordless drill"});
        changeItem("DRILL", [] { INM.UD3 = "RED"; INM.UD11 = "YES"; });
        addItem({.id = "GLUE", .category = "HARDWARE", .description = "Adhesive"});
        addStock("GLUE", "TRUCK", "T1", "0");
    }

    // Each exported line as item/location/area, a group's blank line as "".
    static std::vector<std::string> placesListed() {
        std::vector<std::string> places;
        for (const std::string& row : exportedLines()) {
            std::string place;
            std::size_t start = 0;
            // An empty row never enters the loop and stays "", which is how a group's blank line
            // shows; otherwise at most the first three tab-separated fields are kept, so
            // "BOLT\tMAIN\tA2\tHex bolt..." becomes "BOLT/MAIN/A2".
            for (int field = 0; field < 3 && !row.empty(); ++field) {
                const std::size_t end = row.find('\t', start);
                place += (field ? "/" : "") + row.substr(start, end - start);
                start = end + 1;
            }
            places.push_back(place);
        }
        return places;
    }

    // LimitID ties the limit to one stored format, NumericValue names the user-defined field and
    // StringValue is the value an item must hold in it.
    static void addUserFieldLimit(std::uint32_t format, int field, const char* value) {
        LimList.clear();
        LL.LimitFile = "POLimits";
        LL.LimitID = format;
        LL.LimitType = "INMasterUD";
        LL.NumericValue = field;
        LL.StringValue = value;
        EXPECT_EQ(LimList.add(), 0);
    }
};

// Each order sorts and groups on its first field; a blank line starts every group.
TEST_F(PrintINCountWorksheetTest, EachSortOrderGroupsItsFirstPage) {
    struct Case {
        const char* order;
        const char* line;
        std::vector<std::string> places;
    };
    // The default format lists only BOLT and GLUE, because CABLE is inactive and DRILL has no
    // stock, so every case orders the same lines. By description, GLUE's "Adhesive" comes before
    // "Hex bolt"; by category both items are HARDWARE and form one group.
    const std::vector<Case> cases{
        {"I", "Sorted by Item", {"", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "BOLT/TRUCK/T1", "", "GLUE/TRUCK/T1"}},
        {"D", "Sorted by Description", {"", "GLUE/TRUCK/T1", "", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "BOLT/TRUCK/T1"}},
        {"L", "Sorted by Location", {"", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "", "BOLT/TRUCK/T1", "GLUE/TRUCK/T1"}},
        {"C", "Sorted by Category", {"", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "BOLT/TRUCK/T1", "GLUE/TRUCK/T1"}},
        // A blank or unknown letter sorts as by category, and says no order.
        {"", "", {"", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "BOLT/TRUCK/T1", "GLUE/TRUCK/T1"}},
        {"X", "", {"", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "BOLT/TRUCK/T1", "GLUE/TRUCK/T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        printStock(addFormat(count, "Count", [&] { POL.SortDetail = c.order; }), PrintINCountWorksheet);
        EXPECT_THAT(placesListed(), ElementsAreArray(c.places));
        const auto pages = previewedPages();
        ASSERT_EQ(pages.size(), 1u);
        const std::string page = ::testing::PrintToString(pages[0]);
        for (const char* shown : {"Physical Count Worksheet", "Item ID Location Area Description"})
            EXPECT_THAT(page, HasSubstr(shown));
        // An empty expected line means the page must carry no "Sorted by" text at all.
        if (*c.line)
            EXPECT_THAT(page, HasSubstr(c.line));
        else
            EXPECT_THAT(page, Not(HasSubstr("Sorted by")));
    }
}

// The page header gives the company's name its first thirty characters; the export keeps it whole.
TEST_F(PrintINCountWorksheetTest, TheHeaderCutsTheCompanyNameToThirtyCharacters) {
    // The name has 38 characters, and its first thirty end with the space after "Heating", so
    // "Services" is left off the page.
    GLO.COMPANYNAME = "Northern Plumbing and Heating Services";
    previewer.press(preview::PreviewButton::Export);
    printStock(addFormat(count, "Count"), PrintINCountWorksheet);
    const auto pages = previewedPages();
    ASSERT_FALSE(pages.empty());
    const std::string page = ::testing::PrintToString(pages[0]);
    EXPECT_THAT(page, HasSubstr("Northern Plumbing and Heating"));
    EXPECT_THAT(page, Not(HasSubstr("Services")));
    EXPECT_EQ(exportRows().at(0), "Northern Plumbing and Heating Services");
}

TEST_F(PrintINCountWorksheetTest, ItemsWithoutStockGetALineAtTheirDefaultPlaceOrUnderscores) {
    // With both switches set, the inactive CABLE and the stockless DRILL join BOLT and GLUE.
    // Sorting by category makes three groups (ELECTRIC, HARDWARE, TOOLS), and DRILL, with no
    // place, gets underscores for its location and area.
    printStock(addFormat(count, "All",
                         [] {
                             POL.SortDetail = "C";
                             POL.Unreconciled = 1;
                             POL.FullyReconciled = 1;
                         }),
               PrintINCountWorksheet);
    EXPECT_THAT(placesListed(), ElementsAre("", "CABLE/MAIN/A1", "", "BOLT/MAIN/A1", "BOLT/MAIN/A2", "BOLT/TRUCK/T1",
                                            "GLUE/TRUCK/T1", "", "DRILL/__________/__________"));
}

// One stored byte says both whether inactive items are listed and whether the on-hand column
// is shown; the worksheet reads it for both.
TEST_F(PrintINCountWorksheetTest, TheOneSwitchShowsOnHandAndListsInactiveItemsTogether) {
    previewer.press(preview::PreviewButton::Export);
    // No switch is set, so the quantity headings are dropped and CABLE is not listed, yet the
    // export line still carries both quantity columns as zero.
    printStock(addFormat(count, "Blind count"), PrintINCountWorksheet);
    EXPECT_THAT(exportRows(), IsSupersetOf({"\t\t\t\t\t\tUnit of\tPhysical",
                                            "Item ID\tLocation\tArea\tDescription\t\t\tMeasure\tCount\tComments"}));
    EXPECT_THAT(exportedLines(),
                testing::Contains("BOLT\tMAIN\tA2\tHex bolt\t0.0000\t0.0000\tEA\t________\t____________________"));
    EXPECT_THAT(placesListed(), testing::Not(testing::Contains("CABLE/MAIN/A1")));
    EXPECT_THAT(parameterRows(), IsSupersetOf({"Omit Quantity On Hand", "Omit Quantity On Order", "Inactive Items Excluded"}));
    EXPECT_THAT(previewedText(), HasSubstr("\"Item ID Location Area Description Measure Count Comments\""))
        << "no quantity headings";

    previewer.press(preview::PreviewButton::Export);
    // With the two switches set, both quantity headings appear, A2's line shows its stock of 5 and
    // BOLT's 3 on order, and CABLE is listed.
    printStock(addFormat(count, "Open count", [] { POL.Unreconciled = 1; POL.PartiallyReconciled = 1; }),
               PrintINCountWorksheet);
    EXPECT_THAT(exportRows(), IsSupersetOf({"\t\t\t\tQuantity\tQuantity\tUnit of\tPhysical",
                                            "Item ID\tLocation\tArea\tDescription\tOn Hand\tOn Order\tMeasure\tCount\tComments"}));
    EXPECT_THAT(exportedLines(),
                testing::Contains("BOLT\tMAIN\tA2\tHex bolt\t5.0000\t3.0000\tEA\t________\t____________________"));
    EXPECT_THAT(placesListed(), testing::Contains("CABLE/MAIN/A1"));
    EXPECT_THAT(parameterRows(), IsSupersetOf({"Show Quantity On Hand", "Show Quantity On Order"}));
    EXPECT_THAT(previewedText(), HasSubstr("Quantity Quantity Unit of Physical"));
}

TEST_F(PrintINCountWorksheetTest, UserDefinedLimitsFromTheFormatsListLimitBothPasses) {
    // The parameter lines take the names stored here for INMaster's fields 3 and 11.
    UserDef.clear();
    USD.File = "INMaster";
    USD.U3 = "Colour";
    USD.U11 = "Checked";
    ASSERT_EQ(UserDef.add(), 0);
    // Both switches bring the inactive CABLE and the stockless DRILL into scope, so only the
    // limits can leave them out.
    const std::uint32_t format = addFormat(count, "Red ones", [] {
        POL.Unreconciled = 1;
        POL.FullyReconciled = 1;
    });
    addUserFieldLimit(format, 3, "RED");
    addUserFieldLimit(format, 11, "yes");
    addUserFieldLimit(format, 20, "ignored");
    addUserFieldLimit(format + 1, 3, "BLUE");   // another format's
    previewer.press(preview::PreviewButton::Export);
    printStock(format, PrintINCountWorksheet);
    // BOLT appears once for each of its three stock lines; CABLE fails on "no", and GLUE holds
    // neither value.
    EXPECT_THAT(exportedItems(), ElementsAre("BOLT", "BOLT", "BOLT", "DRILL"))
        << "letter case aside, only items holding both values; a number outside 1 to 15 limits nothing";
    EXPECT_THAT(parameterRows(), IsSupersetOf({"Item User Defined: Colour = RED", "Item User Defined: Checked = yes",
                                               "Item User Defined:"}));
}

TEST_F(PrintINCountWorksheetTest, RangesAndTheirSingleValueLines) {
    previewer.press(preview::PreviewButton::Export);
    // The location range has equal bounds and the item range a blank To. Only TRUCK lines of items
    // from B upward are listed, grouped by item, and the parameter lines show one location and an
    // open item range.
    printStock(addFormat(count, "Truck",
                         [] {
                             POL.SelectedCostCodes = 1;
                             POL.CostCodeFrom = "TRUCK";
                             POL.CostCodeTo = "TRUCK";
                             POL.SelectedPONumbers = 1;
                             POL.POFrom = "B";
                             POL.SortDetail = "I";
                         }),
               PrintINCountWorksheet);
    EXPECT_THAT(placesListed(), ElementsAre("", "BOLT/TRUCK/T1", "", "GLUE/TRUCK/T1"));
    EXPECT_THAT(parameterRows(), IsSupersetOf({"Selected Items: B TO", "Selected Location: TRUCK"}));
}

}  // namespace
}  // namespace krv::test
