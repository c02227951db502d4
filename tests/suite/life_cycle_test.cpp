/*
 * Calls the INIT and KILL entry points of several suite modules directly. It checks that each call
 * logs one call-log entry, in call order, named module and entry, with flags telling whether the
 * error and INI objects passed were non-null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/call_log.h"
#include "suite/krvap.h"
#include "suite/krvar.h"
#include "suite/krvdata.h"
#include "suite/krveq.h"
#include "suite/krvgl.h"
#include "suite/krvjc.h"
#include "suite/krvmisc.h"

namespace krv::test {
namespace {

TEST(LifeCycleTest, EachEntryIsLoggedInOrderWithTheObjectsItWasGiven) {
    suite::clearCallLog();
    auto* errors = reinterpret_cast<ErrorClass*>(0x10);  // never used through the pointer
    KRVDATA_INIT(errors, nullptr);
    KRVMISC_INIT(nullptr, nullptr);
    KRVJC_KILL();
    // The cast pointer only needs to be non-null, because the entry records just whether an INI
    // object was given.
    KRVGL_INIT(nullptr, reinterpret_cast<INIClass*>(0x20));

    std::vector<suite::SiblingCall> calls = suite::callLog();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].entry, "KRVDATA:INIT");
    EXPECT_TRUE(calls[0].errorsGiven);
    EXPECT_FALSE(calls[0].iniGiven);
    EXPECT_EQ(calls[1].entry, "KRVMISC:INIT");
    EXPECT_FALSE(calls[1].errorsGiven || calls[1].iniGiven);
    EXPECT_EQ(calls[2].entry, "KRVJC:KILL");
    EXPECT_EQ(calls[3].entry, "KRVGL:INIT");
    EXPECT_TRUE(calls[3].iniGiven);
}

}  // namespace
}  // namespace krv::test
