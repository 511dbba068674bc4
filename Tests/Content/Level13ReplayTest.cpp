#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Obstacles/BossGem.h"
#include "Scripts/Obstacles/BossThorns.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/TextFile.h"

namespace {
using Strings = std::vector<std::string>;
const std::string REPLAY = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/level13.txt";
constexpr int LEVEL = 13;
constexpr int CLOSING_SCENE = 14;
// The closing scene loads at frame 4735 and returns to the menu at 6505; margins after each.
constexpr int CLOSING_BY = 4778;
constexpr int MENU_BY = 6578;

class Level13 : public ::testing::Test {
protected:
    void SetUp() override {
        analytics->InitializeAsync({});
        analytics->CompleteInitialization();
        analytics->StartDataCollection();
    }
    Strings Events() const {
        Strings names;
        for (const CustomEvent& event : analytics->Events())
            names.push_back(event.Name());
        return names;
    }

    Harness h;
    ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> analytics;
};

TEST_F(Level13, ReplayWatchesTheOpeningTakesThePathBeatsTheBossAndReachesTheMenuThroughTheClosingScene) {
    ASSERT_TRUE(h.world().LoadSceneNow(LEVEL)) << h.log().Dump();
    ASSERT_TRUE(h.SetInput(ReadFile(REPLAY)));
    EXPECT_FALSE(h.Find("Player")->ActiveSelf()) << "the opening plays with the fake ball";
    h.Step(CLOSING_BY - 60);
    EXPECT_FALSE(h.Find("GemLeft/Stone")->ActiveSelf());
    EXPECT_FALSE(h.Find("GemRight/Stone")->ActiveSelf());
    EXPECT_FALSE(h.Find("SpikesLeft")->ActiveSelf());
    EXPECT_FALSE(h.Find("SpikesRight")->ActiveSelf());
    h.Step(60);
    EXPECT_EQ(h.world().ActiveSceneIndex(), CLOSING_SCENE);
    EXPECT_EQ(Events(), (Strings{"levelStarted", "levelCompleted"})) << "no thorn reached the ball";
    h.Step(MENU_BY - CLOSING_BY);
    EXPECT_EQ(h.world().ActiveSceneIndex(), 0);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}

// A level continued at its checkpoint starts the ball on the left gem, where the boss area opens the
// fight in the hall's view; a damage in the fight brings the ball back there with the broken gem
// still broken and the right one a hop away, and the fight goes on.
TEST_F(Level13, AtItsCheckpointTheBallStartsOnTheLeftGemAndADamageInTheFightBringsItBackThere) {
    PlayerData::SetCurrentCheckpointLevel(LEVEL);
    ASSERT_TRUE(h.world().LoadSceneNow(LEVEL)) << h.log().Dump();
    h.Step(2);
    EXPECT_EQ(h.Find("Intro")->GetComponent<Animator>()->CurrentState(), "Idle");
    EXPECT_TRUE(h.Find("Player")->ActiveSelf());
    EXPECT_TRUE(h.Find("HallCamera")->ActiveSelf()) << "the boss area opened the fight";
    h.StepSeconds(22.0);
    ASSERT_TRUE(TouchMovableJoystick::IsInputEnabled());
    h.Get<BossGem>("GemLeft")->OnFootTouched();
    h.StepSeconds(5.0);
    h.Get<PlayerHealth>("Player/Ball")->ReceiveDamage();
    h.StepSeconds(2.0);
    EXPECT_NEAR(h.Find("Player/Ball")->Position().x, h.Find("HallSpawn")->Position().x, 0.1f)
        << "in the pit the broken gem's plate left";
    EXPECT_FALSE(h.Find("GemLeft/Stone")->ActiveSelf());
    EXPECT_TRUE(h.Get<Collider2D>("GemRight")->IsEnabled());
    EXPECT_LT(h.Find("GemRight")->Position().x - h.Find("HallSpawn")->Position().x, 4.5f);
    EXPECT_NE(h.Find("ThornPool")->GetComponentInChildren<BossThorns>(), nullptr) << "a thorn flies";
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}

// The eclipse's area lies over the floor out of a hop's reach: a ball that gets past the right gem
// in the fight and kicks straight up under it does not end the level with the boss standing.
TEST_F(Level13, ABallPastTheRightGemInTheFightStaysOutOfTheEclipse) {
    PlayerData::SetCurrentCheckpointLevel(LEVEL);
    ASSERT_TRUE(h.world().LoadSceneNow(LEVEL)) << h.log().Dump();
    h.StepSeconds(22.0);
    ASSERT_TRUE(TouchMovableJoystick::IsInputEnabled());
    const Vector3 floor = h.Find("HallSpawn")->Position();
    h.Find("Player/Ball")->SetPosition({h.Find("BossEnd")->Position().x, floor.y, floor.z});
    h.Get<Rigidbody2D>("Player/Ball")->SetVelocity({0.0f, 6.0f});
    h.StepSeconds(6.0);
    EXPECT_TRUE(h.Find("Player")->ActiveSelf()) << "the eclipse took the ball";
    EXPECT_TRUE(h.Find("GemRight/Stone")->ActiveSelf());
    EXPECT_EQ(h.world().ActiveSceneIndex(), LEVEL);
}

// A gem breaks under a kick from it whatever frame the finger lifts on: the physics steps fall on
// five frames of every six, so a step may carry the foot two frames at once, onto the gem's area
// and the floor together, and the floor's kick would leave the gem whole.
TEST(Level13Gems, AHopOffTheLeftGemBreaksItOnEveryReleaseFrame) {
    // The replay as far as the hop into the boss area; input is back at frame 3545.
    const std::string replay = ReadFile(REPLAY);
    const std::string path = replay.substr(0, replay.find("# input is back"));
    for (const char* drag : {"569.289322 289.289322", "710.710678 289.289322", "640 260"})
        for (int release = 3569; release < 3575; ++release) {
            Harness h;
            ScopedCurrent<PreferenceStore, MemoryPreferenceStore> store;
            ASSERT_TRUE(h.world().LoadSceneNow(LEVEL)) << h.log().Dump();
            ASSERT_TRUE(h.SetInput(path + std::to_string(release - 9) + " touch began 640 360\n" +
                                   std::to_string(release - 8) + " touch moved " + drag + "\n" +
                                   std::to_string(release) + " touch ended " + drag + "\n"));
            h.Step(release + 30);
            EXPECT_FALSE(h.Get<Collider2D>("GemLeft")->IsEnabled())
                << "drag to " << drag << ", release frame " << release;
        }
}
} // namespace
