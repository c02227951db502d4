/*
 * Tests halt, which hands a code and message to the installed halt hook, or ends the process with
 * that code and message when no hook is set. The fixture installs throwHalt before each test and
 * puts back the hook it replaced afterwards, so a halt becomes a HaltException that the test can
 * catch.
 */
#include "platform/runtime/core/halt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace krv {
namespace {

class HaltTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setHaltHook(throwHalt); }
    void TearDown() override { setHaltHook(previous_); }

private:
    HaltHook previous_;
};

TEST_F(HaltTest, TheHookSeesTheHaltAndATestCatchesIt) {
    try {
        halt(3, "Unable to open INMaster");
        FAIL() << "halt returned";
    } catch (const HaltException& e) {
        EXPECT_EQ(e.code(), 3);
        EXPECT_STREQ(e.what(), "Unable to open INMaster");
    }
}

TEST_F(HaltTest, AHookCanCleanUpAndHandOnToTheOneBefore) {
    std::vector<std::string> log;
    setHaltHook([&](int code, std::string_view message) {
        log.push_back("rolled back for " + std::to_string(code));
        throwHalt(code, message);
    });
    // The earlier hook is held in a shared_ptr and filled only after setHaltHook returns it,
    // because the lambda must exist before the hook it replaces is known. The newest hook runs
    // first and then calls the older one, which is why "files closed" is logged before "rolled
    // back for 1".
    auto earlier = std::make_shared<HaltHook>();
    *earlier = setHaltHook([&log, earlier](int code, std::string_view message) {
        log.push_back("files closed");
        (*earlier)(code, message);
    });
    EXPECT_THROW(halt(1), HaltException);
    EXPECT_EQ(log, (std::vector<std::string>{"files closed", "rolled back for 1"}));
}

TEST(HaltDeathTest, WithoutAHookTheProcessEnds) {
    HaltHook previous = setHaltHook(nullptr);
    EXPECT_EXIT(halt(7, "stopped"), ::testing::ExitedWithCode(7), "stopped");
    setHaltHook(previous);
}

}  // namespace
}  // namespace krv
