/*
 * Checks three locator helpers: a step locator that keeps only the last key typed, an incremental
 * locator that builds its text key by key, and a step string that maps values between two limits
 * to percentiles and back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/incremental_locator_class.h"
#include "platform/classlib/step_locator_class.h"
#include "platform/classlib/step_string_class.h"
#include "platform/runtime/ui/keys.h"

namespace krv {
namespace {

TEST(StepLocator, EachKeyStartsTheTextAfreshAndKeysThatTypeNothingAreLeft) {
    StepLocatorClass step;
    step.Init("INL:LocationID");
    EXPECT_TRUE(step.TakeKey('B'));
    EXPECT_TRUE(step.TakeKey('7'));
    // Each accepted key replaces the whole text, so 'B' then '7' leaves "7".
    EXPECT_EQ(step.text(), "7");
    // Keys that type nothing, backspace included, return false and leave the text as it was.
    for (int key : std::vector<int>{ui::key::space, ui::key::f2, 'A' | ui::key::ctrl, ui::key::backspace}) EXPECT_FALSE(step.TakeKey(key)) << key;
    EXPECT_EQ(step.text(), "7");
}

TEST(IncrementalLocator, KeysBuildUpTheTextAndBackspaceTakesOneOff) {
    IncrementalLocatorClass locator;
    locator.Init("INM:ItemID", 3);
    EXPECT_FALSE(locator.TakeKey(ui::key::space));   // a leading blank finds nothing
    // Shift gives the capital, unshifted letters come out lower-case, and a blank after the first
    // character is kept.
    for (int key : std::vector<int>{'B' | ui::key::shift, 'O', 'L', ui::key::space, 'T', ui::key::keypadMinus, 101}) EXPECT_TRUE(locator.TakeKey(key));
    EXPECT_EQ(locator.text(), "Bol t-5");
    EXPECT_TRUE(locator.TakeKey(ui::key::backspace));
    EXPECT_EQ(locator.text(), "Bol t-");
    locator.setField("INM:Description");   // a new field starts afresh
    EXPECT_EQ(locator.text(), "");
    EXPECT_FALSE(locator.TakeKey(ui::key::backspace));
    EXPECT_EQ(locator.control(), 3);
}

TEST(StepString, PlacesValuesBetweenTheLimitsAndBack) {
    StepStringClass step;
    step.SetLimit("BOLT-100", "BOLT-900");
    // The comparison ignores case, and values below the low limit or above the high one clamp to 0
    // and 100.
    EXPECT_EQ(step.GetPercentile("bolt-100"), 0);
    EXPECT_EQ(step.GetPercentile("BOLT-500"), 50);
    EXPECT_EQ(step.GetPercentile("ANCHOR"), 0);
    EXPECT_EQ(step.GetPercentile("ZINC"), 100);
    EXPECT_EQ(step.GetValue(0), "BOLT-100");
    EXPECT_EQ(step.GetValue(100), "BOLT-900");
    EXPECT_EQ(step.GetValue(50).substr(0, 6), "BOLT-5");
    EXPECT_EQ(step.GetPercentile(step.GetValue(25)), 25);
}

}  // namespace
}  // namespace krv
