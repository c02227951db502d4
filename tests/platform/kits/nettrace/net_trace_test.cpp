/*
 * Tests the shared netTrace log. NetDebugTrace adds each line to it in memory and, once a folder
 * is set, to a log file there. The log is shared, so SetUp and TearDown both clear its lines and
 * unset its folder to keep tests from seeing each other's lines.
 */
#include "platform/kits/nettrace/net_trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

class NetTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temp_.path();
        netTrace().clear();
        netTrace().setFolder({});
    }
    void TearDown() override {
        netTrace().setFolder({});
        netTrace().clear();
    }
    TempFolder temp_{"krv-nettrace"};
    std::filesystem::path folder_;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(NetTraceTest, LinesKeepTheirOrderInMemoryAndInTheLogFile) {
    netTrace().setFolder(folder_);
    NetDebugTrace("[Nettalk Template] NetTalk Template version 8.25");
    NetDebugTrace("second");
    NetDebugTrace("caf\xE9 \x80");  // Windows-1252 bytes

    EXPECT_EQ(netTrace().lines(),
              (std::vector<std::string>{"[Nettalk Template] NetTalk Template version 8.25", "second",
                                        "caf\xE9 \x80"}));
    // The file holds the same lines, each ending in a newline. The last line's non-ASCII bytes are
    // written in a different encoding from the in-memory copy.
    EXPECT_EQ(readFile(netTrace().logFile()),
              "[Nettalk Template] NetTalk Template version 8.25\nsecond\ncaf\xC3\xA9 \xE2\x82\xAC\n");
    EXPECT_EQ(netTrace().fileError(), "");
}

TEST_F(NetTraceTest, UnwritableFolderIsReportedAndTheLineIsStillKept) {
    // The folder does not exist, yet the line is still kept in memory, and fileError names
    // net-trace.log.
    netTrace().setFolder(folder_ / "missing");
    NetDebugTrace("kept");
    EXPECT_EQ(netTrace().lines(), std::vector<std::string>{"kept"});
    EXPECT_NE(netTrace().fileError().find("net-trace.log"), std::string::npos);
}

TEST_F(NetTraceTest, CallBackWindowClosesOnce) {
    // The call-back window is open at the start of this test, and one close call shuts it.
    EXPECT_TRUE(netTrace().callBackWindowOpen());
    NetCloseCallBackWindow();
    EXPECT_FALSE(netTrace().callBackWindowOpen());
}

}  // namespace
}  // namespace krv
