#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Input/Letterbox.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/SceneDrawer.h"
#include "Tests/Support/Harness.h"

namespace {
// A ball gliding right at 3 units a second without gravity, a box standing still behind it, and
// a camera that follows the ball at once (no damping) when it is switched on.
std::string Scene(bool interpolate, bool follow) {
    return R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Marker", "position": [1, 1], "components": [{"type": "SpriteRenderer", "m_size": [1, 1]}]},
        {"name": "Ball", "id": "ball", "components": [
            {"type": "Rigidbody2D", "m_gravity_scale": 0, "m_interpolate": )" +
           std::string(interpolate ? "true" : "false") + R"(},
            {"type": "CircleCollider2D", "m_radius": 0.5},
            {"type": "SpriteRenderer", "m_shape": "circle", "m_sorting_order": 1}]},
        {"name": "Follow", "active": )" +
           std::string(follow ? "true" : "false") + R"(, "components": [
            {"type": "FollowCamera", "m_follow": "ball"},
            {"type": "FollowCameraBody", "m_offset": [0, 0, -10], "m_damping": [0, 0]}]}
    ]})";
}

// The centres (the fan's hub) of the marker and the ball on the output, in output pixels.
struct Drawn {
    Vector2 marker, ball;
};

Drawn Draw(World& world) {
    SceneDrawer drawer;
    DrawList list;
    drawer.Build(world, Letterbox({1280, 720}, {1280, 720}), list);
    // The marker's box is drawn first: its hub and four corners, then the ball's hub.
    return {list.Vertices()[0].position, list.Vertices()[5].position};
}

struct Glided {
    std::vector<Drawn> drawn;
    std::vector<float> stepped_x; // the ball's transform, the physics' truth
};

Glided Glide(bool interpolate, bool follow, float dt, int frames) {
    Harness h;
    EXPECT_TRUE(h.LoadText(Scene(interpolate, follow))) << h.log().Dump();
    h.Get<Rigidbody2D>("Ball")->SetVelocity({3, 0});
    h.Step(3, dt);
    Glided run;
    for (int i = 0; i < frames; ++i) {
        h.Step(1, dt);
        run.drawn.push_back(Draw(h.world()));
        run.stepped_x.push_back(h.Find("Ball")->Position().x);
    }
    return run;
}

// Steps along x of consecutive samples.
std::vector<float> Steps(const std::vector<Drawn>& drawn, Vector2 Drawn::*which) {
    std::vector<float> steps;
    for (size_t i = 1; i < drawn.size(); ++i)
        steps.push_back(std::fabs((drawn[i].*which).x - (drawn[i - 1].*which).x));
    return steps;
}

void ExpectSteady(const std::vector<float>& steps, const char* what, float dt) {
    const auto [low, high] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*low, 0.0f) << what << " repeats a drawn position at " << 1.0f / dt << " frames a second";
    EXPECT_LE(*high, *low * 1.1f) << what << " steps from " << *low << " to " << *high << " pixels at "
                                  << 1.0f / dt << " frames a second";
}

class InterpolatedMotion : public ::testing::TestWithParam<float> {};

TEST_P(InterpolatedMotion, TheBallIsDrawnInEvenStepsWhileItsPhysicsStepsAtFiftyHertz) {
    const float dt = GetParam();
    const Glided smooth = Glide(true, false, dt, 60);
    ExpectSteady(Steps(smooth.drawn, &Drawn::ball), "the drawn ball", dt);
    // Without it the same glide repeats drawn positions (no step in some frames); the physics
    // is the same either way.
    const Glided stepped = Glide(false, false, dt, 60);
    const std::vector<float> steps = Steps(stepped.drawn, &Drawn::ball);
    EXPECT_EQ(*std::min_element(steps.begin(), steps.end()), 0.0f);
    EXPECT_EQ(smooth.stepped_x, stepped.stepped_x);
}

TEST_P(InterpolatedMotion, ACameraFollowingTheBallPansInEvenStepsAndKeepsTheBallStill) {
    const float dt = GetParam();
    const Glided run = Glide(true, true, dt, 60);
    ExpectSteady(Steps(run.drawn, &Drawn::marker), "the standing marker", dt);
    for (const Drawn& d : run.drawn)
        EXPECT_NEAR(d.ball.x, 640.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, InterpolatedMotion, ::testing::Values(1.0f / 60.0f, 1.0f / 120.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             return std::to_string(static_cast<int>(std::lround(1.0f / p.param))) + "Hz";
                         });

TEST(InterpolatedMotionTeleport, ABodyMovedByCodeIsDrawnWhereItWasPutAtOnce) {
    Harness h;
    ASSERT_TRUE(h.LoadText(Scene(true, false))) << h.log().Dump();
    h.Get<Rigidbody2D>("Ball")->SetVelocity({3, 0});
    h.Step(10);
    h.Find("Ball")->SetPosition({-4, 2, 0});
    // The main camera at the origin draws 72 pixels a unit: (-4, 2) lands at (352, 216).
    const Vector2 before_any_step = Draw(h.world()).ball;
    EXPECT_NEAR(before_any_step.x, 352.0f, 0.01f);
    EXPECT_NEAR(before_any_step.y, 216.0f, 0.01f);
    h.Step(1);
    EXPECT_LT(std::fabs(Draw(h.world()).ball.x - 352.0f), 3.0f * 72.0f / 60.0f + 0.01f) << "swept, not put";
}
} // namespace
