#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_data_folder.h"
#include "transactions/batches/posting_presence.h"

namespace krv::test {
namespace {

struct Poster {
    std::string user;
    std::string company;
};

struct PresencePair {
    Poster posting;
    Poster other;
};

// Ids that differ only in bytes a file name cannot hold as they are ("\212" and "\216" are
// two letters of the code page beyond ASCII), or in where the parts meet: each pair must still
// be two posters with a lock each.
const PresencePair distinctPosters[] = {
    {{"\212AB", "DEMO"}, {"\216AB", "DEMO"}},
    {{"A_B", "DEMO"}, {"A.B", "DEMO"}},
    {{"A_2EB", "DEMO"}, {"A.B", "DEMO"}},
    {{"B", "DEMO-A"}, {"A-B", "DEMO"}},
};

TEST(PostingPresence, EachUserOfEachCompanyHasALockOfTheirOwn) {
    TempDataFolder folder;
    for (const auto& [posting, other] : distinctPosters) {
        SCOPED_TRACE(posting.user + "/" + posting.company + " beside " + other.user + "/" + other.company);
        PostingPresence first;
        ASSERT_TRUE(first.take(posting.user, posting.company));
        EXPECT_TRUE(postingPresent(posting.user, posting.company));
        EXPECT_FALSE(postingPresent(other.user, other.company)) << "the other one is not posting";
        PostingPresence second;
        EXPECT_TRUE(second.take(other.user, other.company));
    }
}

TEST(PostingPresence, ASecondSessionOfTheSameUserFindsTheLockTaken) {
    TempDataFolder folder;
    PostingPresence first;
    ASSERT_TRUE(first.take("\212AB", "DEMO"));
    PostingPresence second;
    EXPECT_FALSE(second.take("\212AB", "DEMO"));
}

}  // namespace
}  // namespace krv::test
