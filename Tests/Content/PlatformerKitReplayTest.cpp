/*
 * Plays the kit scene's replay once in the real program and checks the character's running,
 * jumping and dashing at chosen frames. The tests share that one run and read component fields
 * from its dump, so the frame numbers below are tied to the timing of the replay's input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Tests/Support/HeadlessRun.h"

namespace {
using json = nlohmann::json;

// The kit scene's replay, run by the real program (see the replay's frames).
class PlatformerKitReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The list must name each frame the tests read, and the run of 430 frames must reach the
        // last of them, 422.
        run = new HeadlessRun(
            HeadlessRun::Play("scenes/PlatformerKit.json", "replays/platformerkit.txt", 430,
                              {29, 50, 62, 70, 170, 200, 216, 322, 335, 362, 370, 390, 400, 422}));
    }
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
    }
    static const json& Controller(long frame) {
        return run->Fields(frame, "Character", "PlayerPlatformerController");
    }
    static const json& Dash(long frame) { return run->Fields(frame, "Character", "Dash"); }
    static float X(long frame) { return run->Object(frame, "Character")["position"][0]; }
    // True while the dump shows a jump coroutine, so it tells a driven rise from upward speed left
    // over afterwards.
    static bool Rising(long frame) { return Controller(frame)["m_jump_coroutine"]; }
    static float Speed(long frame) { return Controller(frame)["m_current_speed_normalized"]; }

    static HeadlessRun* run;
};
HeadlessRun* PlatformerKitReplay::run = nullptr;

TEST_F(PlatformerKitReplay, RunsUpToFullSpeedAndSlidesToAStopWhenTheKeyIsLetGo) {
    ASSERT_TRUE(run->ok) << run->log;
    EXPECT_EQ(Speed(29), 0.0f);
    EXPECT_TRUE(Dash(29)["m_can_dash"]) << "armed by the first landing";
    EXPECT_EQ(Speed(50), 1.0f);
    EXPECT_GT(X(50), X(29) + 1.0f);
    // Three samples show a slide and not a dead stop: slower at 370 than at 362 but still moving,
    // then zero by 390.
    EXPECT_LT(Speed(370), Speed(362));
    EXPECT_GT(Speed(370), 0.0f);
    EXPECT_GT(X(370), X(362));
    EXPECT_EQ(Speed(390), 0.0f);
    // Exact equality, so not even a slight drift is allowed once the speed is zero.
    EXPECT_EQ(X(400), X(390));
}

TEST_F(PlatformerKitReplay, ATapRisesBrieflyAHeldKeyLongerThenOneAirJumpAndNoMore) {
    ASSERT_TRUE(run->ok) << run->log;
    EXPECT_TRUE(Rising(62));
    EXPECT_FALSE(Rising(70)) << "the tap's rise lasts its minimum";
    EXPECT_TRUE(Rising(170)) << "the held key's rise goes on";
    EXPECT_TRUE(Rising(200));
    // Tells this rise from a first jump: the air jump has been spent.
    EXPECT_TRUE(Controller(200)["m_already_double_jump"]);
    EXPECT_FALSE(Rising(216)) << "the third press started nothing";
    EXPECT_TRUE(Rising(422)) << "the on-screen button jumps";
}

TEST_F(PlatformerKitReplay, TheDashTakesTheInputAwayForItsTimeThenGivesItBackDisarmed) {
    ASSERT_TRUE(run->ok) << run->log;
    EXPECT_FALSE(Controller(322)["m_is_input_enabled"]);
    EXPECT_TRUE(Dash(322)["m_dash_coroutine"]);
    EXPECT_TRUE(run->Object(322, "Character/DashEffect")["activeSelf"]);
    EXPECT_GT(run->Object(322, "Character")["body"]["velocity"][0].get<float>(), 1.0f);
    EXPECT_TRUE(Controller(335)["m_is_input_enabled"]);
    // Input is back by 335 but the dash is not, so the two are restored separately.
    EXPECT_FALSE(Dash(335)["m_can_dash"]);
    EXPECT_FALSE(run->Object(335, "Character/DashEffect")["activeSelf"]);
}
} // namespace
