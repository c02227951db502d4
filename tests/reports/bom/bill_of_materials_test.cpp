#include <gmock/gmock.h>

#include "reports/bom/browse_bom_limits.h"
#include "tests/reports/bom/bom_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Two bundles sharing a bolt: KIT1 bought whole from vendor 7 (its bolt cheapest from vendor
// 9, its nuts at their default price, KIT2 nested in it); KIT2 without a price of its own,
// its wire on a vendor line that names no vendor.
class BillOfMaterialsTest : public BomTest {
protected:
    BillOfMaterialsTest() {
        addVendor(7, "Seven Supply");
        addVendor(9, "Nine Bolts");
        addBomItem({.id = "BOLT", .defaultPrice = "3"});
        addBomItem({.id = "KIT1", .kind = "B", .category = "KITS"});
        addBomItem({.id = "KIT2", .kind = "B"});
        addBomItem({.id = "NUT", .defaultPrice = "0.10"});
        addBomItem({.id = "WIRE", .defaultPrice = "2"});
        addVendorLine("KIT1", 7, 1, "100");
        addVendorLine("BOLT", 7, 2, "1.5");
        addVendorLine("BOLT", 9, 1, "1.25");
        addVendorLine("WIRE", 0, 0, "9");
        addMember("KIT1", "BOLT", 4);
        addMember("KIT1", "NUT", 2);
        addMember("KIT1", "KIT2", 1);
        addMember("KIT2", "BOLT", 1);
        addMember("KIT2", "WIRE", 3);
    }
};

TEST_F(BillOfMaterialsTest, ByBundlePricesEachBundleAndItsComponentsWithSubtotalsAndAGrandTotal) {
    EXPECT_THAT(printed(addBomFormat("Kits", [] {})),
                ElementsAre("(KIT1) KIT1 desc",
                            "\tPrice from Highest Priority Vendor\tKIT1\t(7) Seven Supply\t\tEA\t1.00\t100.0000\t100.00",
                            "\tBOLT desc\tBOLT\t(9) Nine Bolts\t\tEA\t4.00\t1.2500\t5.00",
                            "\tNUT desc\tNUT\tNone Selected\t\tEA\t2.00\t0.1000\t0.20",
                            "\tKIT2 desc\tKIT2\t(This is a Bundle Item)\t\t\t0.00\t0.0000\t0.00",
                            "\t\t(KIT1) KIT1 desc Total:\t\t\t\t7.00\t\t105.20",
                            "(KIT2) KIT2 desc",
                            "\tBOLT desc\tBOLT\t(9) Nine Bolts\t\tEA\t1.00\t1.2500\t1.25",
                            "\tWIRE desc\tWIRE\tNone Selected\t\tEA\t3.00\t2.0000\t6.00",
                            "\t\t(KIT2) KIT2 desc Total:\t\t\t\t4.00\t\t7.25",
                            "\t\t\t\tGrand Total:\t\t\t\t112.45"));
    const std::vector<std::string> all = exportRows();
    EXPECT_EQ(all[3], "Bundle\tDescription\tItemID\tSupplier\tSupplier Part #\tUnit\tQuantity\tPrice Per Unit\tExtended "
                      "Price");
    EXPECT_THAT(pageText(), HasSubstr("Component Bill of Materials"));
}

// A default purchase price too wide for its field is still the bundle's own price: its line
// and the totals it reaches print the overflow mark, never a smaller sum as if it were whole.
TEST_F(BillOfMaterialsTest, AnOverflowedDefaultPriceIsPrintedWithTheOverflowMark) {
    runSql(folder, "UPDATE INMaster SET DefaultPurchasePrice = '12345678901234567890' WHERE ItemID = 'KIT2'");
    const std::string price(15, '#'), amount(21, '#');
    EXPECT_THAT(printed(addBomFormat("Kits", [] {})),
                ::testing::IsSupersetOf(
                    {"\tDefault Purchase Price\tKIT2\tNone Selected\t\tEA\t1.00\t" + price + "\t" + amount,
                     "\t\t(KIT2) KIT2 desc Total:\t\t\t\t5.00\t\t" + amount, "\t\t\t\tGrand Total:\t\t\t\t" + amount}));
}

// The format narrows the bundles listed (user-defined fields, item selection) and the
// categories whose component detail is left out; what is left out still counts.
TEST_F(BillOfMaterialsTest, LimitsNarrowTheBundlesAndExcludedCategoriesHideTheirComponents) {
    INM.ItemID = "KIT2";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.UD11 = "red";
    ASSERT_EQ(INMaster.put(), 0);

    const std::uint32_t excluded = addBomFormat("No kit detail", [] {});
    addListRow(excluded, "Categories", "KITS");
    const std::vector<std::string> rows = printed(excluded);
    EXPECT_THAT(rows, Not(::testing::Contains(HasSubstr("NUT desc"))));
    EXPECT_THAT(rows, ::testing::Contains("\t\t(KIT1) KIT1 desc Total:\t\t\t\t7.00\t\t105.20"));

    const std::uint32_t red = addBomFormat("Red ones", [] {});
    addListRow(red, "INMasterUD", "RED", 11);
    const std::vector<std::string> redRows = printed(red);
    EXPECT_EQ(redRows.front(), "(KIT2) KIT2 desc");
    EXPECT_EQ(redRows.size(), 4u) << "one bundle: no grand total";

    const std::uint32_t twelve = addBomFormat("Field twelve", [] {});
    addListRow(twelve, "INMasterUD", "RED", 12);
    EXPECT_TRUE(printed(twelve, "Your Limits have excluded all 5 records!").empty());

    // A range whose To is blank reaches the last item.
    EXPECT_EQ(printed(addBomFormat("From KIT2", [] {
                  POL.SelectedPONumbers = 1;
                  POL.POFrom = "KIT2";
              })).front(),
              "(KIT2) KIT2 desc");
}

// The limits the parameter lines state are applied: "Inactive Items Excluded" leaves an
// inactive bundle out, "Selected Category: KITS" the bundles of other categories.
TEST_F(BillOfMaterialsTest, TheInactiveAndCategoryLimitsItStatesAreApplied) {
    INM.ItemID = "KIT2";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Active = 0;
    INM.Category = "WIRE";
    ASSERT_EQ(INMaster.put(), 0);
    auto bundles = [](const std::vector<std::string>& rows) {
        std::vector<std::string> headers;
        for (const std::string& row : rows)
            if (row.starts_with("(")) headers.push_back(row);
        return headers;
    };
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> bundles;
    };
    const std::vector<Case> cases{
        {"inactive items excluded", [] { POL.Unreconciled = 0; }, {"(KIT1) KIT1 desc"}},
        {"inactive items included", [] { POL.Unreconciled = 1; }, {"(KIT1) KIT1 desc", "(KIT2) KIT2 desc"}},
        {"one category",
         [] {
             POL.Unreconciled = 1;
             POL.SelectedCat = 1;
             POL.CatFrom = "WIRE";
             POL.CatTo = "WIRE";
         },
         {"(KIT2) KIT2 desc"}},
        {"categories not selected hold every bundle",
         [] {
             POL.Unreconciled = 1;
             POL.CatFrom = "WIRE";
             POL.CatTo = "WIRE";
         },
         {"(KIT1) KIT1 desc", "(KIT2) KIT2 desc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bundles(printed(addBomFormat(c.name, c.fill))), c.bundles);
    }
    const std::uint32_t scope = addBomFormat("Scope", [] {
        POL.Sequence = "2";
        POL.Unreconciled = 0;
    });
    EXPECT_THAT(bundles(printed(scope)),
                ElementsAre("(BOLT) BOLT desc", "(KIT1) KIT1 desc", "(NUT) NUT desc", "(WIRE) WIRE desc"))
        << "the item scope applies them too";
}

TEST_F(BillOfMaterialsTest, ByComponentAndByVendorListTheLinesOnceEachWithoutExportRows) {
    EXPECT_TRUE(printed(addBomFormat("By component", [] { POL.SortDetail = "C"; })).empty());
    std::string text = pageText();
    for (const char* shown : {"Item: (BOLT) BOLT desc", "Component of KIT1 KIT1 desc", "Component of KIT2 KIT2 desc",
                              "(BOLT) BOLT desc Total:", "Item: (WIRE) WIRE desc", "Grand Total:"})
        EXPECT_THAT(text, HasSubstr(shown));
    EXPECT_THAT(text, Not(HasSubstr("(This is a Bundle Item)")));

    EXPECT_TRUE(printed(addBomFormat("By vendor", [] { POL.SortDetail = "I"; })).empty());
    text = pageText();
    for (const char* shown : {"Items supplied by Vendor (7) Seven Supply", "Items supplied by Vendor (9) Nine Bolts",
                              "Component of 2 Separate", "Vendor (9) Nine Bolts Total:",
                              "Items with No Vendor Purchase Information", "Component of KIT2 Bundle"})
        EXPECT_THAT(text, HasSubstr(shown));
    // The bolt of both bundles once, with the quantities and amounts of both.
    EXPECT_THAT(text, HasSubstr("5.00 1.2500 6.25"));
    EXPECT_LT(text.find("Vendor (7)"), text.find("Vendor (9)"));
}

TEST_F(BillOfMaterialsTest, AssembliesAreReportedWhenTheFormatAsks) {
    INM.ItemID = "KIT2";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.AssemblyType = "A";
    ASSERT_EQ(INMaster.put(), 0);
    const std::vector<std::string> rows = printed(addBomFormat("Assemblies", [] { POL.SelectedRef = 1; }));
    EXPECT_EQ(rows.front(), "(KIT2) KIT2 desc");
    EXPECT_EQ(exportRows()[3].substr(0, 9), "Assembly\t");
    EXPECT_THAT(pageText(), HasSubstr("Reporting on \"Assembly\" Items"));
}

// A title is only a title: one that reads like the item form's prints the format as it says.
TEST_F(BillOfMaterialsTest, ATitleFromItemEntryPrintsLikeAnyOtherTitle) {
    {
        auto bundles = lockBundleQueues();
        bundles->SQ.free();
        bundles->DQ.free();
    }
    const std::vector<std::string> rows = printed(addBomFormat("Bill of Materials from Item Entry 2", [] {
        POL.Sequence = "2";
        POL.SelectedPONumbers = 1;
        POL.POFrom = "KIT2";
        POL.POTo = "KIT2";
        POL.FullyReconciled = 1;
    }));
    EXPECT_THAT(rows, ElementsAre("(KIT2) KIT2 desc", "\tBOLT desc\tBOLT\t(9) Nine Bolts\t\tEA\t1.00\t1.2500\t1.25",
                                  "\tWIRE desc\tWIRE\t\t\tEA\t3.00\t2.0000\t6.00", "\t\t\t\t\t\t\t\t7.25"));
    EXPECT_THAT(pageText(), HasSubstr("Inventory > Reports > Bill of Materials"));
}

TEST_F(BillOfMaterialsTest, TheTitleTypedInTheDialogHeadsThePagesAndTheExport) {
    GLO.RXQUEUE.free();
    user.in("GetUserReportTitle").type("?ReportTitle", "Kits for the tower").click("?OK");
    print(addBomFormat("Kits", [] {}), PrintBillOfMaterials);
    user.expectDone();
    EXPECT_EQ(exportRows()[1], "Kits for the tower");
    EXPECT_THAT(pageText(), HasSubstr("Kits for the tower"));
}

// A long list of items: the page footer shows the first ten parameter lines.
TEST_F(BillOfMaterialsTest, TheFooterShowsTheFirstTenParameterLines) {
    const std::uint32_t listed = addBomFormat("Long list", [] { POL.SelectedPONumbers = 2; });
    for (const char* id : {"BOLT", "KIT1", "KIT2", "NUT", "WIRE", "X06", "X07", "X08", "X09", "X10", "X11", "X12"})
        addListRow(listed, "ItemID", id);
    printed(listed);
    const std::string text = pageText();
    EXPECT_THAT(text, HasSubstr("(WIRE) WIRE desc")) << "the tenth line";
    EXPECT_THAT(text, Not(HasSubstr("(X06)"))) << "the eleventh line";
}

// A format numbered 0 prints as it is numbered: its lists are filed under its number, and a
// new number would leave them behind.
TEST_F(BillOfMaterialsTest, AFormatNumberedZeroPrintsUnderItsOwnNumberWithItsLists) {
    const std::uint32_t listed = addBomFormat("Listed", [] { POL.SelectedPONumbers = 2; });
    runSql(folder, "UPDATE POLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(listed));
    addListRow(0, "ItemID", "KIT2");
    GLO.RXQUEUE.free();
    user.in("BrowseBOMLimits").clickRow("?BROWSE:1", 1).click("?PRINT");
    user.in("GetUserReportTitle").click("?OK");
    user.in("BrowseBOMLimits").close();
    BrowseBOMLimits();
    user.expectDone();
    reopenFiles();
    reopenBomFiles();
    EXPECT_EQ(GLO.REPORTFILTER.clipped(), "0");
    EXPECT_TRUE(readFormat(0)) << "the format keeps its number";
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_THAT(pageText(), HasSubstr("KIT2 desc Total:")) << "its listed bundle";
    EXPECT_THAT(pageText(), Not(HasSubstr("KIT1 desc Total:")));
}

TEST_F(BillOfMaterialsTest, AFormatWithoutReportTypePrintsNothing) {
    user.answerMessage("Your Limits have excluded all 5 records!", 1);
    print(addBomFormat("Blank", [] { POL.Sequence = ""; }), PrintBillOfMaterials);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
}

}  // namespace
}  // namespace krv::test
