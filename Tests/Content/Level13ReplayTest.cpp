#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Services/MemoryPreferenceStore.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/TextFile.h"

namespace {
using Strings = std::vector<std::string>;
const std::string REPLAY = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/level13.txt";
constexpr int LEVEL = 13;
constexpr int CLOSING_SCENE = 14;
// The closing scene loads at frame 4414 and returns to the menu at 6184; margins after each.
constexpr int CLOSING_BY = 4460;
constexpr int MENU_BY = 6260;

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

TEST_F(Level13, WithItsCheckpointReachedTheOpeningIsSkippedAndTheBallStandsAtTheCheckpoint) {
    PlayerData::SetCurrentCheckpointLevel(LEVEL);
    ASSERT_TRUE(h.world().LoadSceneNow(LEVEL)) << h.log().Dump();
    h.Step();
    EXPECT_TRUE(h.Find("Player")->ActiveSelf());
    EXPECT_EQ(h.Find("Player/Ball")->Position().x, h.Find("Checkpoint")->Position().x);
    EXPECT_EQ(h.Find("Intro")->GetComponent<Animator>()->CurrentState(), "Idle");
}
} // namespace
