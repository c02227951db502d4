// A list of rows longer than memory should hold keeps a few of them in memory and gives
// any run of them back by position, byte for byte; copies share their rows and go on apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/spooled_rows.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

constexpr std::size_t kRows = 3000;

std::vector<std::string> rowsOf(const SpooledRows& list, std::size_t first, std::size_t count) {
    std::vector<std::string> rows;
    EXPECT_TRUE(list.read(first, count, [&](const std::string& row) { rows.push_back(row); }));
    return rows;
}

// Makes the temporary files in `folder` while it lives.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const std::filesystem::path& folder) { setTempFolder(folder.string()); }
    ~TemporaryFolderAt() { setTempFolder(""); }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;
};

class SpooledRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string odd[] = {"",
                                   "two\nlines",
                                   std::string("nul\0inside", 10),
                                   "\xbd\xe9\xff",
                                   std::string(5000, 'x'),
                                   "trailing blanks   "};
        for (std::size_t n = 0; n < kRows; ++n)
            given.push_back(n % 97 < 6 ? odd[n % 97] : "/tmp/krv-page-x/page" + std::to_string(n + 1) + ".wmf");
    }
    std::vector<std::string> given;
    std::vector<std::string> slice(std::size_t first, std::size_t end) const {
        return {given.begin() + static_cast<std::ptrdiff_t>(first), given.begin() + static_cast<std::ptrdiff_t>(end)};
    }
};

TEST_F(SpooledRowsTest, ALongListHoldsAFewRowsAndGivesBackAnyRunOfThem) {
    TempFolder folder("krv-spooled-rows-test");
    TemporaryFolderAt temporary(folder.path());
    SpooledRows list;
    for (const std::string& row : given) list.add(row);

    EXPECT_EQ(list.size(), kRows);
    EXPECT_LT(list.held(), 64u) << "the rows are not kept in memory";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(files[0]), kRows * 20);
    struct Run {
        std::size_t first, count, end;
    };
    // From the start, across the places where the file's rows and the held ones meet, within
    // and across the file's marks, the held rows alone, and past the end.
    const Run runs[] = {{0, 5, 5},          {31, 2, 33},           {63, 70, 133},          {1000, 1, 1001},
                        {2940, 100, kRows}, {kRows - 3, 3, kRows}, {kRows - 1, 10, kRows}, {kRows, 5, kRows}};
    for (const Run& run : runs)
        EXPECT_EQ(rowsOf(list, run.first, run.count), slice(run.first, run.end)) << run.first << "+" << run.count;
    // One row at a time, backwards and then forwards, as a previewer pages.
    for (std::size_t n : {2999u, 1500u, 1499u, 64u, 63u, 0u, 1u, 2000u}) EXPECT_EQ(list[n], given[n]) << n;
    EXPECT_EQ(list.toVector(), given);
    std::vector<std::string> walked;
    for (const std::string& row : list) walked.push_back(row);
    EXPECT_EQ(walked, given);
}

// Past some tens of thousands of rows the spool keeps its file positions further apart;
// every row is still found where it was added, whichever position a read starts from.
TEST_F(SpooledRowsTest, AListOfManyThousandRowsGivesBackEveryRowFromAnyPosition) {
    TempFolder folder("krv-spooled-rows-test");
    TemporaryFolderAt temporary(folder.path());
    constexpr std::size_t kMany = 140000;
    const auto rowAt = [](std::size_t n) { return "page" + std::to_string(n) + std::string(n % 7, ' '); };
    SpooledRows list;
    for (std::size_t n = 0; n < kMany; ++n) list.add(rowAt(n));

    ASSERT_EQ(list.size(), kMany);
    for (std::size_t first : {0u, 31u, 32767u, 32768u, 65535u, 65537u, 99999u, 131071u, 131072u, 139990u}) {
        std::vector<std::string> expected;
        for (std::size_t n = first; n < std::min(first + 20, kMany); ++n) expected.push_back(rowAt(n));
        EXPECT_EQ(rowsOf(list, first, 20), expected) << first;
    }
    EXPECT_EQ(list[kMany - 1], rowAt(kMany - 1));
    std::size_t walked = 0;
    for (const std::string& row : list) EXPECT_EQ(row, rowAt(walked++));
    EXPECT_EQ(walked, kMany);
}

TEST_F(SpooledRowsTest, RowsThatCannotBeReadBackAreAFailureNotAShorterList) {
    TempFolder folder("krv-spooled-rows-test");
    TemporaryFolderAt temporary(folder.path());
    SpooledRows list;
    for (const std::string& row : given) list.add(row);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry.path());

    clearError();
    EXPECT_EQ(list.toVector(), std::nullopt);
    EXPECT_NE(threadError().code, 0) << "the reason is told";
}

TEST_F(SpooledRowsTest, ACopySharesTheRowsAndEachListGoesOnByItself) {
    SpooledRows report;
    for (std::size_t n = 0; n < 200; ++n) report.add(given[n]);
    SpooledRows taken = report;
    report.add("after the copy");
    taken.add(given[200]);
    taken.add(given[201]);

    EXPECT_EQ(report.size(), 201u);
    EXPECT_EQ(report[200], "after the copy");
    EXPECT_EQ(taken.toVector(), slice(0, 202));
    report.clear();
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(rowsOf(taken, 150, 52), slice(150, 202)) << "emptying one list leaves its copies";
    report.add("a new report");
    EXPECT_EQ(report.toVector(), std::vector<std::string>{"a new report"});
}

TEST_F(SpooledRowsTest, WithoutATemporaryFolderTheRowsStayInMemoryAndNoneIsLost) {
    TempFolder folder("krv-spooled-rows-test");
    TemporaryFolderAt temporary(folder.path() / "missing");
    SpooledRows list;
    for (std::size_t n = 0; n < 300; ++n) list.add(given[n]);
    EXPECT_EQ(list.held(), 300u);
    EXPECT_EQ(list.toVector(), slice(0, 300));
    EXPECT_EQ(rowsOf(list, 290, 20), slice(290, 300));
}

}  // namespace
}  // namespace krv
