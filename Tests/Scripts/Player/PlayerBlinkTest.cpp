/*
 * Steps a scene with the Player prefab through 40 seconds of game time, notes each moment the
 * ball's Animator enters its Blink state, and checks the gaps between them and how far the left
 * eye flattens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Tests/Support/Harness.h"

namespace {
TEST(PlayerBlink, TheBallBlinksEveryFiveToNineSecondsFromItsStart) {
    Random::InitState(5);
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"prefab": "Player", "id": "player"}]})")) << h.log().Dump();
    h.Step();
    const double start = Time::TimeSinceStartPrecise();
    const Animator& animator = *h.Get<Animator>("Player/Ball");
    std::vector<double> blinks;
    float squashed = 1.0f;
    while (Time::TimeSinceStartPrecise() < start + 40.0) {
        // The state is sampled before and after the step, so a blink lasting several frames is
        // noted once.
        const bool was_blinking = animator.IsInState("Blink");
        h.Step();
        if (animator.IsInState("Blink") && !was_blinking)
            blinks.push_back(Time::TimeSinceStartPrecise());
        if (animator.IsInState("Blink"))
            squashed = std::min(squashed, h.Find("Player/Ball/Eyes/EyeLeft")->LocalScale().y);
    }
    // Gaps of at most about 9.03 seconds put the fourth blink before 36.2, inside the 40.
    ASSERT_GE(blinks.size(), 4u);
    double last = start;
    for (double blink : blinks) {
        EXPECT_GE(blink - last, 5.0);
        EXPECT_LE(blink - last, 9.0 + 1.0 / 30.0);
        last = blink;
    }
    EXPECT_LT(squashed, 0.2f) << "the eyes shut while the ball blinks";
}
} // namespace
