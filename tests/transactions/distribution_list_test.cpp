#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "distribution_fixture.h"
#include "tests/support/raw_sql.h"
#include "transactions/lines/ticket_status.h"
#include "transactions/tickets/distribution_list.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using DistributionList = DistributionTest;

TEST_F(DistributionList, EachLineShowsWhereItTakesItsItemFromAndWhereTo) {
    addMember("FIXTURE", false);
    INM.Description = "Fixture set";
    INM.AssemblyType = "B";
    ASSERT_EQ(INMaster.put(), 0);
    addPick("PIPE", "5", 1);
    addPick("FIXTURE", "2");
    INTD.Type = "Job";
    INTD.JobID = "J1";
    INTD.CostCode = "123456M";
    ASSERT_EQ(INTkDet.put(), 0);
    addPick("PIPE", "1.255");
    INTD.Type = "Equipment";
    INTD.EquipmentID = "EX1";
    INTD.CostCategory = "FUEL";
    ASSERT_EQ(INTkDet.put(), 0);
    addPick("PIPE", "3");
    INTD.Type = "GL Account";
    INTD.Account = "5000";
    ASSERT_EQ(INTkDet.put(), 0);
    addPick("GHOST", "1");   // an item no longer on file
    primeLine(ticket + 1, "Location", "PIPE", "9");   // another ticket's line
    saveLine();
    storeComponent(addAssembly("KIT", "1", false, 0), "BOLT", "2", "2");   // ticket 0: not a line

    EXPECT_FALSE(BuildDistributionList().failed());
    EXPECT_FALSE(BuildDistributionList().failed());  // each build starts over

    EXPECT_THAT(queueRows(), ElementsAre("*. PIPE|Steel pipe|5|MAIN A1|MAIN B2",
                                         ".. FIXTURE|Fixture set|2|Inventory|Job J1 123456M",
                                         ".. PIPE|Steel pipe|1.26|MAIN A1|Equip. EX1 FUEL",
                                         ".. PIPE|Steel pipe|3|MAIN A1|Account 5000",
                                         ".. GHOST||1|MAIN A1|MAIN B2"));

    // A ticket without an id (never stored) has no lines, though component lines carry 0.
    INT.TicketID = 0;
    EXPECT_FALSE(BuildDistributionList().failed());
    EXPECT_TRUE(queueRows().empty());
}

// Headers that share a position (collapsed ones) keep their order; components show their
// quantity per assembly, and neither headers nor components show a mark, a source or a
// destination even when their records carry them.
TEST_F(DistributionList, ListedAssembliesFollowTheLinesEachHeaderDirectlyAboveItsComponents) {
    addPick("PIPE", "4");
    addAssembly("KIT", "2", false);
    storeComponent(INAH.RecordID, "BOLT", "2", "4");
    const std::uint32_t expanded = addAssembly("KIT", "3", true);
    INAH.Filled = 1;
    ASSERT_EQ(INAsHd.put(), 0);
    storeComponent(expanded, "BOLT", "2", "6");
    INTD.Filled = 1;
    ASSERT_EQ(INTkDet.put(), 0);
    storeComponent(expanded, "METER", "1", "3");
    storeComponent(addAssembly("KIT", "7", true, 0), "BOLT", "2", "14");   // not listed
    addAssembly("METER", "1", false);

    EXPECT_FALSE(BuildDistributionList().failed());

    EXPECT_THAT(queueRows(), ElementsAre(".. PIPE|Steel pipe|4|MAIN A1|MAIN B2",
                                         ".+ KIT|KIT part|2||",
                                         ".- KIT|KIT part|3||",
                                         ".. BOLT|  BOLT part|2||",
                                         ".. METER|  METER part|1||",
                                         ".+ METER|METER part|1||"));
    const std::vector<DistributionRow>& rows = distributionQueue();
    EXPECT_EQ(rows[2].type, DistributionRowType::AssemblyHeader);
    EXPECT_EQ(rows[2].assemblyId, expanded);
    EXPECT_EQ(rows[3].type, DistributionRowType::Component);
    EXPECT_EQ(rows[3].assemblyId, 0u);
}

// Marks reach the file only here: a line whose row changed its mark is written, a line whose
// mark stayed is not written at all, and a line the rows do not show (added by another user
// since they were read) keeps its stored mark. Component and header rows are never stored.
TEST_F(DistributionList, OkStoresTheMarksOfTheLinesInTheRowsAndCountsTheFilledLines) {
    const std::uint32_t marked = addPick("PIPE", "1");
    const std::uint32_t unmarked = addPick("PIPE", "2", 1);
    const std::uint32_t kept = addPick("PIPE", "3", 1);
    const std::uint32_t assembly = addAssembly("KIT", "1", true);
    const std::uint32_t component = storeComponent(assembly, "BOLT", "2", "2");
    EXPECT_FALSE(BuildDistributionList().failed());
    const std::uint32_t added = addPick("PIPE", "4", 1);
    for (DistributionRow& row : distributionQueue()) row.marked = row.detailId != unmarked;
    runSql(folder, "CREATE TRIGGER unchanged BEFORE UPDATE ON INTkDet WHEN OLD.Filled = NEW.Filled "
                   "BEGIN SELECT RAISE(ABORT, 'written unchanged'); END");

    const LineFillCount count = storeLineMarks();

    EXPECT_EQ(count.code, 0);
    EXPECT_EQ(count.filled, 3);
    EXPECT_EQ(count.total, 4);
    EXPECT_EQ(filledOnFile(marked), 1);
    EXPECT_EQ(filledOnFile(unmarked), 0);
    EXPECT_EQ(filledOnFile(kept), 1);
    EXPECT_EQ(filledOnFile(added), 1);
    EXPECT_EQ(filledOnFile(component), 0);
    INAsHd.clear();
    INAH.RecordID = assembly;
    ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
    EXPECT_EQ(INAH.Filled, 0);
}

// A mark the user left as it was read is not stored over what another station stored since:
// its tag or untag stands, and counts.
TEST_F(DistributionList, OkKeepsTheMarksAnotherStationStoredOnLinesTheUserLeftAlone) {
    const std::uint32_t taggedElsewhere = addPick("PIPE", "1");
    const std::uint32_t untaggedElsewhere = addPick("PIPE", "2", 1);
    const std::uint32_t changedHere = addPick("PIPE", "3");
    EXPECT_FALSE(BuildDistributionList().failed());
    runSql(folder, "UPDATE INTkDet SET Filled = 1 - Filled WHERE DetailID IN (" + std::to_string(taggedElsewhere) +
                       ", " + std::to_string(untaggedElsewhere) + ")");
    for (DistributionRow& row : distributionQueue()) row.marked = row.marked != (row.detailId == changedHere);

    const LineFillCount count = storeLineMarks();

    EXPECT_EQ(count.code, 0);
    EXPECT_EQ(count.filled, 2);
    EXPECT_EQ(filledOnFile(taggedElsewhere), 1);
    EXPECT_EQ(filledOnFile(untaggedElsewhere), 0);
    EXPECT_EQ(filledOnFile(changedHere), 1);
}

TEST_F(DistributionList, AMarkThatCannotBeStoredLeavesEveryMarkAsItWas) {
    const std::uint32_t first = addPick("PIPE", "1");
    const std::uint32_t second = addPick("PIPE", "2");
    EXPECT_FALSE(BuildDistributionList().failed());
    for (DistributionRow& row : distributionQueue()) row.marked = true;
    runSql(folder, "CREATE TRIGGER refuse BEFORE UPDATE ON INTkDet WHEN NEW.DetailID = " + std::to_string(second) +
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_NE(storeLineMarks().code, 0);

    EXPECT_EQ(filledOnFile(first), 0);
    EXPECT_EQ(filledOnFile(second), 0);
}

TEST_F(DistributionList, TheTicketsStatusFollowsItsFilledLines) {
    struct Case {
        int filled, total;
        std::uint8_t status;
    };
    for (const Case& c : {Case{2, 3, 2}, Case{3, 3, 3}, Case{0, 3, 1}, Case{0, 0, 3}})
        EXPECT_EQ(fillStatus(c.filled, c.total), c.status) << c.filled << " of " << c.total;
}

}  // namespace
}  // namespace krv::test
