#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Services/SqlitePreferenceStore.h"
#include "Scripts/Ads/InterstitialsManager.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Level/LevelEnder.h"
#include "Scripts/Level/LevelManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Player/Legs.h"
#include "Scripts/Player/PlayerData.h"
#include "Scripts/Player/PlayerHealth.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/RecordingAnalyticsService.h"
#include "Tests/Support/ScopedCurrent.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
using Strings = std::vector<std::string>;
const std::string REPLAY = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/level01.txt";
// Scene 2 loads at frame 3965; a margin after it.
constexpr int FRAMES = 4260;

Vector2 Where(Harness& h, const std::string& path) {
    return h.Find(path)->Position().XY();
}

// What the replay did to level 1, seen from inside the level.
struct Played {
    Strings events;
    std::vector<Vector2> deaths;
    std::vector<Vector2> respawns;
    Vector2 starting_point;
    Vector2 checkpoint;
    float start_time = 0.0f;
    float end_time = -1.0f;
    float reported_time = -1.0f;
    int scene_at_end = -1;
    int highest_level = 0;
    int checkpoint_level = -1;
    // Half a second after the end event: the real ball, and the jump-off figure's ball leaving.
    bool player_shown_after_end = true;
    bool figure_shown_after_end = false;
};

Played Play() {
    Harness h;
    ScopedCurrent<AnalyticsService, RecordingAnalyticsService> analytics;
    // Ready before the level's start hook, so the start is reported too.
    analytics->InitializeAsync({});
    analytics->CompleteInitialization();
    analytics->StartDataCollection();
    Played played;
    EXPECT_TRUE(h.world().LoadSceneNow(1)) << h.log().Dump();
    EXPECT_TRUE(h.SetInput(ReadFile(REPLAY)));
    played.starting_point = Where(h, "StartingPoint");
    played.checkpoint = Where(h, "Checkpoint");
    GameObject& ball = *h.Find("Player/Ball");
    Subscription died = ball.GetComponent<PlayerHealth>()->on_damage_received_event.Add(
        [&] { played.deaths.push_back(ball.Position().XY()); });
    // Raised as the screen uncovers, with the ball already back.
    Subscription reset = h.Get<LevelManager>("LevelManager")->OnLevelResetEvent.Add([&] {
        played.respawns.push_back(ball.Position().XY());
    });
    Subscription ended =
        h.Get<LevelEnder>("Statue")->on_level_ended.Add([&] { played.end_time = Time::TimeSinceStart(); });
    h.Step();
    played.start_time = Time::TimeSinceStart();
    GameObject& figure = *h.Find("JumpOffFigure/Figure/Ball");
    while (h.Frame() < FRAMES) {
        h.Step();
        if (played.end_time > 0.0f && Time::TimeSinceStart() - played.end_time < 0.5f) {
            played.player_shown_after_end = ball.ActiveInHierarchy();
            played.figure_shown_after_end = figure.ActiveInHierarchy();
        }
    }
    for (const CustomEvent& event : analytics->Events()) {
        played.events.push_back(event.Name());
        if (event.Name() == "levelCompleted")
            played.reported_time = std::get<float>(event.Parameters()[1].value);
    }
    played.scene_at_end = h.world().ActiveSceneIndex();
    played.highest_level = PlayerData::HighestLevel();
    played.checkpoint_level = PlayerData::CurrentCheckpointLevel();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
    return played;
}

// Compares each axis on its own, so the tolerance is a square and not a circle: with 0.06, an
// offset of (0.05, 0.05) passes although its length is 0.07.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Level01, ReplayDiesTwiceRespawnsAtTheStartThenAtTheCheckpointAndReachesLevelTwo) {
    const Played played = Play();
    // The last is level 2's, which the end loads.
    EXPECT_EQ(played.events,
              (Strings{"levelStarted", "playerDied", "playerDied", "levelCompleted", "levelStarted"}));
    ASSERT_EQ(played.deaths.size(), 2u);
    EXPECT_LT(played.deaths[0].x, played.checkpoint.x) << "the first death comes before the checkpoint";
    EXPECT_GT(played.deaths[1].x, played.checkpoint.x);
    ASSERT_EQ(played.respawns.size(), 2u);
    ExpectNear(played.respawns[0], played.starting_point, 0.06f);
    ExpectNear(played.respawns[1], played.checkpoint, 0.06f);
    ASSERT_GT(played.end_time, 0.0f);
    EXPECT_FALSE(played.player_shown_after_end) << "one ball leaves the statue, not two";
    EXPECT_TRUE(played.figure_shown_after_end);
    EXPECT_NEAR(played.reported_time, played.end_time - played.start_time, 1e-3f);
    EXPECT_EQ(played.scene_at_end, 2);
    EXPECT_EQ(played.highest_level, 2);
    EXPECT_EQ(played.checkpoint_level, 0);
}

// A new player sees the opening, then gets the ball, the input and how to kick, in their language.
TEST(Level01, TheOpeningHandsOverThePlayerWithTheTutorial) {
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(1)) << h.log().Dump();
    const GameObject& tutorial = *h.Find("Canvas/Tutorial");
    const GameObject& ball = *h.Find("Player/Ball");
    h.Step(200);
    EXPECT_FALSE(tutorial.ActiveInHierarchy());
    EXPECT_FALSE(ball.ActiveInHierarchy());
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    h.Step(45);
    EXPECT_TRUE(tutorial.ActiveInHierarchy());
    EXPECT_TRUE(ball.ActiveInHierarchy());
    EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_EQ(h.Get<TextLabel>("Canvas/Tutorial/Aim")->Text(),
              LocalizationManager::GetLocalizedValue("hint_aim"));
    EXPECT_FALSE(h.Get<TextLabel>("Canvas/Tutorial/Aim")->Text().empty());
}

// Coming from the main menu, as a player does: the advert pacing listens to level 1's manager.
TEST(Level01, TheAdvertPacingFindsTheLevelManagerAtTheLoad) {
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(0)) << h.log().Dump();
    h.Step();
    h.world().LoadScene(1);
    h.Step();
    InterstitialsManager& pacing = *InterstitialsManager::Instance();
    // Reads the field through the component registry by its registered name, so the test needs no
    // direct access to the member.
    const FieldInfo* field = ComponentRegistry::Find(pacing)->FindField("level_manager");
    EXPECT_EQ(field->ref_ops->read(field->address(pacing)), h.Get<LevelManager>("LevelManager"));
}

// The program itself, as a player's run leaves it: the saved data and the analytics file.
TEST(Level01, TheProgramPlaysTheReplayIntoLevelTwoAndSavesIt) {
    TempFolder folder;
    const std::filesystem::path dump = folder / "dump.jsonl";
    const std::string command = std::string(UNIPEDE_BINARY) + " --headless --scene 1 --input " + REPLAY +
                                " --frames " + std::to_string(FRAMES) + " --data-dir " +
                                folder.Path().string() + " --dump " + dump.string() + " 2> " +
                                (folder / "stderr.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "stderr.txt");

    std::string line, last;
    std::ifstream dumped(dump);
    while (std::getline(dumped, line))
        last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["scene"], 2);

    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(PlayerData::HIHGEST_LEVEL_KEY), 2);
    EXPECT_EQ(store->GetInt(PlayerData::CHECKPOINT_REACHED), 0);

    Strings names;
    std::ifstream analytics(folder / "analytics.jsonl");
    while (std::getline(analytics, line))
        names.push_back(nlohmann::json::parse(line)["name"]);
    // The analytics start-up takes half a second, so the start of a level opened at once is dropped;
    // the last is level 2's start.
    EXPECT_EQ(names, (Strings{"playerDied", "playerDied", "levelCompleted", "levelStarted"}));
}
} // namespace
