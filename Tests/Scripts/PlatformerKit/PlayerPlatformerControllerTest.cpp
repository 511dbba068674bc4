#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"
#include "Scripts/PlatformerKit/PlayerPlatformerController.h"
#include "Tests/Support/Fields.h"
#include "Tests/Support/KitWorld.h"

namespace {
constexpr float DT = KitWorld::DT;
constexpr int SETTLE_FRAMES = 10;

class Running : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kit.Loaded()) << kit.h.log().Dump();
        kit.h.Step(SETTLE_FRAMES, DT);
    }
    float X() { return kit.Character().Position().x; }

    KitWorld kit;
};

TEST_F(Running, AcceleratesToTheStickThenSlidesOnInItsDirectionWhileReleasedSpeedFalls) {
    kit.Play("0 key left down\n5 key left up\n6 key right down\n50 key right up", 50);
    EXPECT_FLOAT_EQ(kit.Speed(), 1.0f); // 2 per second reach full speed in half a second
    EXPECT_EQ(FieldOf<int>(kit.Controller(), "m_movement_direction"), 1);
    const float released_at = X();
    kit.h.Step(25, DT); // half a second at 1 per second
    EXPECT_NEAR(kit.Speed(), 0.5f, 1e-4f);
    // Slid on to the right: 5 units per second times the mean speed of 0.75 (one frame's speed short).
    EXPECT_NEAR(X() - released_at, 0.5f * 5.0f * 0.75f, 0.1f);
    EXPECT_EQ(FieldOf<int>(kit.Controller(), "m_movement_direction"), 1);
    kit.h.Step(30, DT);
    EXPECT_EQ(kit.Speed(), 0.0f);
    const float stopped_at = X();
    kit.h.Step(5, DT);
    EXPECT_NEAR(X(), stopped_at, 1e-4f);
}

TEST_F(Running, ASmallerDeflectionCapsTheSpeedAtOnceAndALargerOneAcceleratesToIt) {
    kit.Play("0 key right down", 30);
    ASSERT_FLOAT_EQ(kit.Speed(), 1.0f);
    kit.Play("0 key right up", 0);
    Input::SetStick({0.5f, 0.0f});
    kit.h.Step(1, DT);
    EXPECT_FLOAT_EQ(kit.Speed(), 0.5f);
    const float before = X();
    kit.h.Step(10, DT);
    EXPECT_NEAR(X() - before, 10 * DT * 0.5f * 5.0f, 1e-3f);
    Input::SetStick({-0.8f, 0.0f});
    kit.h.Step(5, DT); // turns at once; 0.04 a frame up to 0.7, then the cap of 0.8
    EXPECT_NEAR(kit.Speed(), 0.7f, 1e-4f);
    EXPECT_EQ(FieldOf<int>(kit.Controller(), "m_movement_direction"), -1);
    kit.h.Step(5, DT);
    EXPECT_FLOAT_EQ(kit.Speed(), 0.8f);
}

TEST_F(Running, WithInputDisabledTheSpeedFollowsTheStickButTheCharacterNeitherRunsNorJumps) {
    kit.Controller().SetIsInputEnabled(false);
    const float before = X();
    kit.Play("0 key right down\n5 key space down\n6 key space up", 0);
    const std::vector<Vector2> v = kit.Velocities(30);
    EXPECT_FLOAT_EQ(kit.Speed(), 1.0f);
    EXPECT_NEAR(X(), before, 1e-3f);
    EXPECT_EQ(KitWorld::RiseFrames(v, KitWorld::JUMP_FORCE), 0);
    kit.Controller().SetIsInputEnabled(true);
    kit.h.Step(1, DT);
    EXPECT_NEAR(X() - before, DT * 5.0f, 1e-3f);
}

struct RiseCase {
    const char* name;
    const char* script; // relative to the press
    bool mobile;
    float min_jump_time;
    int rise_frames; // frames of 0.02 s the upward speed is held at the jump force
};

class Rise : public ::testing::TestWithParam<RiseCase> {};

// Tapping still rises for the minimum time; holding rises until release or the maximum time. The
// jump button raises the jump before it counts as held: only the minimum covers the first step.
TEST_P(Rise, HoldsTheJumpSpeedForAsLongAsTheKeyIsHeldWithinTheRiseTimes) {
    const RiseCase& c = GetParam();
    KitWorld kit({c.mobile, {{"m_min_jump_time", c.min_jump_time}}});
    ASSERT_TRUE(kit.Loaded()) << kit.h.log().Dump();
    kit.h.Step(SETTLE_FRAMES, DT);
    kit.Play(c.script, 0);
    const std::vector<Vector2> v = kit.Velocities(60);
    EXPECT_NEAR(KitWorld::RiseFrames(v, KitWorld::JUMP_FORCE), c.rise_frames, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, Rise,
    ::testing::Values(
        RiseCase{"TappedKey", "0 key space down\n1 key space up", false, 0.1f, 5},
        RiseCase{"KeyHeldAQuarterSecond", "0 key space down\n15 key space up", false, 0.1f, 15},
        RiseCase{"KeyHeldPastTheMaximum", "0 key space down\n50 key space up", false, 0.1f, 20},
        RiseCase{"TappedButton", "0 touch began 1180 100\n1 touch ended 1180 100", true, 0.1f, 5},
        RiseCase{"ButtonHeld", "0 touch began 1180 100\n15 touch ended 1180 100", true, 0.1f, 15},
        RiseCase{"ButtonWithoutAMinimumNeverRises", "0 touch began 1180 100\n15 touch ended 1180 100", true,
                 0.0f, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(JumpButton, CountsAsHeldFromItsPressToItsRelease) {
    KitWorld kit({true});
    ASSERT_TRUE(kit.Loaded()) << kit.h.log().Dump();
    auto* input = kit.Character().GetComponent<PlayerInputPlatformer>();
    kit.Play("0 touch began 1180 100\n5 touch ended 1180 100", 3);
    EXPECT_TRUE(input->IsJumpKeyPressed());
    kit.h.Step(3, DT);
    EXPECT_FALSE(input->IsJumpKeyPressed());
}

class AirJumps : public Running {
protected:
    // Presses and releases the jump key a frame later, then records the next frames.
    std::vector<Vector2> Press(int frames) {
        kit.Play("0 key space down\n1 key space up", 0);
        return kit.Velocities(frames);
    }
    bool AlreadyDoubleJumped() { return FieldOf<bool>(kit.Controller(), "m_already_double_jump"); }
};

TEST_F(AirJumps, ASecondPressInTheAirRisesAgainWithTheDoubleJumpForceAndAThirdDoesNothing) {
    EXPECT_EQ(KitWorld::RiseFrames(Press(10), KitWorld::JUMP_FORCE), 5);
    EXPECT_FALSE(AlreadyDoubleJumped());
    EXPECT_EQ(KitWorld::RiseFrames(Press(10), KitWorld::DOUBLE_JUMP_FORCE), 5);
    EXPECT_TRUE(AlreadyDoubleJumped());
    const std::vector<Vector2> third = Press(10);
    EXPECT_EQ(KitWorld::RiseFrames(third, KitWorld::DOUBLE_JUMP_FORCE), 0);
    EXPECT_EQ(KitWorld::RiseFrames(third, KitWorld::JUMP_FORCE), 0);
    EXPECT_LT(third.back().y, third.front().y) << "falling";
}

TEST_F(AirJumps, ADoubleJumpCutsTheRunningRiseShortAndAGroundJumpMakesItAvailableAgain) {
    // The tap rises for 5 frames; the second press comes in its fourth, in the air.
    kit.Play("0 key space down\n1 key space up\n3 key space down\n4 key space up", 0);
    const std::vector<Vector2> v = kit.Velocities(30);
    EXPECT_EQ(KitWorld::RiseFrames(v, KitWorld::JUMP_FORCE), 3);
    EXPECT_EQ(KitWorld::RiseFrames(v, KitWorld::DOUBLE_JUMP_FORCE), 5);
    kit.h.Step(150, DT); // lands
    ASSERT_NEAR(kit.Body().Velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(KitWorld::RiseFrames(Press(10), KitWorld::JUMP_FORCE), 5);
    EXPECT_FALSE(AlreadyDoubleJumped());
    EXPECT_EQ(KitWorld::RiseFrames(Press(10), KitWorld::DOUBLE_JUMP_FORCE), 5);
}

TEST_F(Running, ARiseThatEndsInItsFirstStepLeavesTheNextGroundJumpFree) {
    KitWorld quick({false, {{"m_min_jump_time", 0}}});
    ASSERT_TRUE(quick.Loaded());
    quick.h.Step(SETTLE_FRAMES, DT);
    quick.Play("0 key space down\n0 key space up", 0); // down and up within one frame: no rise at all
    EXPECT_EQ(KitWorld::RiseFrames(quick.Velocities(20), KitWorld::JUMP_FORCE), 0);
    quick.Play("0 key space down\n10 key space up", 0);
    EXPECT_EQ(KitWorld::RiseFrames(quick.Velocities(20), KitWorld::JUMP_FORCE), 10);
}

// The air control keeps the speed of the take-off for 0.2 s, then follows the air curve from it
// while the stick is held, never below the lowest air speed, until the character lands.
TEST_F(Running, InTheAirTheSpeedFollowsTheAirCurveFromTheTakeOffSpeed) {
    kit.Play("0 key right down\n30 key space down\n31 key space up", 40);
    const float take_off = 1.0f;
    EXPECT_FLOAT_EQ(kit.Speed(), take_off) << "frozen for the first 0.2 s";
    kit.h.Step(10, DT); // 0.2 s into the air curve of 0.5 s, which runs from 1 to 0.5
    EXPECT_NEAR(kit.Speed(), take_off * (1.0f - 0.5f * 0.2f / 0.5f), 0.03f);
    kit.Play("0 key right up", 1);
    const float released = kit.Speed();
    kit.h.Step(2, DT); // five times the ground's deceleration
    EXPECT_NEAR(kit.Speed(), released - 2 * DT * 5.0f, 1e-3f);
    kit.h.Step(120, DT); // landed: the frame tick decides the speed again
    EXPECT_EQ(kit.Speed(), 0.0f);
    EXPECT_FALSE(kit.Controller().IsSequenceRunning(
        FieldOf<SequenceHandle>(kit.Controller(), "m_desaceleration_on_air_coroutine")));
}
TEST(KitCharacter, WithoutItsPartsOrWithARiseOfNoTimeIsRefusedAtLoad) {
    Harness h;
    EXPECT_FALSE(h.LoadText(R"({"objects": [
        {"name": "Keys", "id": "keys", "components": [{"type": "JoystickPC"}]},
        {"name": "Character", "components": [
            {"type": "PlayerPlatformerController", "m_joystick": "keys", "m_max_jump_time": 0,
             "m_air_desaceleration_time": 0.5},
            {"type": "Dash", "m_joystick": "keys", "m_particle_effect": "keys"}]}]})"));
    std::string errors;
    for (const std::string& error : h.Errors())
        errors += error + "\n";
    for (const char* field :
         {"PlayerPlatformerController.m_max_jump_time", "PlayerPlatformerController.m_rigidbody",
          "PlayerPlatformerController.m_player_input", "PlayerPlatformerController.m_is_touchingGround",
          "Dash.m_rigidbody"})
        EXPECT_NE(errors.find(std::string("Character: ") + field), std::string::npos) << field << "\n"
                                                                                      << errors;
    EXPECT_EQ(errors.find("m_air_desaceleration_time"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Dash.m_player_controller"), std::string::npos) << errors;
}
} // namespace
