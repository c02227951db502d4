/*
 * Exercises the item master listing report. The fixture seeds items, vendors, vendor price lines
 * and purchase lots, and each test prints a new "IN Master" format whose POL fields a fill
 * callback sets. listed() is the one path through a print: it arms the previewer to export,
 * answers an expected no-records message, prints, and splits the exported rows into body rows and
 * the parameter lines kept in parameterLines_. The last test checks the photograph height and
 * scaling helpers on their own, without printing.
 */
#include "reports/master/print_in_master_listing.h"

#include <filesystem>
#include <fstream>

#include "platform/classlib/levels.h"
#include "reports/master/photograph_height.h"
#include "suite/krvmisc.h"
#include "tests/reports/report_formats_fixture.h"
#include "tests/support/test_picture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Report key passed to addFormat for every format these tests print.
constexpr const char* master = "IN Master";

// BOLT, bought from vendors 9 and 7 at the same priority and from 12 behind them, with two
// lots; an inactive NUT; PIPE short of stock from vendor 12; WIRE with no vendor at all.
class PrintINMasterListingTest : public ReportFormatsTest {
protected:
    // The vendor, purchase and image files are opened before any record is added to them.
    PrintINMasterListingTest() {
        EXPECT_EQ(openFiles({&INVendor, &APVendor, &INPurch, &Images}), 0);
        addItem({.id = "BOLT", .onHand = "5", .onOrder = "2", .reorderLevel = "1.5", .category = "HARDWARE"});
        addItem({.id = "NUT", .active = false});
        addItem({.id = "PIPE", .onHand = "-2", .category = "PLUMBING"});
        addItem({.id = "WIRE"});
        // Each vendor record is cleared before it is filled, so no field carries over from the
        // previous vendor.
        for (auto [id, name] : {std::pair<std::uint32_t, const char*>{7, "Seven Supply"}, {9, "Nine Bolts"}, {12, "Twelve"}}) {
            APVendor.clear();
            APV.VendorID = id;
            APV.VendorName = name;
            EXPECT_EQ(APVendor.add(), 0);
        }
        // BOLT has vendors 9 and 7 both at priority 1 and vendor 12 at priority 3; the expected
        // supplier lines show 9 before 7.
        addVendorLine("BOLT", 9, 1, "1.25", "B-9");
        addVendorLine("BOLT", 7, 1, "1.5", "B-7");
        addVendorLine("BOLT", 12, 3, "1.75", "B-12");
        // PIPE's only vendor line has an empty catalog, so its Part # cell prints empty.
        addVendorLine("PIPE", 12, 2, "30", "");
        // Two lots, 4 at 5.0 and 10 at 6.0, give BOLT's Average Cost of (20 + 60) / 14 = 5.7143 in
        // the detail listing.
        addLot("BOLT", "4", "0", 5.0);
        addLot("BOLT", "10", "0", 6.0);
    }

    // Every line gets purchase unit BOX, which the Unit cell of each supplier line shows.
    static void addVendorLine(const char* item, std::uint32_t vendor, int priority, const char* price,
                              const char* catalog) {
        INVendor.clear();
        INV.ItemID = item;
        INV.VendorID = vendor;
        INV.Priority = static_cast<unsigned>(priority);
        INV.Price = Decimal::fromText(price);
        INV.Catalog = catalog;
        INV.PurchaseUnit = "BOX";
        EXPECT_EQ(INVendor.add(), 0);
    }

    // The unit cost is a double, while the quantities are parsed from text as Decimal.
    static void addLot(const char* item, const char* quantity, const char* used, double cost) {
        INPurch.clear();
        INPU.ItemID = item;
        INPU.Quantity = Decimal::fromText(quantity);
        INPU.QuantityUsed = Decimal::fromText(used);
        INPU.UnitCost = cost;
        EXPECT_EQ(INPurch.add(), 0);
    }

    // Keeps the picture file `path` as `item`'s photograph.
    static void keepPhoto(const char* item, const std::filesystem::path& path) {
        Images.clear();
        IMG.Type = "Item";
        IMG.StringID = item;
        IMG.Description = "Item Photograph";
        IMG.FileName = path.string();
        // ASSERT_EQ returns from this void helper on failure, so the image is not stored for a
        // record that failed to add.
        ASSERT_EQ(Images.add(), 0);
        STOREIMAGEFILE();
    }

    // The rows exported after the heading rows, up to the parameter lines.
    std::vector<std::string> listed(const std::function<void()>& fill, const char* nothing = nullptr) {
        // Cleared before every print, since a test prints several formats in turn.
        GLO.RXQUEUE.free();
        // Queued before the print so the preview answers by exporting.
        previewer.press(preview::PreviewButton::Export);
        // Given only when every record is expected to be excluded; the message is answered with
        // button 1.
        if (nothing) user.answerMessage(nothing, 1);
        print(addFormat(master, "Items", fill), PrintINMasterListing);
        // The fixture's files are checked open again after every print, since tests go on to add
        // records and print again.
        EXPECT_EQ(openFiles({&INVendor, &APVendor, &INPurch, &Images}), 0);
        user.expectDone();
        std::vector<std::string> rows = exportRows();
        const auto parameters = std::find(rows.begin(), rows.end(), "Report Parameters:");
        // With no "Report Parameters:" row, the range runs from end to end and parameterLines_ is
        // emptied.
        parameterLines_.assign(parameters == rows.end() ? parameters : parameters + 1, rows.end());
        // The row just before the marker is dropped along with everything from the marker on.
        if (parameters != rows.end()) rows.erase(parameters - 1, rows.end());
        // The first three rows are report headings. The column heading rows that follow them stay,
        // and four or fewer rows give an empty list.
        return rows.size() > 3 ? std::vector<std::string>(rows.begin() + 3, rows.end()) : std::vector<std::string>{};
    }


    // Holds the parameter lines of the most recent listed call only.
    std::vector<std::string> parameterLines_;
};

TEST_F(PrintINMasterListingTest, EachFormatListsItsColumnsOnItsFirstPage) {
    struct Case {
        const char* name;
        int format;
        std::vector<std::string> rows;
        bool runStamp;
    };
    // The format number goes into POL.SelectedEquipment; only the detail listing, format 0, is
    // expected to carry the run stamp.
    const std::vector<Case> cases{
        {"Detail Listing", 0,
         {"\t\tUnit of\t\tQuantity\tQuantity\tMinimum",
          "Item ID\tDescription\tMeasure\tGL Account\tOn Hand\tOn Order\tReorder Point\tLatest Cost\tAverage Cost",
          "BOLT\tBOLT\tEA\t\t5.0000\t2.0000\t1.50\t0.0000\t5.7143",
          "PIPE\tPIPE\tEA\t\t-2.0000\t0.0000\t0.00\t0.0000\t0.0000",
          "WIRE\tWIRE\tEA\t\t0.0000\t0.0000\t0.00\t0.0000\t0.0000"},
         true},
        {"ID & Description", 1,
         {"\t\tUnit of\t\tQuantity\tQuantity\tMinimum",
          "Item ID\tDescription\tMeasure\tGL Account\tOn Hand\tOn Order\tReorder Point\tLatest Cost\tAverage Cost",
          "BOLT\tBOLT", "PIPE\tPIPE", "WIRE\tWIRE"},
         false},
        {"Supplier Pricing", 2,
         {"Item ID\tDescription\tQty On Hand\tVendor Name\tVendor Catalog #\tVendor Price",
          "BOLT\tBOLT\t5\t(9) Nine Bolts\tB-9\t1.25", "PIPE\tPIPE\t-2\t(12) Twelve\t\t30.00", "WIRE\tWIRE\t\t\t\t"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed([&] { POL.SelectedEquipment = static_cast<unsigned>(c.format); }), c.rows);
        EXPECT_EQ(pageText().find("12/14/2026") != std::string::npos, c.runStamp);
        EXPECT_THAT(pageText(), HasSubstr("Inventory Item Master Listing"));
    }
}

TEST_F(PrintINMasterListingTest, SupplierLinesFollowThePriorityAndTheVendorsChosen) {
    // Priority is right-aligned to three places and price has four decimals; PIPE's line has an
    // empty Part #.
    const std::string bolt9 = "\tSupplier: \t(9) Nine Bolts\t\tPart #:\tB-9\tPriority:\t  1\tUnit:\tBOX\tPrice:\t1.2500";
    const std::string bolt7 = "\tSupplier: \t(7) Seven Supply\t\tPart #:\tB-7\tPriority:\t  1\tUnit:\tBOX\tPrice:\t1.5000";
    const std::string bolt12 = "\tSupplier: \t(12) Twelve\t\tPart #:\tB-12\tPriority:\t  3\tUnit:\tBOX\tPrice:\t1.7500";
    const std::string pipe12 = "\tSupplier: \t(12) Twelve\t\tPart #:\t\tPriority:\t  2\tUnit:\tBOX\tPrice:\t30.0000";
    // Drops the two column heading rows, leaving item and supplier lines.
    auto items = [](std::vector<std::string> rows) {
        rows.erase(rows.begin(), rows.begin() + 2);   // the heading rows
        return rows;
    };
    // With Sequence "1", BOLT keeps only its two priority-1 lines and loses vendor 12 at priority
    // 3. PIPE keeps its priority-2 line, its only one.
    EXPECT_THAT(items(listed([] {
                    POL.SelectedEquipment = 1;
                    POL.PartiallyReconciled = 1;
                    POL.Sequence = "1";
                })),
                ElementsAre("BOLT\tBOLT", bolt9, bolt7, "PIPE\tPIPE", pipe12, "WIRE\tWIRE"));
    EXPECT_THAT(parameterLines_, ::testing::Contains("Supplier Information Included"));

    EXPECT_THAT(items(listed([] {
                    POL.SelectedEquipment = 1;
                    POL.PartiallyReconciled = 1;
                })),
                ElementsAre("BOLT\tBOLT", bolt9, bolt7, bolt12, "PIPE\tPIPE", pipe12, "WIRE\tWIRE"));

    // A vendor list keeps only the items it supplies, and only its lines.
    const std::uint32_t next = 3;
    // A vendor limit list holding vendor 12; SelectedVendors 2 selects it. WIRE, with no vendor,
    // and BOLT's lines from 9 and 7 drop out.
    LimList.clear();
    LL.LimitFile = "POLimits";
    LL.LimitID = next;
    LL.LimitType = "VendorID";
    LL.NumericValue = 12;
    ASSERT_EQ(LimList.add(), 0);
    EXPECT_THAT(items(listed([] {
                    POL.SelectedEquipment = 1;
                    POL.PartiallyReconciled = 1;
                    POL.SelectedVendors = 2;
                })),
                ElementsAre("BOLT\tBOLT", bolt12, "PIPE\tPIPE", pipe12));
    EXPECT_THAT(parameterLines_, ::testing::Contains("Vendor 12"));

    // A range of vendors no one supplies from leaves out every item, and so does a To of 0,
    // which holds no vendor: the line "Vendors from 6 to 0" says what is listed.
    for (const std::pair<unsigned, unsigned>& range : {std::pair{20u, 30u}, std::pair{6u, 0u}}) {
        // Supplier pricing limited to a vendor range. The 20 to 30 range and the 6 to 0 range both
        // leave only the column heading, after the all-excluded message is answered.
        EXPECT_THAT(listed(
                        [range] {
                            POL.SelectedEquipment = 2;
                            POL.SelectedVendors = 1;
                            POL.VendorFrom = range.first;
                            POL.VendorTo = range.second;
                        },
                        "Your Limits have excluded all 4 records!"),
                    ElementsAre("Item ID\tDescription\tQty On Hand\tVendor Name\tVendor Catalog #\tVendor Price"))
            << range.first << " to " << range.second;
    }
}

TEST_F(PrintINMasterListingTest, LimitsLeaveOutInactiveStocklessAndOutOfRangeItems) {
    // Takes the first cell of each row after the two column heading rows.
    auto ids = [](const std::vector<std::string>& rows) {
        std::vector<std::string> found;
        for (std::size_t n = 2; n < rows.size(); ++n) found.push_back(rows[n].substr(0, rows[n].find('\t')));
        return found;
    };
    // Unreconciled set takes the inactive NUT in; otherwise it is left out.
    EXPECT_THAT(ids(listed([] { POL.Unreconciled = 1; })), ElementsAre("BOLT", "NUT", "PIPE", "WIRE"));
    // FullyReconciled drops items with nothing on hand: BOLT at 5 and PIPE at -2 stay, WIRE at 0
    // goes.
    EXPECT_THAT(ids(listed([] { POL.FullyReconciled = 1; })), ElementsAre("BOLT", "PIPE"));
    // From "C" with a blank To drops BOLT, which sorts before C; NUT is left out as inactive.
    EXPECT_THAT(ids(listed([] {
                    POL.SelectedPONumbers = 1;
                    POL.POFrom = "C";
                })),
                ElementsAre("PIPE", "WIRE"));
    // From "I" drops BOLT's HARDWARE and WIRE's empty category, leaving PIPE in PLUMBING.
    EXPECT_THAT(ids(listed([] {
                    POL.SelectedCat = 1;
                    POL.CatFrom = "I";
                })),
                ElementsAre("PIPE"));
}

// Photographs print at the format's height, whatever their own; a picture that cannot be
// read prints as the built-in one; no picture file outlives the run, and the PDF keeps its name.
TEST_F(PrintINMasterListingTest, PhotographsPrintAndLeaveNoPictureFilesBehind) {
    const std::filesystem::path folder = nativePath(GLO.DATAPATH.clipped());
    // A readable 200 by 100 picture for BOLT; PIPE gets a file whose text is not a picture.
    ASSERT_TRUE(writeTestPng(folder / "bolt.png", 200, 100));
    keepPhoto("BOLT", folder / "bolt.png");
    std::ofstream(folder / "pipe.png") << "not a picture";
    keepPhoto("PIPE", folder / "pipe.png");
    // Page files, settings and the report's own export rows (which wait for an export) are
    // not pictures.
    auto pictureFiles = [this] {
        int files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
            if (entry.is_regular_file() && entry.path().extension() != ".ini" && entry.path().extension() != ".wmf" &&
                !entry.path().filename().string().starts_with("krv-rows-"))
                ++files;
        return files;
    };
    // The count taken before printing must be matched after it, so no picture file written during
    // the run remains.
    const int before = pictureFiles();
    EXPECT_THAT(listed([] {
                    POL.SelectedEquipment = 1;
                    POL.SortDetail = "1";
                    POL.EqFrom = "1.5";
                }),
                ElementsAre(::testing::_, ::testing::_, "BOLT\tBOLT", "PIPE\tPIPE", "WIRE\tWIRE"));
    EXPECT_EQ(pictureFiles(), before);
    // The PDF name is the data path, a backslash and the report's fixed file name.
    EXPECT_EQ(GLO.PDFFILENAME.clipped(), GLO.DATAPATH.clipped() + "\\Item Master Listing.pdf");
}

TEST(PhotographHeight, HeightsAreHeldToASaneRangeAndPicturesKeepTheirProportions) {
    struct Case {
        const char* stored;
        int height;
    };
    // Empty, zero, negative and unreadable text fall back to 1000. 1.5 gives 1500, 0.01 is raised
    // to 100, and 99999 is held to 10000.
    for (const Case& c : {Case{"", 1000}, Case{"0", 1000}, Case{"1.5", 1500}, Case{"2.5", 2500}, Case{"-3", 1000},
                          Case{"0.01", 100}, Case{"99999", 10000}, Case{"abc", 1000}})
        EXPECT_EQ(photographHeight(c.stored), c.height) << c.stored;
    // Width scales with height: 2083 × 1500 / 1041 = 3001.44, kept as 3001.
    EXPECT_EQ(scaledToHeight({2083, 1041}, 1500), (PictureSize{3001, 1500}));
    EXPECT_EQ(scaledToHeight({0, 0}, 1500), (PictureSize{0, 0})) << "an unreadable picture is not divided by";
    // 9.99 is allowed, while 10.01 and a negative height are not.
    EXPECT_TRUE(photographHeightAllowed(Decimal::fromText("9.99")));
    EXPECT_FALSE(photographHeightAllowed(Decimal::fromText("10.01")));
    EXPECT_FALSE(photographHeightAllowed(Decimal::fromText("-1")));
}

}  // namespace
}  // namespace krv::test
