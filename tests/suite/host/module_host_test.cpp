/*
 * Loads the probe library through host::ModuleHost, runs its procedures, and uses the suite's
 * shared call log to check which library entry points the host called and in what order. The log
 * keeps entries across tests, so each test clears it before the calls it checks. entries() joins
 * each call's entry and argument with a space, so a call with no argument ends in a trailing
 * space.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "suite/call_log.h"
#include "suite/host/demo_company.h"
#include "suite/host/module_host.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const suite::SiblingCall& call : suite::callLog()) names.push_back(call.entry + " " + call.argument);
    return names;
}

TEST(ModuleHostTest, DrivesTheLibraryThroughItsWholeLifeInOrder) {
    suite::clearCallLog();
    std::string error;
    auto module = host::ModuleHost::load(KRV_HOST_PROBE, "/netall", error);
    ASSERT_TRUE(module) << error;
    module->init();
    ASSERT_TRUE(module->run("ProbeSession", {"", "ADM", "DEMO"}, nullptr, error)) << error;
    module->kill();
    module->kill();  // once only
    module.reset();

    // The log must read in this order: the command line, LibraryLoad and a ThreadStart before
    // INIT; the run between its own ThreadStart and ThreadEnd; KILL once, followed by a ThreadEnd,
    // though kill is called twice; then LibraryUnload when the host is reset.
    EXPECT_THAT(entries(), ElementsAre("probe:SetCommandLine /netall", "probe:LibraryLoad ", "probe:ThreadStart ",
                                       "probe:INIT ", "probe:ThreadStart ", testing::StartsWith("probe:ProbeSession ADM"),
                                       "probe:ThreadEnd ", "probe:KILL ", "probe:ThreadEnd ", "probe:LibraryUnload "));
}

TEST(ModuleHostTest, TheLibrarySeesTheSessionTheHostSetUp) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    suite::clearCallLog();
    std::string error;
    auto module = host::ModuleHost::load(KRV_HOST_PROBE, "", error);
    ASSERT_TRUE(module) << error;
    ASSERT_TRUE(module->run("ProbeSession", {folder.path(), "ADM", "DEMO"}, nullptr, error));

    std::vector<suite::SiblingCall> calls = suite::callLog();
    auto seen = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.entry == "probe:ProbeSession"; });
    ASSERT_NE(seen, calls.end());
    // The probe logs GLO.USERID, USR.FirstName and dataFolder() joined by bars. So this holds only
    // if the run set the data folder and user from its arguments and loaded user ADM's row, whose
    // first name in the demo company is Avery.
    EXPECT_EQ(seen->argument, "ADM|Avery|" + folder.path());
}

TEST(ModuleHostTest, AMissingLibraryOrProcedureIsReported) {
    std::string error;
    EXPECT_FALSE(host::ModuleHost::load("/nonexistent/libkrvin.so", "", error));
    EXPECT_THAT(error, testing::HasSubstr("/nonexistent/libkrvin.so"));

    auto module = host::ModuleHost::load(KRV_HOST_PROBE, "", error);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->run("NoSuchProcedure", {}, nullptr, error));
    EXPECT_EQ(error, "the library has no procedure NoSuchProcedure");
}

TEST(ModuleHostTest, AProcedureThatThrowsStopsAloneAndItsThreadStillEnds) {
    std::string error;
    auto module = host::ModuleHost::load(KRV_HOST_PROBE, "", error);
    ASSERT_TRUE(module);
    // Clearing after the load leaves only the run's own entries, which shows ThreadEnd is still
    // logged when the procedure's exception escapes run.
    suite::clearCallLog();
    EXPECT_THROW(module->run("ProbeThrows", {}, nullptr, error), std::runtime_error);
    EXPECT_THAT(entries(), ElementsAre("probe:ThreadStart ", "probe:ThreadEnd "));
}

}  // namespace
}  // namespace krv::test
