#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Tests/Support/Harness.h"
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

struct KickCase {
    const char* name;
    float angle; // of the launch, degrees above the ground
};

class PlaygroundKick : public ::testing::TestWithParam<KickCase> {};

// A kick from rest on the grass: the flight is the plain throw of the leg's 6 units per second,
// and the ball comes to rest within two of its widths (2 units) of where it lands.
TEST_P(PlaygroundKick, FliesItsThrowAndSettlesSoonAfterLanding) {
    const float angle = GetParam().angle * Mathf::DEG2RAD;
    const int drag_x = static_cast<int>(std::lround(640 - 100 * std::cos(angle)));
    const int drag_y = static_cast<int>(std::lround(360 - 100 * std::sin(angle)));
    Harness h;
    // The switch is on when the game starts; a level played before may have left it off.
    TouchMovableJoystick::ToggleInput(true);
    ASSERT_TRUE(h.LoadFixture(std::string(UNIPEDE_SOURCE_DIR) + "/Content/scenes/Playground.json"))
        << h.log().Dump();
    ASSERT_TRUE(h.SetInput("30 touch began 640 360\n31 touch moved " + std::to_string(drag_x) + " " +
                           std::to_string(drag_y) + "\n45 touch ended " + std::to_string(drag_x) + " " +
                           std::to_string(drag_y) + "\n"));
    const GameObject& ball = *h.Find("Player/Ball");
    const Rigidbody2D& body = *ball.GetComponent<Rigidbody2D>();
    h.Step(45);
    const Vector3 rest = ball.Position();
    auto on_ground = [&] { return ball.Position().y < rest.y + 0.02f; };
    while (on_ground() && h.Frame() < 60)
        h.Step();
    while (!on_ground() && h.Frame() < 240)
        h.Step();
    const float landed = ball.Position().x;
    const float speed = 6.0f;
    EXPECT_NEAR(landed - rest.x, speed * speed * std::sin(2 * angle) / 9.81f, 0.15f) << "the throw";
    h.Step(4 * 60);
    EXPECT_LT(body.Velocity().Magnitude(), 0.01f) << "still rolling";
    EXPECT_LT(ball.Position().x - landed, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Playground, PlaygroundKick,
                         ::testing::Values(KickCase{"Diagonal", 45}, KickCase{"Steep", 60}),
                         [](const auto& test) { return std::string(test.param.name); });
} // namespace
