/*
 * Checks where the player's eyes sit and how they are turned while a joystick is dragged, when it
 * is released and when the ball rolls. Scripted touches pass through the joystick to its two
 * listeners, the leg and the eyes, and the tests read the eyes' place relative to the ball. The
 * rolling test uses no touches and spins the body directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Player/Legs.h"
#include "Tests/Support/Harness.h"

namespace {
// The game's player on a floor, its leg and eyes listening to a joystick over the whole screen;
// the eyes move the default 0.2 from the middle of the ball.
constexpr const char* SCENE = R"({"objects": [
    {"prefab": "Player", "id": "player", "position": [0, 0.5],
     "overrides": {"eyes": {"components": {"EyeBallMovement": {"m_max_movement_distance": 0.2}}}}},
    {"name": "Floor", "layer": "Ground", "position": [0, -0.5],
     "components": [{"type": "BoxCollider2D", "m_size": [40, 1]}]},
    {"name": "Joystick", "components": [{"type": "TouchJoystickLegs",
        "m_display_joystick_stick": "stick", "m_display_joystick_background": "background",
        "m_touchable_area_center_normalized": [0, 0], "m_touchable_area_width_heigh_normalized": [1, 1],
        "m_input_listeners_objects": ["player/leg", "player/eyes"]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Background", "id": "background", "components": [{"type": "Image"}]},
      {"name": "Stick", "id": "stick", "components": [{"type": "Image"}]}]}
]})";

// A drag from the middle of the screen down and to the left: the launch goes up and to the right.
constexpr const char* DRAG = "5 touch began 640 360\n6 touch moved 600 330\n";

class Eyes : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlives a test, so it is set again before each scene loads.
        TouchMovableJoystick::ToggleInput(true);
        ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    }
    Vector3 Offset() { return h.Find("Player/Ball/Eyes")->Position() - h.Find("Player/Ball")->Position(); }

    Harness h;
};

TEST_F(Eyes, WhileThePlayerDragsTheyLookTheWayTheBallWillFly) {
    ASSERT_TRUE(h.SetInput(DRAG));
    h.Step(20);
    // The finger moves by (-40, -30) pixels, a length of 50, so the opposite direction is (0.8,
    // 0.6). Times 0.2 that gives an offset of (0.16, 0.12).
    EXPECT_NEAR(Offset().x, 0.8f * 0.2f, 1e-4f);
    EXPECT_NEAR(Offset().y, 0.6f * 0.2f, 1e-4f);
}

TEST_F(Eyes, AReleaseTheLegIgnoresStillPutsThemBackInTheMiddle) {
    ASSERT_TRUE(h.SetInput(std::string(DRAG) + "20 touch ended 600 330\n"));
    // Runs frames 0 to 14, so the drag is on and the release at frame 20 is still to come. The ten
    // steps further down pass it, after the legs have been disabled.
    h.Step(15);
    ASSERT_GT(Offset().x, 0.1f);
    h.Get<Legs>("Player/Leg")->SetCanUseLegs(false);
    h.Step(10);
    EXPECT_FALSE(h.Get<Legs>("Player/Leg")->IsElonging());
    EXPECT_EQ(h.Find("Player/Ball/Eyes")->LocalPosition(), Vector3());
}

TEST_F(Eyes, TheyStayUprightWhileTheBallRolls) {
    h.Step();
    h.Get<Rigidbody2D>("Player/Ball")->SetAngularVelocity(-400.0f);
    h.Step(20);
    // Makes sure the ball has really turned, as level eyes would otherwise prove nothing. The spin
    // is negative, hence fabs.
    EXPECT_GT(std::fabs(h.Find("Player/Ball")->GetRotation().ZAngle()), 20.0f);
    EXPECT_NEAR(h.Find("Player/Ball/Eyes")->GetRotation().ZAngle(), 0.0f, 1e-3f);
    const Vector3 left_eye =
        h.Find("Player/Ball/Eyes/EyeLeft")->Position() - h.Find("Player/Ball")->Position();
    // If the eyes turned with the ball, this offset would swing around its centre.
    EXPECT_NEAR(left_eye.x, -0.08f, 1e-4f);
    EXPECT_NEAR(left_eye.y, 0.12f, 1e-4f);
}
} // namespace
