/*
 * Checks that toggleAssemblyExpanded flips a stored header's Expanded flag, does nothing for a
 * header that is not stored, and, when the write is refused, shows one message and leaves the flag
 * as stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/raw_sql.h"
#include "transactions/tickets/assembly_expansion.h"
#include "assembly_fixture.h"

namespace krv::test {
namespace {

using AssemblyExpansion = AssemblyTest;

TEST_F(AssemblyExpansion, FlipsTheStoredChoiceAndLeavesAGoneAssemblyAlone) {
    const std::uint32_t assembly = storeHeader("BOLT", "1");
    auto expanded = [&] {
        INAsHd.clear();
        INAH.RecordID = assembly;
        EXPECT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
        return static_cast<int>(INAH.Expanded);
    };
    // A stored 1 becomes 0; 0 and any other value, such as 7, become 1.
    for (int stored : {0, 1, 7}) {
        // Reading first makes INAH the stored record, so the put rewrites it.
        expanded();
        INAH.Expanded = static_cast<unsigned>(stored);
        ASSERT_EQ(INAsHd.put(), 0);
        EXPECT_EQ(toggleAssemblyExpanded(assembly), 0);
        EXPECT_EQ(expanded(), stored == 1 ? 0 : 1) << stored;
    }
    EXPECT_EQ(toggleAssemblyExpanded(assembly + 1), 0);
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(AssemblyExpansion, AFailedWriteIsShownAndChangesNothing) {
    const std::uint32_t assembly = storeHeader("BOLT", "1");
    // Every update of INAsHd now fails.
    runSql(folder, "CREATE TRIGGER refuse BEFORE UPDATE ON INAsHd BEGIN SELECT RAISE(ABORT, 'refused'); END");
    user.answerMessage(" Saving INAsHd", 1);

    EXPECT_NE(toggleAssemblyExpanded(assembly), 0);

    ASSERT_EQ(user.messages().size(), 1u);
    INAsHd.clear();
    INAH.RecordID = assembly;
    ASSERT_EQ(INAsHd.get(INAsHdRecord::KeyRecordID), 0);
    EXPECT_EQ(INAH.Expanded, 0);
}

}  // namespace
}  // namespace krv::test
