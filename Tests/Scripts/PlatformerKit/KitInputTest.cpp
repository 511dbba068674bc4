/*
 * Checks how keys and a controller stick become axes and a direction, and how key presses become
 * static events. The joystick cases turn a list of key names into an input script, step one frame
 * and read the result. The event test holds three keys and separates the moment of a press, which
 * raises an event for each key, from the held state, which is reported for the jump key alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Input/Input.h"
#include "Scripts/PlatformerKit/JoystickPC.h"
#include "Scripts/PlatformerKit/PlayerInputPlatformerPC.h"
#include "Tests/Support/Harness.h"

namespace {
struct StickCase {
    const char* name;
    const char* keys; // held: key names, separated by spaces
    Vector2 stick;    // a game controller's
    float horizontal, vertical;
    Vector2 direction;
};

class KeyboardJoystick : public ::testing::TestWithParam<StickCase> {};

TEST_P(KeyboardJoystick, ReadsTheAxesAndNormalizesTheirDirection) {
    const StickCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Keys", "components": [{"type": "JoystickPC"}]}]})"));
    std::string script;
    std::istringstream keys(c.keys);
    // Each key goes down in frame 0 and is not released; an empty list leaves an empty script.
    for (std::string key; keys >> key;)
        script += "0 key " + key + " down\n";
    ASSERT_TRUE(h.SetInput(script));
    Input::SetStick(c.stick);
    h.Step(1);
    const auto* joystick = h.Get<JoystickPC>("Keys");
    EXPECT_FLOAT_EQ(joystick->Horizontal(), c.horizontal);
    EXPECT_FLOAT_EQ(joystick->Vertical(), c.vertical);
    EXPECT_NEAR(joystick->Direction().x, c.direction.x, 1e-5f);
    EXPECT_NEAR(joystick->Direction().y, c.direction.y, 1e-5f);
}

// Two keys give full values on both axes, and only the direction is scaled to length 1. The gentle
// stick has length 0.5, so (0.3, -0.4) becomes (0.6, -0.8). Cancelled keys give a zero direction,
// not a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Axes, KeyboardJoystick,
    ::testing::Values(StickCase{"Nothing", "", {}, 0, 0, {}},
                      StickCase{"RightKey", "right", {}, 1, 0, {1, 0}},
                      StickCase{"Diagonal", "a w", {}, -1, 1, Vector2(-1, 1).Normalized()},
                      StickCase{"OppositeKeysCancel", "left d", {}, 0, 0, {}},
                      StickCase{"GentleStick", "", {0.3f, -0.4f}, 0.3f, -0.4f, {0.6f, -0.8f}},
                      StickCase{"KeysOverruleTheStick", "left", {0.5f, 0}, -1, 0, {-1, 0}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(KeyboardInput, RaisesEachKeysEventAsItGoesDownAndHoldsOnlyTheJumpKey) {
    Harness h;
    ASSERT_TRUE(
        h.LoadText(R"({"objects": [{"name": "Character", "components": [{"type": "PlayerInputPlatformerPC",
        "m_jump_key": "space", "m_dash_key": "leftshift", "m_attack_key": "x"}]}]})"))
        << h.log().Dump();
    // Declared before the subscriptions, whose handlers refer to it, so that it is destroyed after
    // them.
    std::vector<std::string> heard;
    Subscription jump = PlayerInputPlatformer::OnJumpKeyDownEvent.Add([&] { heard.push_back("jump"); });
    Subscription dash = PlayerInputPlatformer::OnDashKeyDownEvent.Add([&] { heard.push_back("dash"); });
    Subscription attack = PlayerInputPlatformer::OnAttackKeyDownEvent.Add([&] { heard.push_back("attack"); });
    // The keys are listed in the reverse of the expected order, which shows that the order of the
    // events does not come from the script.
    ASSERT_TRUE(h.SetInput("0 key x down\n0 key leftshift down\n0 key space down\n3 key space up"));
    h.Step(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"jump", "dash", "attack"}));
    h.Step(2);
    EXPECT_EQ(heard.size(), 3u) << "held keys raise nothing more";
    const auto* input = h.Get<PlayerInputPlatformerPC>("Character");
    EXPECT_TRUE(input->IsJumpKeyPressed());
    // Both keys are still down in the script at this point.
    EXPECT_FALSE(input->IsDashKeyPressed());
    EXPECT_FALSE(input->IsAttackKeyPressed());
    // The fourth step plays frame 3, in which the jump key is released.
    h.Step(1);
    EXPECT_FALSE(input->IsJumpKeyPressed());
}
} // namespace
