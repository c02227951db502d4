/*
 * Checks that a ticket line is refused at save time, with the field named and nothing written,
 * when posting it would push a stored decimal total past what the field holds. It also checks that
 * count adjustments skip the rows that would overflow. Each case fills the line buffer through
 * placed(), then saves it and compares the user's messages. The last checks read back the saved
 * lines and the stock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/file_managers.h"
#include "records/ticket_lines.h"
#include "transactions/counts/count_adjustments.h"
#include "transactions/lines/line_commitment.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adding or removing this much where 5 or -5 already sits gives 100000000004 or -100000000004,
// twelve digits, one more than the field keeps.
constexpr const char* mostALineHolds = "99999999999";  // DECIMAL(15,4) keeps 11 digits before the point

// PIPE with 5 on hand at MAIN/A1 and -5 at MAIN/A2, nothing at MAIN/B1; NUT whose own total
// on hand is already as large as its field holds.
class LineOverflow : public TransactionsTest {
protected:
    LineOverflow() {
        addStock("PIPE", "MAIN", "A1", "5");
        addStock("PIPE", "MAIN", "A2", "-5");
        knownPlace("PIPE", "MAIN", "B1");
        addStock("NUT", "MAIN", "A1", "0");
        addItem("NUT");
        // The item record just added is rewritten with the largest total its field keeps, so
        // adding even 1 to NUT gives 100000000000.
        INM.OnHand = Decimal::fromText(mostALineHolds);
        EXPECT_EQ(INMaster.put(), 0);
        ticket = addTicket(adjustmentBatchID);
    }

    // Fills the line buffer for the fixture's ticket and puts MAIN on the side the type moves
    // stock. That is the destination for "Add" and the source for every other type; the pick cases
    // then fill in the destination themselves.
    void placed(const char* type, const char* item, const char* quantity, const char* area) const {
        primeLine(ticket, type, item, quantity);
        const bool addition = std::string(type) == "Add";
        (addition ? INTD.LocationTo : INTD.LocationFrom) = "MAIN";
        (addition ? INTD.BinTo : INTD.BinFrom) = area;
    }

    std::vector<std::string> storedLines() const {
        return ticketLines(ticket, [] {
            return INTD.Type.clipped() + " " + INTD.ItemID.clipped() + " " + Decimal(INTD.Quantity).toString();
        });
    }

    std::uint32_t ticket = 0;
};

// What posting would bring into a field too narrow for it is refused when the line is saved,
// adjustment or pick line, with the field named; a line every field holds is saved.
TEST_F(LineOverflow, ALineWhosePostingAFieldCannotHoldIsRefusedWhenSaved) {
    struct Case {
        const char* what;
        std::function<void()> prime;
        const char* refusal;  // null: saved
    };
    // Cases run in order on the same ticket and stock, so whatever a case saves stays for the
    // later ones.
    const std::vector<Case> cases = {
        {"an addition the stock at its place cannot take", [this] { placed("Add", "PIPE", mostALineHolds, "A1"); },
         "The quantity on hand of item PIPE at location MAIN, area A1 would become 100000000004"},
        {"the same addition at an empty place",
         [this] {
             placed("Add", "PIPE", mostALineHolds, "B1");
             // With a unit cost of 1 the line's value equals its quantity, 99999999999.
             INTD.UnitCost = 1.0;
         },
         nullptr},
        {"an addition whose value its field cannot hold",
         [this] {
             placed("Add", "PIPE", "1000000", "B1");
             // 1000000 times 1000000 is 1000000000000, the figure the refusal names.
             INTD.UnitCost = 1000000.0;
         },
         "The value of the line (its quantity times its value per unit) would become 1000000000000"},
        {"a removal below what the stock can hold", [this] { placed("Remove", "PIPE", mostALineHolds, "A2"); },
         "The quantity on hand of item PIPE at location MAIN, area A2 would become -100000000004"},
        {"an addition the item's own total cannot take", [this] { placed("Add", "NUT", "1", "A1"); },
         "The quantity on hand of item NUT would become 100000000000"},
        {"a pick line sent to a place that cannot take it",
         [this] {
             // This "Location" line takes from MAIN/B1 and sends to MAIN/A1, where 5 plus
             // 99999999999 overflows.
             placed("Location", "PIPE", mostALineHolds, "B1");
             INTD.LocationTo = "MAIN";
             INTD.BinTo = "A1";
         },
         "The quantity on hand of item PIPE at location MAIN, area A1 would become 100000000004"},
        {"a pick line whose commitment its field cannot hold",
         [this] {
             placed("Job", "PIPE", mostALineHolds, "A1");
             // The first job line of 99999999999 fits and is saved, so A1's committed quantity is
             // already full when the second line of 1 is tried.
             ASSERT_EQ(saveCommittedLine(nullptr), 0);
             placed("Job", "PIPE", "1", "A1");
         },
         "The quantity committed of item PIPE at location MAIN, area A1 would become 100000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prime();
        // Counts the messages before saving, so each case checks only what its own save showed; a
        // refused case answers the overflow message in advance.
        const std::size_t shown = user.messages().size();
        if (c.refusal) user.answerMessage("more than it can hold", 1);
        const int code = saveCommittedLine(nullptr);
        if (!c.refusal) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(user.messages().size(), shown);
            continue;
        }
        EXPECT_NE(code, 0);
        ASSERT_EQ(user.messages().size(), shown + 1);
        EXPECT_THAT(user.messages().back().request.text, HasSubstr(c.refusal));
        EXPECT_THAT(user.messages().back().request.text, HasSubstr("more than it can hold; nothing was saved."));
    }
    // Only the B1 addition and the first job line were saved; no refused case left a line.
    EXPECT_THAT(storedLines(), ElementsAre("Add PIPE 99999999999", "Job PIPE 99999999999"));
    // On hand at A1 is still 5, and the figure after the slash matches the committed 99999999999
    // of the saved job line.
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "5/99999999999");
}

// A count whose adjustment a field cannot hold is named and keeps its count; the other rows
// become adjustments.
TEST_F(LineOverflow, ACountWhoseAdjustmentAFieldCannotHoldKeepsItsCount) {
    ASSERT_EQ(openFiles({&UserLog}), 0);
    auto counted = [](const char* item, const char* area, const char* onHand, const char* count, const char* cost) {
        CountRow row;
        row.itemId = item;
        row.location = "MAIN";
        row.bin = area;
        row.quantity = Decimal::fromText(onHand);
        row.unitCost = Decimal::fromText(cost);
        enterCount(row, Decimal::fromText(count));
        return row;
    };
    // NUT counted 1 would take its full total to 100000000000. PIPE at A1, counted 9999999 from 5
    // at a cost of 9999999, gives a line value near 10^14. PIPE at A2, counted 1 from -5, is an
    // adjustment of 6, which fits.
    std::vector<CountRow> rows = {counted("NUT", "A1", "0", "1", "0"), counted("PIPE", "A1", "5", "9999999", "9999999"),
                                  counted("PIPE", "A2", "-5", "1", "2")};

    const CountCreation made = createCountAdjustments(rows, nullptr);

    EXPECT_EQ(made.code, 0);
    EXPECT_EQ(made.created, 1);
    ASSERT_EQ(made.problems.size(), 2u);
    EXPECT_THAT(made.problems[0], HasSubstr("The count of NUT at MAIN A1 was not turned into an adjustment: The "
                                            "quantity on hand of item NUT would become 100000000000"));
    EXPECT_THAT(made.problems[1], HasSubstr("The count of PIPE at MAIN A1 was not turned into an adjustment: The "
                                            "value of the line"));
    // The refused rows keep their counts of 1 and 9999999, while the row turned into an adjustment
    // reads 0 afterward.
    EXPECT_EQ(rows[0].newQuantity.toString(), "1");
    EXPECT_EQ(rows[1].newQuantity.toString(), "9999999");
    EXPECT_EQ(rows[2].newQuantity.toString(), "0");
    EXPECT_EQ(INTicket.records(), 2);  // the test's own ticket and the one adjustment
}

}  // namespace
}  // namespace krv::test
