#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Tests/Support/HeadlessRun.h"

namespace {
using json = nlohmann::json;

float Speed(const json& ball) {
    return std::hypot(ball["body"]["velocity"][0].get<float>(), ball["body"]["velocity"][1].get<float>());
}

// The replay drags from (640, 360) down and to the left to (560, 280) over frames 60 to 64 and
// lifts the finger at frame 80; the real program runs it headless.
TEST(Playground, ScriptedDragAndReleaseKicksTheBallOffTheGroundAwayFromTheDrag) {
    const HeadlessRun run =
        HeadlessRun::Play("scenes/Playground.json", "replays/playground.txt", 111, {59, 79, 90, 110});
    ASSERT_TRUE(run.ok) << run.log;
    auto ball = [&](long frame) -> const json& { return run.Object(frame, "Player/Ball"); };
    for (long frame : {59L, 79L})
        EXPECT_LT(Speed(ball(frame)), 0.05f) << "at rest before the release, frame " << frame;
    const float rest_height = ball(79)["position"][1];
    EXPECT_TRUE(run.frames.at(79)["inputEnabled"].get<bool>());

    const json& flying = ball(90);
    const float vx = flying["body"]["velocity"][0];
    const float vy = flying["body"]["velocity"][1];
    const float away = (vx + vy) / std::sqrt(2.0f) / Speed(flying); // cosine to minus the drag
    EXPECT_GT(Speed(flying), 3.0f);
    EXPECT_GT(away, 0.9f);
    EXPECT_GT(ball(110)["position"][0].get<float>(), ball(79)["position"][0].get<float>() + 1.0f);
    EXPECT_GT(ball(110)["position"][1].get<float>(), rest_height + 0.3f);
}
} // namespace
