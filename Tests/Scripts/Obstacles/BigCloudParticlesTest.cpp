#include <gtest/gtest.h>

#include "Tests/Support/Harness.h"

namespace {
TEST(BigCloudParticles, AnythingEnteringSwitchesTheCloudsOnForGood) {
    Harness h;
    ASSERT_TRUE(h.LoadFixture("obstacles/clouds.json")) << h.log().Dump();
    GameObject& clouds = *h.Find("Clouds");
    h.StepSeconds(0.8, 0.02f); // the crate falls into the zone
    EXPECT_TRUE(clouds.ActiveSelf());
    h.StepSeconds(1.5, 0.02f); // and out of it
    EXPECT_LT(h.Find("Crate")->Position().y, -2.0f);
    EXPECT_TRUE(clouds.ActiveSelf());
}
} // namespace
