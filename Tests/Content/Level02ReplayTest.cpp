#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TextFile.h"

namespace {
const std::string REPLAY = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/level02.txt";
// Scene 3 loads at frame 3125; a margin after it.
constexpr int FRAMES = 3300;

// One platform as the replay met it.
struct Ride {
    bool waits = true;          // it stood at its start until the ball first landed in it
    long first_carried = -1;    // the first frame the ball rode it
    float highest_ball = -1e9f; // the ball's highest point while it rode
};

// Level 2 teaches the moving platforms: each of its four carries the ball, the three that wait
// for the ball stand still until it lands, the shuttle runs from the start, and the lift brings
// the ball up to the terrace. No death on the way, and level 3 follows with the progress saved.
TEST(Level02, ReplayRidesEveryPlatformWithoutADeathAndReachesLevelThree) {
    FreshRun fresh;
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(2)) << h.log().Dump();
    ASSERT_TRUE(h.SetInput(ReadFile(REPLAY)));
    GameObject* ball = h.Find("Player/Ball");
    ASSERT_NE(ball, nullptr);
    int deaths = 0;
    Subscription died = ball->GetComponent<PlayerHealth>()->on_damage_received_event.Add([&] { ++deaths; });

    const std::vector<std::string> platforms{"Ferry", "RiverFerry", "Shuttle", "Lift"};
    std::map<std::string, GameObject*> decks;
    std::map<std::string, Vector2> starts;
    std::map<std::string, Ride> rides;
    for (const std::string& name : platforms) {
        decks[name] = h.Find(name + "/Deck");
        ASSERT_NE(decks[name], nullptr) << name;
        starts[name] = decks[name]->Position().XY();
    }
    const bool mist_at_start = h.Find("Background/Mist")->ActiveInHierarchy();
    int checkpoint_level = 0;
    bool mist_lifted = false;
    while (h.Frame() < FRAMES) {
        for (const std::string& name : platforms) {
            Ride& ride = rides[name];
            if (ball->Parent() == decks[name]) {
                if (ride.first_carried < 0)
                    ride.first_carried = h.Frame();
                ride.highest_ball = std::max(ride.highest_ball, ball->Position().y);
            } else if (ride.first_carried < 0 &&
                       Vector2::Distance(decks[name]->Position().XY(), starts[name]) > 1e-4f) {
                ride.waits = false;
            }
        }
        checkpoint_level = std::max(checkpoint_level, PlayerData::CurrentCheckpointLevel());
        mist_lifted = mist_lifted || h.Find("Background/MistLifting")->ActiveInHierarchy();
        h.Step();
        if (h.world().ActiveSceneIndex() != 2)
            break;
    }

    EXPECT_EQ(deaths, 0);
    for (const std::string& name : platforms)
        EXPECT_GE(rides[name].first_carried, 0) << name << " never carried the ball";
    EXPECT_TRUE(rides["Ferry"].waits);
    EXPECT_TRUE(rides["RiverFerry"].waits);
    EXPECT_TRUE(rides["Lift"].waits);
    EXPECT_FALSE(rides["Shuttle"].waits) << "the shuttle runs from the start";
    EXPECT_GT(rides["Lift"].highest_ball, 4.2f + 0.5f) << "the lift brings the ball up to the terrace";
    EXPECT_EQ(checkpoint_level, 2);
    EXPECT_TRUE(mist_at_start);
    EXPECT_TRUE(mist_lifted);
    EXPECT_EQ(h.world().ActiveSceneIndex(), 3);
    EXPECT_EQ(PlayerData::HighestLevel(), 3);
    EXPECT_EQ(PlayerData::CurrentCheckpointLevel(), 0);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}
} // namespace
