/*
 * Steps a scene with a ball and a follow camera and checks how CameraLookAhead shifts the x offset
 * of the camera body. A drag looks the opposite way, otherwise the ball's travel decides, and a
 * resting ball lets the offset ease back toward zero. Tests load the scene, set the drag and the
 * velocity, advance time and then read the offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/FollowCameraBody.h"
#include "Scripts/Camera/CameraLookAhead.h"
#include "Tests/Support/Harness.h"

namespace {
// A weightless ball and a follow camera that looks ahead of it with the default limit and speed.
std::string Scene(int initial_offset) {
    // Gravity is off so that the ball's velocity is just what the test sets. The body starts with
    // x at 0, while the look-ahead has its own initial x, pasted in here as a number.
    return R"({"objects": [
        {"name": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "PlayerCamera", "id": "camera", "components": [
            {"type": "FollowCamera", "m_follow": "ball"},
            {"type": "FollowCameraBody", "m_offset": [0, 2, -10]},
            {"type": "CameraLookAhead", "m_camera": "camera", "m_target": "ball", "m_initial_camera_offset": )" +
           std::to_string(initial_offset) + R"(}]},
        {"name": "Ball", "id": "ball", "components": [{"type": "Rigidbody2D", "m_gravity_scale": 0},
                                                      {"type": "CircleCollider2D"}]}]})";
}

class LookAhead : public ::testing::Test {
protected:
    void Load(int initial_offset) { ASSERT_TRUE(h.LoadText(Scene(initial_offset))) << h.log().Dump(); }
    // One physics step a frame.
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest step; plain truncation could lose a step when the float
        // quotient lands just below a whole number.
        h.Step(static_cast<int>(seconds / Time::FIXED_DELTA + 0.5f), Time::FIXED_DELTA);
    }
    void Travel(Vector2 velocity) { h.Get<Rigidbody2D>("Ball")->SetVelocity(velocity); }
    CameraLookAhead& Look() { return *h.Get<CameraLookAhead>("PlayerCamera"); }
    Vector3 Offset() { return h.Get<FollowCameraBody>("PlayerCamera")->m_offset; }

    Harness h;
};

TEST_F(LookAhead, AimingLeadsTheCameraToTheLimitThenTheFlightHoldsItThenItEasesBack) {
    Load(0);
    Look().UpdateRotation({-1, 0}); // a drag to the left launches to the right
    // The offset moves 3 units a second: 1.5 after half a second, and the next half would make 3.0
    // but stops at the limit of 2.5.
    Seconds(0.5f);
    EXPECT_NEAR(Offset().x, 1.5f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(Offset().x, 2.5f, 1e-4f);
    EXPECT_EQ(Offset().y, 2.0f);
    EXPECT_EQ(Offset().z, -10.0f);

    Look().OnTouchEnded({-1, 0});
    // The velocity is set before any step follows the release, so no step sees a resting ball
    // without an aim.
    Travel({3, 0});
    Seconds(1.0f);
    EXPECT_NEAR(Offset().x, 2.5f, 1e-4f);

    // Easing back is slower than looking ahead, at 1 unit a second: 2.5 becomes 1.5.
    Travel({0, 0});
    Seconds(1.0f);
    EXPECT_NEAR(Offset().x, 1.5f, 1e-3f);
    Seconds(3.0f);
    EXPECT_GT(Offset().x, 0.0f) << "it rests within the dead band, not on the centre";
    EXPECT_LE(Offset().x, 0.1f);
}

struct LookCase {
    const char* name;
    int initial_offset;
    Vector2 drag; // zero: no drag
    Vector2 travel;
    float seconds;
    float offset;
};

class LookDirection : public LookAhead, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookDirection, MovesTheOffsetAsTheDragOrTheTravelSays) {
    const LookCase& c = GetParam();
    Load(c.initial_offset);
    // A zero drag skips the call altogether, so the component is never told of an aim.
    if (c.drag != Vector2())
        Look().UpdateRotation(c.drag);
    Travel(c.travel);
    Seconds(c.seconds);
    EXPECT_NEAR(Offset().x, c.offset, 1e-4f);
}

// Travel at 0.1 still counts as rest, so 2 eases to 1 in a second; at 0.11 it looks ahead, 2 + 3 *
// 0.1 = 2.3. From 4, looking right snaps to the limit of 2.5 at once, while looking left moves at
// normal speed without a clamp: 4 - 3 * 0.02 = 3.94.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookDirection,
    ::testing::Values(LookCase{"TravelLeft", 0, {}, {-2, 0}, 0.5f, -1.5f},
                      LookCase{"AimingWinsOverTravel", 0, {1, 0}, {2, 0}, 0.5f, -1.5f},
                      LookCase{"VerticalDragLeavesItToTheTravel", 0, {0, 1}, {-2, 0}, 0.5f, -1.5f},
                      LookCase{"SlowTravelCountsAsResting", 2, {}, {0.1f, 0}, 1.0f, 1.0f},
                      LookCase{"JustFasterLooksAhead", 2, {}, {0.11f, 0}, 0.1f, 2.3f},
                      LookCase{"RestingFromTheLeftEasesRight", -2, {}, {}, 1.0f, -1.0f},
                      LookCase{"PastTheLimitClampedWhenLookingItsWay", 4, {}, {1, 0}, 0.02f, 2.5f},
                      LookCase{"PastTheLimitEasesInWhenLookingBack", 4, {}, {-1, 0}, 0.02f, 3.94f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
} // namespace
