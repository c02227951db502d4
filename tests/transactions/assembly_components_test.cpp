/*
 * Checks that an assembly header's bill generates, rescales and removes its component lines, and
 * that each step commits or releases stock at the member's default place. Lines are read back as
 * "item quantity/extended place serial" and stock as "on hand/committed".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly_fixture.h"
#include "transactions/tickets/assembly_components.h"
#include "transactions/lines/used_serial_ids.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class AssemblyComponents : public AssemblyTest {};

// What a bill row makes of an assembly: its lines and what they commit at the member's own place.
TEST_F(AssemblyComponents, GeneratedLinesFollowTheBillAndCommitAtTheMembersDefaultPlace) {
    struct Case {
        const char* member;
        double perAssembly;
        const char* built;
        std::vector<std::string> lines;
        const char* stock;   // at the member's default place, committed 0 before
    };
    // BOLT gets one line extended to 2.5 × 2 = 5; the serial-tracked METER gets one line of 1 per
    // whole piece, so 0.5 × 3 = 1.5 gives one line and 0.5 × 1 gives none.
    const std::vector<Case> cases = {
        {"BOLT", 2.5, "2", {"BOLT 2.5/5 MAIN/A1 0"}, "10/5"},
        {"METER", 1, "3", {"METER 1/1 MAIN/B2 0", "METER 1/1 MAIN/B2 0", "METER 1/1 MAIN/B2 0"}, "10/3"},
        {"METER", 0.5, "3", {"METER 1/1 MAIN/B2 0"}, "10/1"},   // one whole piece of 1.5
        {"METER", 0.5, "1", {}, "10/0"},                         // no whole piece
    };
    addStock("BOLT", "MAIN", "A1", "10");
    addStock("METER", "MAIN", "B2", "10");
    // A new kit per case, KIT1 to KIT4, keeps the bills apart.
    int n = 0;
    for (const Case& c : cases) {
        const std::string kit = "KIT" + std::to_string(++n);
        addKit(kit.c_str(), {{c.member, c.perAssembly}});
        const std::uint32_t header = storeHeader(kit.c_str(), c.built);
        ASSERT_EQ(generateComponents(INAH), 0);
        EXPECT_THAT(components(header), ElementsAreArray(c.lines)) << kit;
        ReadStatus read;
        for (std::uint32_t id : componentLineIds(header, read)) {
            fetchLine(id);
            EXPECT_EQ(INTD.Source.clipped(), "TIK") << kit;
        }
        const bool serial = std::string(c.member) == "METER";
        EXPECT_EQ(stockAt(c.member, "MAIN", serial ? "B2" : "A1"), c.stock) << kit;
        // Removal must give back every commitment, leaving 10/0 before the next case.
        ASSERT_EQ(removeComponents(header, read), 0);
        EXPECT_FALSE(read.failed());
        EXPECT_EQ(stockAt(c.member, "MAIN", serial ? "B2" : "A1"), "10/0") << kit;
    }
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(AssemblyComponents, ARescaleExtendsEveryLineAndCommitsTheDifference) {
    addStock("BOLT", "MAIN", "A1", "20", "1");   // another line's commitment stays
    addKit("KIT", {{"BOLT", 2.5}, {"BOLT", 1}});
    const std::uint32_t header = storeHeader("KIT", "2");
    ASSERT_EQ(generateComponents(INAH), 0);
    // The bill commits 2.5 × 2 + 1 × 2 = 7 on top of the 1 already there; at 4 built the lines
    // extend to 10 and 4, so only 7 more is added, giving 20/15.
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "20/8");
    INAH.Quantity = Decimal(4);
    ASSERT_EQ(rescaleComponents(INAH), 0);
    EXPECT_THAT(components(header), ElementsAre("BOLT 2.5/10 MAIN/A1 0", "BOLT 1/4 MAIN/A1 0"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "20/15");
}

TEST_F(AssemblyComponents, RemovingAnAssemblyTakesItsLinesHoldsCommitmentsAndSerialsWithIt) {
    addStock("BOLT", "MAIN", "A1", "20", "6");
    addStock("METER", "MAIN", "B2", "5", "1");
    const std::int32_t serial = addSerial("SN-1");
    addLot({"METER", 82000, "1", 40, "0", serial, "MAIN", "B2"});
    const std::uint32_t header = storeHeader("KIT", "3");
    const std::uint32_t other = storeHeader("KIT", "1");
    storeComponent(header, "BOLT", "2", "6");
    const std::uint32_t meter = storeComponent(header, "METER", "1", "1", "MAIN", "B2", serial);
    storeComponent(other, "BOLT", "1", "1");
    // The METER line holds the lot of SN-1 and its serial is noted used, so removal has both to
    // undo.
    setLotHold("METER", serial, "A", meter);
    noteSerialUsed(static_cast<std::uint32_t>(serial));

    ReadStatus read;
    ASSERT_EQ(removeAssembly(header, read), 0);
    EXPECT_THAT(components(header), IsEmpty());
    EXPECT_THAT(components(other), ElementsAre("BOLT 1/1 MAIN/A1 0"));
    // Only the other header stays; the 6 BOLT and 1 METER committed above are released, the lot's
    // hold is cleared and SN-1 is freed.
    EXPECT_THAT(headers(), ElementsAre("KIT 1 MAIN/A1 serial 0 listed 1"));
    EXPECT_EQ(stockAt("BOLT", "MAIN", "A1"), "20/0");
    EXPECT_EQ(stockAt("METER", "MAIN", "B2"), "5/0");
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(serial)));
    EXPECT_EQ(removeAssembly(header, read), 0);  // already gone: nothing to do
    EXPECT_FALSE(read.failed());
}

}  // namespace
}  // namespace krv::test
