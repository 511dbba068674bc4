/*
 * Checks the sounds the leg makes for kicks and misses, above all how the pitch climbs through a
 * combo of kicks. Tests raise the leg's events directly and let time pass, while a callback on the
 * leg's AudioSource sorts each played clip's pitch into kicks and the rest. A last test loads a
 * bad combo time and expects the load to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Random.h"
#include "Scripts/Player/Legs.h"
#include "Tests/Support/Harness.h"

namespace {
// The game's player with nothing under it; kicks are raised on its leg by hand.
constexpr const char* SCENE = R"({"objects": [{"prefab": "Player", "id": "player"}]})";

class JumpSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A combo opens at a random pitch; a fixed seed makes the draws the same on each run.
        Random::InitState(13);
        ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
        legs = h.Get<Legs>("Player/Leg");
        heard = h.Get<AudioSource>("Player/Leg")->Playback().played.Add([this](const AudioPlayRecord& r) {
            EXPECT_TRUE(r.one_shot);
            clips.push_back(r.clip->Name());
            if (r.clip->Name() == "kick")
                pitches.push_back(r.pitch);
            else
                other_pitches.push_back(r.pitch);
        });
        h.Step();
    }
    // Kicks, then lets seconds pass.
    void KickThenWait(double seconds) {
        legs->on_foot_touched_ground_event.Raise();
        h.StepSeconds(seconds);
    }

    Harness h;
    Legs* legs = nullptr;
    std::vector<std::string> clips;
    std::vector<float> pitches;       // of the kicks
    std::vector<float> other_pitches; // of the rest
    // Declared last and so destroyed first, before the vectors its callback fills and before the
    // harness.
    Subscription heard;
};

TEST_F(JumpSoundTest, KicksInQuickSuccessionClimbByATenthAndAPauseStartsAFreshCombo) {
    KickThenWait(0.5);
    KickThenWait(0.5);
    // This kick still belongs to the combo, since only 0.5 s passed before it. The 2.5 s after it
    // are what end the combo.
    KickThenWait(2.5);
    KickThenWait(0.1);
    ASSERT_EQ(pitches.size(), 4u);
    const float r = pitches[0];
    EXPECT_GE(r, 0.8f);
    EXPECT_LE(r, 1.2f);
    EXPECT_FLOAT_EQ(pitches[1], r + 0.1f);
    EXPECT_FLOAT_EQ(pitches[2], r + 0.2f);
    EXPECT_GE(pitches[3], 0.8f);
    EXPECT_LE(pitches[3], 1.2f);
    // A fourth step would be the opening pitch plus 0.3, which can also lie between 0.8 and 1.2,
    // so the range check alone would not show a new combo.
    EXPECT_NE(pitches[3], pitches[2] + 0.1f) << "the time-out ended the combo";
}

TEST_F(JumpSoundTest, ALegThatMeetsNoGroundSwishesSoftlyAtItsOwnPitchAndLeavesTheComboBe) {
    KickThenWait(0.5);
    legs->on_foot_missed_ground_event.Raise();
    h.StepSeconds(0.5);
    KickThenWait(0.1);
    EXPECT_EQ(clips, (std::vector<std::string>{"kick", "kick_miss", "kick"}));
    EXPECT_EQ(other_pitches, std::vector<float>{1.0f});
    ASSERT_EQ(pitches.size(), 2u);
    EXPECT_FLOAT_EQ(pitches[1], pitches[0] + 0.1f) << "a miss does not break the combo";
}

TEST_F(JumpSoundTest, ALongComboStopsClimbingAtThree) {
    for (int i = 0; i < 30; ++i)
        KickThenWait(0.2);
    ASSERT_EQ(pitches.size(), 30u);
    // Kick 18, counted from 0, is the opening pitch plus 1.8, so the climb has not reached the cap
    // yet.
    EXPECT_LT(pitches[18], 3.0f);
    // Without the cap this would be the opening pitch plus 2.5, at least 3.3.
    EXPECT_EQ(pitches[25], 3.0f);
    EXPECT_EQ(pitches.back(), 3.0f);
}

TEST(JumpSoundData, ANegativeComboTimeIsRefused) {
    Harness h;
    EXPECT_FALSE(h.LoadText(R"({"objects": [{"prefab": "Player", "id": "player",
        "overrides": {"leg": {"components": {"JumpSound": {"m_max_combo_time": -1}}}}}]})"));
    ASSERT_EQ(h.Errors().size(), 1u);
    // Named where the value is set: the scene and its unnamed instance, not the prefab.
    EXPECT_EQ(h.Errors()[0], "test-scene: Player[0] > leg: JumpSound.m_max_combo_time: must not be negative");
}
} // namespace
