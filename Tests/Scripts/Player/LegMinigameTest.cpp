/*
 * Checks the leg minigame in three parts: a joystick driving a leg, a line drawn behind a moving
 * object, and a component that accepts one orientation a frame. The drive tests feed scripted
 * touches to the joystick, step one physics tick per frame and read the leg's velocity and
 * heading. A small receiver component notes the leg's velocity when the release reaches it, which
 * shows the order of events. The other two parts need no joystick and move or turn their object
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/LineRenderer.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Player/LegMinigame.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Probe.h"

namespace {
constexpr float STEP = 0.02f; // one physics step per frame
constexpr float SPEED = 4.0f;
constexpr float ROTATION_SPEED = 10.0f;

// What the minigame's receiver found when the joystick told it of the release.
struct Release {
    bool heard = false;
    Vector2 leg_velocity;
};
// The scene creates the receiver, so the test holds no pointer to it; this one static record
// carries the result across. It outlives a test and must be cleared before each.
Release& LastRelease() {
    static Release release;
    return release;
}

class MinigameTestReceiver : public Component, public IJoystickInputReceiver {
    DECLARE_COMPONENT(MinigameTestReceiver);

public:
    void UpdateRotation(Vector2) override {}
    void OnTouchEnded(Vector2) override {
        // Reads the leg's velocity during the callback itself, since by the end of the frame the
        // leg has been stopped.
        LastRelease() = {true, World::Current().FindByPath("Leg")->GetComponent<Rigidbody2D>()->Velocity()};
    }
};
REGISTER_COMPONENT(MinigameTestReceiver) {}

// m_speed and m_rotation_speed here must stay equal to SPEED and ROTATION_SPEED, from which the
// expected values are worked out.
const char* SCENE = R"({"objects": [
    {"name": "Stick", "id": "stick", "active": false},
    {"name": "Background", "id": "bg", "active": false},
    {"name": "Listener", "id": "listener", "components": [{"type": "MinigameTestReceiver"}]},
    {"name": "Leg", "id": "leg", "components": [
        {"type": "Rigidbody2D", "m_gravity_scale": 0},
        {"type": "LegMinigameMovement", "m_rigidbody": "leg", "m_speed": 4, "m_rotation_speed": 10}]},
    {"name": "Joystick", "components": [{"type": "TouchJoystickMinigame",
        "m_display_joystick_stick": "stick", "m_display_joystick_background": "bg",
        "m_touchable_area_center_normalized": [0, 0], "m_touchable_area_width_heigh_normalized": [1, 1],
        "m_input_listeners_objects": ["listener"], "m_leg": "leg"}]}
]})";

class LegMinigameDrive : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is switched by a static flag that a test below turns off, so each test starts by
        // turning it on.
        TouchMovableJoystick::ToggleInput(true);
        LastRelease() = {};
        ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
        body = h.Get<Rigidbody2D>("Leg");
    }
    // A drag from the middle of the screen to offset, held still until the frame before release_frame.
    void Drag(Vector2 offset, int release_frame) {
        // The script's frame numbers start at 0, so h.Step(n) from a fresh scene runs frames 0 to
        // n - 1.
        ASSERT_TRUE(h.SetInput("0 touch began 640 360\n1 touch moved " + std::to_string(640 + offset.x) +
                               " " + std::to_string(360 + offset.y) + "\n" + std::to_string(release_frame) +
                               " touch ended 640 360"));
    }
    float Heading() { return h.Find("Leg")->GetRotation().ZAngle(); }

    Harness h;
    Rigidbody2D* body = nullptr;
};

struct DeflectionCase {
    const char* name;
    Vector2 offset;       // pixels from where the drag began; the maximum distance is 120
    // Length of the offset over 120, with each axis held to 1: {0, 60} gives 0.5, and {150, 150}
    // becomes (1, 1), so about 1.414 and not 1.
    float magnitude;      // the joystick's deflection
    float turn_per_frame; // degrees
};

class Deflection : public LegMinigameDrive, public ::testing::WithParamInterface<DeflectionCase> {};

// Frame 1 records the moved finger; from frame 2 on each frame's physics tick measures it and
// the frame's still touch drives the leg once: it moves along its heading before it turns.
TEST_P(Deflection, DrivesAlongTheHeadingAndTurnsTowardTheDragByTheDeflectionEachFrame) {
    const DeflectionCase& c = GetParam();
    Drag(c.offset, 100);
    h.Step(3, STEP); // frame 2 drove the leg once
    // The turn is the deflection times 10 degrees: {0, 60} turns 5 degrees, the diagonal about
    // 14.1. Both are short of their goals of 90 and 45 degrees, so nothing cuts the step off.
    EXPECT_NEAR(Heading(), c.turn_per_frame, 1e-3f);
    // Move came first, along the heading of 0 degrees.
    EXPECT_NEAR(body->Velocity().x, c.magnitude * SPEED, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f);
    h.Step(1, STEP);
    // A second driven frame adds the same turn again, which shows that the rate is per frame and
    // does not ease off.
    EXPECT_NEAR(Heading(), 2.0f * c.turn_per_frame, 1e-3f);
    // The velocity follows the heading from before this frame's turn, so it uses one turn although
    // the leg has now made two.
    const float heading = c.turn_per_frame * Mathf::DEG2RAD;
    EXPECT_NEAR(body->Velocity().x, c.magnitude * SPEED * std::cos(heading), 1e-4f);
    EXPECT_NEAR(body->Velocity().y, c.magnitude * SPEED * std::sin(heading), 1e-4f);
}

// The first two cases sit on either side of the turning threshold: 11 pixels are about 0.092 and
// only move the leg, while 12 are exactly 0.1 and turn it by 1 degree.
INSTANTIATE_TEST_SUITE_P(
    Deflections, Deflection,
    ::testing::Values(DeflectionCase{"SlowMovesWithoutTurning", {0, 11}, 11.0f / 120.0f, 0.0f},
                      DeflectionCase{"AtTheThresholdTurns", {0, 12}, 0.1f, 0.1f * ROTATION_SPEED},
                      DeflectionCase{"HalfTurnsHalfAsFast", {0, 60}, 0.5f, 0.5f * ROTATION_SPEED},
                      DeflectionCase{"FullDiagonalTurnsFasterThanFull",
                                     {150, 150},
                                     std::sqrt(2.0f),
                                     std::sqrt(2.0f) * ROTATION_SPEED}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(LegMinigameDrive, HeadingSettlesOnTheDragDirectionWithoutOvershooting) {
    Drag({-120, 0}, 100); // full deflection straight left: 10 degrees a frame, 18 frames to 180
    // Turning starts in frame 2 and reaches 180 in frame 19. The ten frames left over would show a
    // leg that swings past or jitters.
    h.Step(30, STEP);
    EXPECT_NEAR(Heading(), 180.0f, 1e-2f);
    EXPECT_NEAR(body->Velocity().x, -SPEED, 1e-3f);
}

TEST_F(LegMinigameDrive, ReleaseStopsTheLegAtOnceAfterTheReceiversHeardIt) {
    Drag({120, 0}, 10);
    // Runs frames 0 to 9, so the release in frame 10 falls in the single step that follows.
    h.Step(10, STEP);
    EXPECT_NEAR(body->Velocity().x, SPEED, 1e-4f);
    h.Step(1, STEP);
    ASSERT_TRUE(LastRelease().heard);
    EXPECT_NEAR(LastRelease().leg_velocity.x, SPEED, 1e-4f) << "still driving when the receivers hear it";
    // The receiver saw full speed in this same frame, so the stop comes after the listeners are
    // told and before the frame ends.
    EXPECT_EQ(body->Velocity(), Vector2());
    const Vector3 stopped = h.Find("Leg")->Position();
    h.Step(5, STEP);
    // Zero velocity alone would not rule out a later frame driving the leg again, so its place is
    // watched for five more.
    EXPECT_NEAR(Vector3::Distance(h.Find("Leg")->Position(), stopped), 0.0f, 1e-5f);
}

TEST_F(LegMinigameDrive, WhileTheJoystickIsMutedTheLegKeepsItsLastVelocityAndHeading) {
    Drag({0, 60}, 100);
    // Frames 2 to 4 each turn the leg 5 degrees, to 15. The goal is 90, so a leg still being
    // driven would visibly keep turning in the next five frames.
    h.Step(5, STEP);
    const Vector2 velocity = body->Velocity();
    const float heading = Heading();
    TouchMovableJoystick::ToggleInput(false);
    h.Step(5, STEP);
    // Turned back on before the checks, because the flag is shared by all joysticks and lasts
    // beyond this test.
    TouchMovableJoystick::ToggleInput(true);
    EXPECT_EQ(body->Velocity(), velocity);
    EXPECT_NEAR(Heading(), heading, 1e-4f);
}

// The track is drawn by an object moved by hand here.
class Track : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadText(R"({"objects": [
            {"name": "Leg", "id": "leg", "position": [1, 2], "components": [
                {"type": "LineRenderer"},
                {"type": "MinigameLegTrack", "m_linerender": "leg", "m_min_delta": 0.5}]}]})"))
            << h.log().Dump();
        leg = h.Find("Leg");
        line = h.Get<LineRenderer>("Leg");
        // The track needs a frame to place its starting point; later distances are measured from
        // there.
        h.Step(1);
    }
    void MoveTo(Vector3 position) {
        leg->SetPosition(position);
        h.Step(1);
    }

    Harness h;
    GameObject* leg = nullptr;
    LineRenderer* line = nullptr;
};

TEST_F(Track, StartsWithOnePointWhereTheObjectStands) {
    EXPECT_EQ(line->m_positions, (std::vector<Vector3>{{1, 2, 0}}));
}

TEST_F(Track, AddsAPointOnlyOnceTheObjectIsTheMinimumDistanceFromTheLastPoint) {
    MoveTo({1.3f, 2, 0}); // 0.3 from the last point
    EXPECT_EQ(line->PositionCount(), 1);
    MoveTo({1.6f, 2, 0}); // 0.6 from it, though only 0.3 from the frame before
    EXPECT_EQ(line->PositionCount(), 2);
    // 2.5 - 2 is exactly 0.5 in floating point, so this settles that a distance equal to the
    // minimum counts.
    MoveTo({1.6f, 2.5f, 0}); // exactly the minimum
    MoveTo({1.6f, 2.5f, 0}); // standing still adds nothing
    EXPECT_EQ(line->m_positions, (std::vector<Vector3>{{1, 2, 0}, {1.6f, 2, 0}, {1.6f, 2.5f, 0}}));
}

TEST(LegMinigameOrientation, TakesOnlyTheFirstOrientationOfAFrame) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Leg", "components": [
        {"type": "LegMinigame"}, {"type": "Probe", "m_record_ticks": true}]}]})"))
        << h.log().Dump();
    auto* turner = h.Get<LegMinigame>("Leg");
    std::vector<float> calls;
    // Calls Move from inside the frame's update, so that both orientations fall in one frame. The
    // list is captured by reference and can be changed between steps.
    h.Get<Probe>("Leg")->action = [&](Probe&, const std::string& hook) {
        if (hook != "update")
            return;
        for (float z : calls)
            turner->Move(Vector3(0, 0, z));
    };
    // The leg must end at 30: the second call of the frame is dropped and does not replace the
    // first.
    calls = {30, 60};
    h.Step(1);
    EXPECT_NEAR(h.Find("Leg")->GetRotation().ZAngle(), 30.0f, 1e-3f);
    // A new frame accepts an orientation again, and the dropped 60 does not come back.
    calls = {90};
    h.Step(1);
    EXPECT_NEAR(h.Find("Leg")->GetRotation().ZAngle(), 90.0f, 1e-3f);
}
} // namespace
