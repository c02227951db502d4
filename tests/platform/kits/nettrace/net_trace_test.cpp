#include "platform/kits/nettrace/net_trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace krv {
namespace {

class NetTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/krv-nettrace-XXXXXX";
        folder_ = mkdtemp(pattern);
        netTrace().clear();
        netTrace().setFolder({});
    }
    void TearDown() override {
        netTrace().setFolder({});
        netTrace().clear();
        std::filesystem::remove_all(folder_);
    }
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
    EXPECT_EQ(readFile(netTrace().logFile()),
              "[Nettalk Template] NetTalk Template version 8.25\nsecond\ncaf\xC3\xA9 \xE2\x82\xAC\n");
    EXPECT_EQ(netTrace().fileError(), "");
}

TEST_F(NetTraceTest, UnwritableFolderIsReportedAndTheLineIsStillKept) {
    netTrace().setFolder(folder_ / "missing");
    NetDebugTrace("kept");
    EXPECT_EQ(netTrace().lines(), std::vector<std::string>{"kept"});
    EXPECT_NE(netTrace().fileError().find("net-trace.log"), std::string::npos);
}

TEST_F(NetTraceTest, CallBackWindowClosesOnce) {
    EXPECT_TRUE(netTrace().callBackWindowOpen());
    NetCloseCallBackWindow();
    EXPECT_FALSE(netTrace().callBackWindowOpen());
}

}  // namespace
}  // namespace krv
