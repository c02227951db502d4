/*
 * Tests two helpers for job lines. One completes a typed cost code from a three-character number
 * and the key typed after it. The other lists the open jobs whose names begin with a typed text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/jc_header.h"
#include "transactions/lines/job_offsets.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using JobOffsets = TransactionsTest;

// Keys after the three-character number turn into types: 1 into L, 2 into M, 3 into S, '.' into E,
// 6 into G and 9 into B. A plain number takes the type passed in. A 7 key, a shorter or longer
// code, and empty text are kept as typed. Trailing spaces are clipped.
TEST(CostCodeCompletion, TheNumberTakesItsPlainTypeAndAKeyAfterItBecomesItsType) {
    struct Case {
        const char* typed;
        const char* completed;
    };
    for (const Case& c : {Case{"123", "123L"}, Case{"1231", "123L"}, Case{"1232", "123M"}, Case{"1233", "123S"},
                          Case{"123.", "123E"}, Case{"1236", "123G"}, Case{"1239", "123B"}, Case{"1237", "1237"},
                          Case{"12", "12"}, Case{"12345", "12345"}, Case{"123M  ", "123M"}, Case{"", ""}})
        EXPECT_EQ(completeCostCode(c.typed, 3, CostType::Labor), c.completed) << c.typed;
    EXPECT_EQ(completeCostCode("123", 3, CostType::Material), "123M");   // a pick line's plain type
    EXPECT_EQ(completeCostCode("1231", 3, CostType::Material), "123L");  // a typed key still names its own type
}

// The match ignores case and compares only the start of the name. J3 is closed and J4 is not
// active, so neither is listed. Each result reads "id - name".
TEST_F(JobOffsets, ATextThatIsNoJobIdFindsTheOpenJobsWhoseNamesBeginWithIt) {
    ASSERT_EQ(openFiles({&JCHeader}), 0);
    struct Job {
        const char* id;
        const char* name;
        int active;
        int closed;
    };
    for (const Job& j : {Job{"J1", "Harbour bridge", 1, 0}, Job{"J2", "harbour tunnel", 1, 0},
                         Job{"J3", "Harbour closed", 1, 1}, Job{"J4", "Harbour idle", 0, 0}, Job{"J5", "Hill road", 1, 0},
                         Job{"HARB", "Somewhere", 1, 0}}) {
        JCHeader.clear();
        JCH.JobID = j.id;
        JCH.JobName = j.name;
        JCH.Active = static_cast<unsigned>(j.active);
        JCH.Closed = static_cast<unsigned>(j.closed);
        ASSERT_EQ(JCHeader.add(), 0);
    }
    ReadStatus read;
    EXPECT_THAT(jobsNamedLike("HARBOUR", read), ElementsAre("J1 - Harbour bridge", "J2 - harbour tunnel"));
    EXPECT_THAT(jobsNamedLike("harbour b", read), ElementsAre("J1 - Harbour bridge"));
    // Names begin with "Harb", but HARB is a job's own id, so nothing is listed.
    EXPECT_TRUE(jobsNamedLike("HARB", read).empty());  // a job id
    EXPECT_TRUE(jobsNamedLike("Zoo", read).empty());
    EXPECT_TRUE(jobsNamedLike("  ", read).empty());
    EXPECT_FALSE(read.failed());
}

}  // namespace
}  // namespace krv::test
