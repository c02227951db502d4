#include "platform/runtime/data/view.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

class Views : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        addSampleParts();
        // The stock key ignores case, so the last row would repeat the first.
        for (auto [code, place, quantity, result] :
             {std::tuple{"B1", "north", "4", 0}, std::tuple{"b1", "south", "6", 0},
              std::tuple{"c3", "north", "1.5", 0}, std::tuple{"b1", "NORTH", "9", errors::duplicateKey}}) {
            Stock.clear();
            STK.Code = code;
            STK.Place = place;
            STK.Quantity = *Decimal::parse(quantity);
            ASSERT_EQ(Stock.add(), result) << code;
        }
        weighInOrderAdded();
        bindings.bind("PRT:Weight", PRT.Weight);
        bindings.bind("LOC:MinWeight", minWeight);
    }

    // "code/place/quantity" of each row the view yields.
    static std::vector<std::string> rows(View& view, int (View::*step)()) {
        std::vector<std::string> seen;
        while ((view.*step)() == 0) {
            seen.push_back(PRT.Code.clipped() + "/" + STK.Place.clipped() + "/" + STK.Quantity.get().toString());
        }
        return seen;
    }

    Bindings bindings;
    double minWeight = 0;
};

TEST_F(Views, OuterJoinOrderRangeAndFilterOverABoundVariable) {
    View view(Parts);
    ASSERT_EQ(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Outer), 0);
    ASSERT_EQ(view.orderBy("+PRT:Name, -STK:Place"), 0);
    ASSERT_EQ(view.rangeBetween("PRT:Price", 0LL, 50LL), 0);  // leaves out -3.00 and 100.00
    ASSERT_EQ(view.filter("PRT:Weight >= LOC:MinWeight", bindings), 0);

    ASSERT_EQ(view.set(), 0);
    EXPECT_EQ(rows(view, &View::next),
              (std::vector<std::string>{"c3/north/1.5", "b1/south/6", "b1/north/4", "B0//0"}));
    EXPECT_EQ(errorCode(), errors::recordNotAvailable);

    minWeight = 3;  // the filter reads the variable as it is at each row: c3 and B0 weigh 3 and 5
    ASSERT_EQ(view.set(), 0);
    EXPECT_EQ(rows(view, &View::previous), (std::vector<std::string>{"B0//0", "c3/north/1.5"}));
}

TEST_F(Views, InnerJoinKeepsOnlyMatchesAndRangeEqualsLimits) {
    View view(Parts);
    ASSERT_EQ(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Inner), 0);
    ASSERT_EQ(view.orderBy(PartRecord::KeyCode), 0);
    ASSERT_EQ(view.set(), 0);
    EXPECT_EQ(rows(view, &View::next),
              (std::vector<std::string>{"b1/north/4", "b1/south/6", "c3/north/1.5"}));

    ASSERT_EQ(view.rangeEquals("STK:Place", std::string("north")), 0);
    ASSERT_EQ(view.set(), 0);
    EXPECT_EQ(rows(view, &View::next), (std::vector<std::string>{"b1/north/4", "c3/north/1.5"}));

    // The row a view read is the row each file rewrites.
    ASSERT_EQ(view.set(), 0);
    ASSERT_EQ(view.next(), 0);
    STK.Quantity = Decimal(40);
    ASSERT_EQ(Stock.put(), 0);
    ASSERT_EQ(view.set(), 0);
    ASSERT_EQ(view.next(), 0);
    EXPECT_EQ(STK.Quantity.get(), Decimal(40));
    EXPECT_EQ(PRT.Code.clipped(), "b1");

    // Closing a file of the view ends its reading.
    ASSERT_EQ(Stock.close(), 0);
    EXPECT_EQ(view.next(), errors::fileNotOpen);
    ASSERT_EQ(Stock.open(), 0);
    EXPECT_EQ(view.next(), errors::recordNotAvailable);  // until it is set again
    ASSERT_EQ(view.set(), 0);
    EXPECT_EQ(view.next(), 0);
}

TEST_F(Views, APositionFromTheBuffersReadsOnFromThereEitherWayWithinRangeAndFilter) {
    View view(Parts);
    ASSERT_EQ(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Inner), 0);
    ASSERT_EQ(view.orderBy("+PRT:Code, -STK:Place"), 0);
    ASSERT_EQ(view.set(), 0);
    EXPECT_EQ(rows(view, &View::next),
              (std::vector<std::string>{"b1/south/6", "b1/north/4", "c3/north/1.5"}));

    // Both order values: the row itself, then on in either direction.
    PRT.Code = "b1";
    STK.Place = "north";
    ASSERT_EQ(view.setFromBuffers(), 0);
    EXPECT_EQ(rows(view, &View::next), (std::vector<std::string>{"b1/north/4", "c3/north/1.5"}));
    PRT.Code = "b1";
    STK.Place = "north";
    ASSERT_EQ(view.setFromBuffers(), 0);
    EXPECT_EQ(rows(view, &View::previous), (std::vector<std::string>{"b1/north/4", "b1/south/6"}));

    // The leading value only, as a locator types it: a text between two codes starts at the
    // next one; the case of a key that ignores case does not matter.
    STK.Place = "zzz";
    for (auto [typed, first] : {std::pair{"B", "b1/south/6"}, std::pair{"b2", "c3/north/1.5"}, std::pair{"C3", "c3/north/1.5"}}) {
        PRT.Code = typed;
        ASSERT_EQ(view.setFromBuffers(1), 0);
        ASSERT_EQ(view.next(), 0) << typed;
        EXPECT_EQ(PRT.Code.clipped() + "/" + STK.Place.clipped() + "/" + STK.Quantity.get().toString(), first) << typed;
    }
    PRT.Code = "d";
    ASSERT_EQ(view.setFromBuffers(1), 0);
    EXPECT_EQ(view.next(), errors::recordNotAvailable);

    // Ranges and the filter still hold from a position.
    ASSERT_EQ(view.rangeEquals("STK:Place", std::string("north")), 0);
    minWeight = 3;   // b1 is lighter
    ASSERT_EQ(view.filter("PRT:Weight >= LOC:MinWeight", bindings), 0);
    PRT.Code = "a";
    ASSERT_EQ(view.setFromBuffers(1), 0);
    EXPECT_EQ(rows(view, &View::next), (std::vector<std::string>{"c3/north/1.5"}));
}

// Enough rows for reading to go on from the row handed out last across many pages. A file
// joined through all of a unique key adds one row at most; one joined through part of a key
// adds many, and each of them must be read once whichever way the view goes.
TEST_F(Views, ReadingAcrossPagesYieldsEveryRowOnceEitherWay) {
    constexpr int places = 120;
    ASSERT_EQ(beginTransaction(5, {&Stock}), 0);
    for (const char* code : {"b1", "A2", "c3", "a10", "B0", "zz"}) {  // zz has no part
        for (int n = 0; n < places; ++n) {
            Stock.clear();
            STK.Code = code;
            STK.Place = "P" + std::to_string(1000 + n).substr(1);
            STK.Quantity = Decimal(n);
            ASSERT_EQ(Stock.add(), 0) << code << n;
        }
    }
    ASSERT_EQ(commitTransaction(), 0);
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    struct Case {
        const char* what;
        std::function<int(View&)> shape;
        File* primary;
        std::function<std::string()> orderValue;  // of the row in the buffers, as the order compares it
        std::size_t rows;
    };
    const Case cases[] = {
        {"stock by place, its part joined through the unique code",
         [](View& v) { return v.join(Parts, PartRecord::KeyCode, {"STK:Code"}) || v.orderBy("+STK:Place"); }, &Stock,
         [&] { return lower(STK.Place.clipped()); }, 6 * places + 3},
        {"parts by name, their stock through the code alone and the part again through its code",
         [](View& v) {
             return v.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Inner) ||
                    v.join(PartsAlias, PartRecord::KeyCode, {"STK:Code"}) || v.orderBy(PartRecord::KeyName);
         },
         &Parts, [&] { return PRT.Name.clipped(); }, 5 * places + 3},
        {"the same stock by place read in part: the place, the code and the part's code",
         [](View& v) {
             return v.join(Parts, PartRecord::KeyCode, {"STK:Code"}) || v.orderBy("+STK:Place") || v.fields("PRT:Code");
         },
         &Stock, [&] { return lower(STK.Place.clipped()); }, 6 * places + 3},
    };
    for (const Case& c : cases) {
        View view(*c.primary);
        ASSERT_EQ(c.shape(view), 0) << c.what;
        auto read = [&](int (View::*step)(), std::vector<std::string>* orderValues) {
            std::vector<std::string> seen;
            while ((view.*step)() == 0) {
                seen.push_back(STK.Code.clipped() + "/" + STK.Place.clipped() + "/" + PRT.Code.clipped());
                if (orderValues) orderValues->push_back(c.orderValue());
            }
            return seen;
        };
        ASSERT_EQ(view.set(), 0);
        std::vector<std::string> values;
        const std::vector<std::string> forward = read(&View::next, &values);
        EXPECT_EQ(forward.size(), c.rows) << c.what;
        EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()).size(), forward.size()) << c.what;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << c.what;

        ASSERT_EQ(view.set(), 0);
        const std::vector<std::string> backward = read(&View::previous, nullptr);
        EXPECT_EQ(std::vector<std::string>(backward.rbegin(), backward.rend()), forward) << c.what;

        // From the order value of a row halfway: that value's first row, and on to the end.
        const std::size_t half = forward.size() / 2;
        ASSERT_EQ(view.set(), 0);
        for (std::size_t n = 0; n <= half; ++n) ASSERT_EQ(view.next(), 0);
        ASSERT_EQ(view.setFromBuffers(1), 0);
        const std::size_t first =
            static_cast<std::size_t>(std::find(values.begin(), values.end(), values[half]) - values.begin());
        EXPECT_EQ(read(&View::next, nullptr),
                  std::vector<std::string>(forward.begin() + static_cast<long>(first), forward.end()))
            << c.what;
    }
}

TEST_F(Views, MalformedFiltersAndUnknownFieldsAreRefused) {
    View view(Parts);
    ASSERT_EQ(view.filter("PRT:Weight > 2", bindings), 0);
    struct Case {
        const char* filter;
        int code;
    };
    for (const Case& c : {Case{"PRT:Weight >", errors::badExpression}, Case{"(PRT:Weight > 1", errors::badExpression},
                          Case{"PRT:Nothing = 1", errors::unknownExpressionName}}) {
        EXPECT_EQ(view.filter(c.filter, bindings), c.code) << c.filter;
        EXPECT_EQ(errorCode(), c.code);
        EXPECT_FALSE(threadError().text.empty());
    }
    // The filter it had still holds.
    ASSERT_EQ(view.set(), 0);
    int count = 0;
    while (view.next() == 0) ++count;
    EXPECT_EQ(count, 3);

    EXPECT_EQ(view.orderBy("+PRT:Name; DROP TABLE Parts"), errors::invalidRecordDeclaration);
    EXPECT_EQ(view.orderBy("+XYZ:Name"), errors::invalidRecordDeclaration);
    EXPECT_EQ(view.rangeEquals("Spare1", 1LL), errors::invalidRecordDeclaration);
    EXPECT_EQ(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Missing"}), errors::invalidRecordDeclaration);
    EXPECT_EQ(Parts.records(), 5);
}

TEST_F(Views, ANarrowedViewReadsTheFieldsItNeedsAndLeavesTheRestBlank) {
    View view(Parts);
    ASSERT_EQ(view.join(Stock, StockRecord::KeyCodePlace, {"PRT:Code"}, JoinKind::Inner), 0);
    ASSERT_EQ(view.orderBy("+PRT:Name, -STK:Place"), 0);
    ASSERT_EQ(view.filter("PRT:Weight >= LOC:MinWeight", bindings), 0);
    ASSERT_EQ(view.fields("STK:Quantity"), 0);
    EXPECT_EQ(view.fields("STK:Nowhere"), errors::invalidRecordDeclaration);
    PRT.Rank = 77;
    PRT.Price = Decimal(5);
    STK.RecordID = 99;

    ASSERT_EQ(view.set(), 0);
    // Named, ordered on, filtered on and joined through: read. Everything else: blank.
    EXPECT_EQ(rows(view, &View::next), (std::vector<std::string>{"c3/north/1.5", "b1/south/6", "b1/north/4"}));
    ASSERT_EQ(view.set(), 0);
    ASSERT_EQ(view.next(), 0);
    EXPECT_EQ(PRT.Name.clipped(), "Anchor");
    EXPECT_EQ(PRT.Weight, 3.0);
    EXPECT_EQ(PRT.Rank, 0);
    EXPECT_EQ(PRT.Price.get(), Decimal(0));
    EXPECT_EQ(STK.RecordID, 0u);
    // A row read in part is never written back over the whole row.
    EXPECT_EQ(Parts.put(), errors::recordNotAvailable);
    EXPECT_EQ(Stock.put(), errors::recordNotAvailable);

    // Without a list, whole records again.
    ASSERT_EQ(view.fields(""), 0);
    ASSERT_EQ(view.set(), 0);
    ASSERT_EQ(view.next(), 0);
    EXPECT_EQ(PRT.Rank, 7);
    EXPECT_EQ(PRT.Price.get(), *Decimal::parse("12.50"));
}

}  // namespace
}  // namespace krv::test
