/*
 * Checks that bindValue ties a variable to a picture and formats the variable's current value each
 * time the source is called, not the value it held at binding. The cases cover a packed decimal, a
 * fixed string, a long, a date, a byte, a std::string and a Decimal, each with its own picture.
 * After onHand and itemId are changed, the same sources give the new values.
 */
#include "platform/runtime/report/report_binding.h"

#include <gtest/gtest.h>

namespace krv::report {
namespace {

TEST(ReportBinding, BoundControlsPrintTheVariableAsItIsNow) {
    PackedDecimal<15, 4> onHand(Decimal::fromText("12.5"));
    FixedString<15> itemId("PIPE-34");
    Long count(7);
    DateField runDate(dateFromCivil(2026, 12, 14));
    Byte active(1);
    std::string title = "Item Reorder Report";
    Decimal needed = Decimal::fromText("-2.25");

    struct Case { TextSource source; std::string expected; };
    std::vector<Case> cases{
        {bindValue(onHand, "@n-15.4"), "        12.5000"},
        {bindValue(itemId, "@s10"), "PIPE-34   "},
        {bindValue(count, "@n4"), "   7"},
        {bindValue(runDate, "@d1"), "12/14/2026"},
        {bindValue(active, "@n1"), "1"},
        {bindValue(title, "@s30"), "Item Reorder Report           "},
        {bindValue(needed, "@n-8.2"), "   -2.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.source(), c.expected);
    onHand = Decimal::fromText("3");
    itemId = "VALVE-1";
    EXPECT_EQ(cases[0].source(), "         3.0000");
    EXPECT_EQ(cases[1].source(), "VALVE-1   ");
}

}  // namespace
}  // namespace krv::report
