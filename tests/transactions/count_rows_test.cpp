/*
 * Tests for building stock count rows and for the per-row and whole-list checks that follow a
 * count. The fixture's items all use the default place MAIN/A1 and fixed costs. Adjustment tickets
 * are stored posted or unposted. buildCountRows reads the stock files into rows plus an omitted
 * flag. enterCount and markRow set each row's adjustment and mark, anyCountChanged and
 * missingCostQuestion look across all rows, and sortCountRows reorders them in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/ticket_lines.h"
#include "transactions/counts/count_rows.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

class CountRows : public TransactionsTest {
protected:
    // Stores an item whose rows show 1.5 under costing method 'S' and 2.25 under other methods,
    // with MAIN/A1 as its default place. That place is where an item without stock rows gets its
    // one row.
    static void addCountedItem(const char* id, const char* description, bool exempt = false) {
        addItem(id, 1.5, 2.25);
        INM.Description = description;
        INM.Exempt = exempt ? 1 : 0;
        INM.Location = "MAIN";
        INM.Bin = "A1";
        ASSERT_EQ(INMaster.put(), 0);
    }
    // Flattens each row to "item location/bin quantity cost", so one comparison checks both the
    // contents and the order of the rows.
    static std::vector<std::string> shown(const std::vector<CountRow>& rows) {
        std::vector<std::string> texts;
        texts.reserve(rows.size());
        for (const CountRow& row : rows)
            texts.push_back(row.itemId + " " + row.location + "/" + row.bin + " " + row.quantity.toString() + " " +
                            row.unitCost.toString());
        return texts;
    }
    // An adjustment ticket that is unposted unless `posted` is given, with a single line of
    // quantity 1.
    static void addUnpostedAdjustment(const char* type, const char* item, const char* location, const char* bin,
                                      unsigned posted = 0) {
        const std::uint32_t ticket = addTicket(adjustmentBatchID);
        INT.Posted = posted;
        ASSERT_EQ(INTicket.put(), 0);
        // An Add line keeps its place as the destination and any other type keeps it as the
        // source. That stored place is what buildCountRows compares against stock rows.
        primeLine(ticket, type, item, "1");
        (std::string(type) == "Add" ? INTD.LocationTo : INTD.LocationFrom) = location;
        (std::string(type) == "Add" ? INTD.BinTo : INTD.BinFrom) = bin;
        saveLine();
    }
};

// GLUE is exempt and gets no row despite its stock. BOLT has no stock and gets one row at its
// default place with quantity 0. PIPE gets one row per stock row.
TEST_F(CountRows, OneRowPerStockRowOrTheDefaultPlaceAndNoneForExemptItems) {
    setCostingMethod('S');
    addCountedItem("PIPE", "Copper pipe");
    addStock("PIPE", "TRUCK", "B2", "4");
    addStock("PIPE", "MAIN", "A1", "10");
    addCountedItem("GLUE", "Glue", true);
    addStock("GLUE", "MAIN", "A1", "3");
    addCountedItem("BOLT", "Bolt");
    for (File* file : {&INMaster, &INItem, &INTicket, &INTkDet, &Systems}) ASSERT_EQ(file->close(), 0);   // opens them itself
    const krv::CountRows built = buildCountRows();
    EXPECT_EQ(shown(built.rows),
              (std::vector<std::string>{"BOLT MAIN/A1 0 1.5", "PIPE MAIN/A1 10 1.5", "PIPE TRUCK/B2 4 1.5"}));
    EXPECT_FALSE(built.omitted);
    // A row's new quantity starts at the quantity on hand, so an untouched row adjusts by zero.
    EXPECT_EQ(built.rows[1].newQuantity.toString(), "10");

    setCostingMethod('A');   // other methods start from the average cost
    EXPECT_EQ(buildCountRows().rows[0].unitCost.toString(), "2.25");
}

// A place with a blank location or area is no place to count at: an item without stock rows
// and without a default place gets no row, nor does a stock row older data left at a blank place.
TEST_F(CountRows, NoRowStandsAtABlankPlace) {
    addCountedItem("PIPE", "Copper pipe");
    addStock("PIPE", "MAIN", "A1", "10");
    addItem("KIT-PVC");  // no stock rows, no default place
    addCountedItem("BOLT", "Bolt");
    // The stock row is added with no location or bin set, which leaves it at a blank place.
    INItem.clear();
    INI.ItemID = "BOLT";
    INI.QuantityOnHand = Decimal(1);
    ASSERT_EQ(INItem.add(), 0);  // at a blank place
    // This test sets no costing method, and PIPE's row shows 2.25.
    EXPECT_EQ(shown(buildCountRows().rows), (std::vector<std::string>{"PIPE MAIN/A1 10 2.25"}));
}

// Only unposted adjustments omit a place. MAIN/A1 drops out and sets omitted, while TRUCK/B2's
// adjustment is posted and B2 stays.
TEST_F(CountRows, PlacesWithUnpostedAdjustmentsAreOmitted) {
    setCostingMethod('S');
    addCountedItem("PIPE", "Copper pipe");
    addStock("PIPE", "MAIN", "A1", "10");
    addStock("PIPE", "MAIN", "A2", "5");
    addStock("PIPE", "TRUCK", "B2", "4");
    addUnpostedAdjustment("Add", "PIPE", "MAIN", "A1");
    addUnpostedAdjustment("Remove", "PIPE", "TRUCK", "B2", 1);   // posted: counted again
    krv::CountRows built = buildCountRows();
    EXPECT_EQ(shown(built.rows), (std::vector<std::string>{"PIPE MAIN/A2 5 1.5", "PIPE TRUCK/B2 4 1.5"}));
    EXPECT_TRUE(built.omitted);

    addUnpostedAdjustment("Remove", "PIPE", "MAIN", "A2");   // a removal's place is its source
    // MAIN/A2 now drops out too, leaving TRUCK/B2 as the only row.
    EXPECT_EQ(shown(buildCountRows().rows), (std::vector<std::string>{"PIPE TRUCK/B2 4 1.5"}));
}

// Each row starts at quantity 10. Counting 7 gives -3, and counting 12 gives +2. Only an addition
// at zero cost is marked "*". A removal or no change at zero cost is not marked.
TEST_F(CountRows, CountsGiveAdjustmentsAndAdditionsWithoutCostAreMarked) {
    struct Case {
        const char* counted;
        const char* unitCost;
        const char* adjustment;
        const char* mark;
    } cases[] = {{"7", "0", "-3", ""}, {"12", "2.5", "2", ""}, {"12", "0", "2", "*"}, {"10", "0", "0", ""},
                 {"10.00005", "1", "0.0001", ""}};
    for (const Case& c : cases) {
        CountRow row;
        row.quantity = 10;
        row.unitCost = Decimal::fromText(c.unitCost);
        enterCount(row, Decimal::fromText(c.counted));
        markRow(row);
        EXPECT_EQ(row.adjustment.toString(), c.adjustment) << c.counted;
        EXPECT_EQ(row.mark, c.mark) << c.counted << " at " << c.unitCost;
        // A list counts as changed exactly when its row's adjustment is not zero.
        EXPECT_EQ(anyCountChanged({row}), !row.adjustment.isZero());
    }
}

TEST_F(CountRows, MissingCostQuestionNamesOneOrListsThirtyThenEtc) {
    auto additions = [](int count) {
        std::vector<CountRow> rows(count);
        for (int i = 0; i < count; ++i) {
            rows[i].itemId = "I" + std::to_string(i + 1);
            rows[i].description = "Item " + std::to_string(i + 1);
            rows[i].adjustment = 1;
        }
        return rows;
    };
    // One addition gives the singular title and wording with that item named. The zero row and the
    // removal row are left out of the question.
    std::vector<CountRow> rows = additions(1);
    rows.push_back(CountRow{});   // no change: not asked about
    rows.back().adjustment = -2;  // a removal needs no cost
    auto question = missingCostQuestion(rows);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, "Enter Unit Cost");
    EXPECT_EQ(question->text,
              "The following item has been selected to receive an additive|adjustment; however, no unit cost has been "
              "entered.||(I1) Item 1||Would you like to enter that unit cost now?");

    // With 35 additions the title and wording become plural, items I1 through I30 are listed
    // before "etc.", and I31 never appears.
    rows = additions(35);
    question = missingCostQuestion(rows);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, "Enter Unit Costs");
    EXPECT_EQ(question->text.rfind("The following 35 items have been selected to receive additive|adjustments;", 0), 0u);
    EXPECT_NE(question->text.find("|(I30) Item 30|etc.||Would you like to enter unit costs now?"), std::string::npos);
    EXPECT_EQ(question->text.find("I31"), std::string::npos);

    // Any cost above zero on every addition means no question is asked.
    for (CountRow& row : rows) row.unitCost = Decimal::fromText("0.01");
    EXPECT_FALSE(missingCostQuestion(rows));
}

TEST_F(CountRows, SortedByAColumnThenItsFurtherOrders) {
    auto row = [](const char* item, const char* location, const char* bin, const char* category) {
        CountRow r;
        r.itemId = item;
        r.location = location;
        r.bin = bin;
        r.category = category;
        r.description = std::string("d") + item;
        return r;
    };
    // Ties decide the order. Sorting by item puts A at MAIN/B2 before A at TRUCK. Sorting by
    // location lists the three MAIN rows by bin and then by item. Sorting by area and by category
    // order their ties by item.
    std::vector<CountRow> rows = {row("B", "MAIN", "A1", "Z"), row("A", "TRUCK", "A1", "Z"), row("A", "MAIN", "B2", "Y"),
                                  row("C", "MAIN", "A1", "Y")};
    // Each row is written as item, first letter of location and bin, so "AMB2" means A at MAIN/B2.
    auto order = [&] {
        std::string text;
        for (const CountRow& r : rows) text += r.itemId + r.location.substr(0, 1) + r.bin + " ";
        return text;
    };
    struct Case {
        CountOrder by;
        bool descending;
        const char* expected;
    } cases[] = {{CountOrder::Item, false, "AMB2 ATA1 BMA1 CMA1 "},  {CountOrder::Item, true, "CMA1 BMA1 ATA1 AMB2 "},
                 {CountOrder::Location, false, "BMA1 CMA1 AMB2 ATA1 "}, {CountOrder::Area, false, "ATA1 BMA1 CMA1 AMB2 "},
                 {CountOrder::Category, false, "AMB2 CMA1 ATA1 BMA1 "}, {CountOrder::Description, true, "CMA1 BMA1 ATA1 AMB2 "}};
    // Every case sorts the same vector in place, starting from the order the case before it left.
    for (const Case& c : cases) {
        sortCountRows(rows, c.by, c.descending);
        EXPECT_EQ(order(), c.expected) << static_cast<int>(c.by) << c.descending;
    }
}

}  // namespace
}  // namespace krv::test
