// The export rows of a long report go to a spool file as they are added and come back
// whole and in order; a queue filled after it was emptied holds its rows as any queue does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/core/temp_folder.h"
#include "records/rx_queue.h"

namespace {

std::vector<std::string> everyRow(RxQueue& queue) {
    std::vector<std::string> rows;
    EXPECT_TRUE(queue.forEachRow([&](const std::string& row) { rows.push_back(row); }));
    return rows;
}

std::vector<std::filesystem::path> spoolFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path());
    return found;
}

class RxQueueTest : public ::testing::Test {
protected:
    krv::TempFolder folder{"krv-rows-test"};
    RxQueue queue;
};

TEST_F(RxQueueTest, ASpooledReportHoldsAFewRowsAndGivesBackEveryRowByteForByte) {
    queue.add(RxQueueRow{"Korvale Co"});
    ASSERT_TRUE(queue.spoolIn(folder.string()));
    std::vector<std::string> given{"Korvale Co"};
    const std::string odd[] = {"",
                               "two\nlines",
                               "cr\r\nlf",
                               std::string("nul\0inside", 10),
                               "\xbd\xe9\xff",
                               std::string(5000, 'x'),
                               "trailing blanks   "};
    for (int n = 0; n < 3000; ++n) {
        given.push_back(n % 100 < 7 ? odd[n % 100] : "ITEM-" + std::to_string(n) + "\tPipe fitting\t12.5");
        queue.add(RxQueueRow{given.back()});
    }

    EXPECT_LT(queue.records(), 64u) << "the rows are not kept in memory";
    EXPECT_GT(queue.spooledRecords(), 2900u);
    const std::vector<std::filesystem::path> files = spoolFiles(folder.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(files[0]), 3000u * 20);
    EXPECT_EQ(everyRow(queue), given);
    EXPECT_EQ(everyRow(queue), given) << "reading the rows leaves them in place";
}

TEST_F(RxQueueTest, EmptyingEndsTheSpoolSoRowsAddedAfterAreHeldAsInAnyQueue) {
    ASSERT_TRUE(queue.spoolIn(folder.string()));
    for (int n = 0; n < 200; ++n) queue.add(RxQueueRow{"row " + std::to_string(n)});

    queue.locked([](auto& rows) { rows.free(); });  // as the job-name choice empties it
    EXPECT_TRUE(spoolFiles(folder.path()).empty()) << "the spool file goes with its rows";
    EXPECT_TRUE(everyRow(queue).empty());
    for (int n = 0; n < 100; ++n) queue.add(RxQueueRow{"J" + std::to_string(n) + " - Lakeside"});
    EXPECT_EQ(queue.records(), 100u);  // a job-name choice lists them all from the queue itself
    ASSERT_TRUE(queue.get(100));
    EXPECT_EQ(queue.buffer().Text, "J99 - Lakeside");
}

TEST_F(RxQueueTest, WithoutAFileForTheSpoolTheRowsStayInMemoryAndNoneIsLost) {
    EXPECT_FALSE(queue.spoolIn((folder.path() / "missing").string()));
    std::vector<std::string> given;
    for (int n = 0; n < 300; ++n) {
        given.push_back("row " + std::to_string(n));
        queue.add(RxQueueRow{given.back()});
    }
    EXPECT_EQ(queue.records(), 300u);
    EXPECT_EQ(everyRow(queue), given);
}

// The threads of one session add to one queue: every row arrives once, each thread's in order.
TEST_F(RxQueueTest, TwoThreadsAddingWhileItSpoolsLoseNothing) {
    ASSERT_TRUE(queue.spoolIn(folder.string()));
    auto addRows = [this](char thread) {
        for (int n = 0; n < 5000; ++n) queue.add(RxQueueRow{std::string(1, thread) + std::to_string(n)});
    };
    std::thread first(addRows, 'A');
    std::thread second(addRows, 'B');
    first.join();
    second.join();

    int next[2] = {0, 0};
    for (const std::string& row : everyRow(queue)) {
        int& expected = next[row[0] - 'A'];
        ASSERT_EQ(row.substr(1), std::to_string(expected)) << row;
        ++expected;
    }
    EXPECT_EQ(next[0], 5000);
    EXPECT_EQ(next[1], 5000);
}

}  // namespace
