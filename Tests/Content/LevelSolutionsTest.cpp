/*
 * Plays each level's recorded solution from a fresh store and checks that it leads to the
 * following scene, raises the saved progress and logs no error. The catalog's names become the
 * test parameters, so each replay passes or fails as a test of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Apps/Tools/ReplayCatalog.h"
#include "Platform/App/GameApp.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TextFile.h"

namespace {
constexpr int LAST_LEVEL = 13;
// The next scene may wait on a closing cinematic well past the script's last touch.
constexpr int CINEMATIC_FRAMES = 1800;

// A level's solution is the replay named after it; levels added later are held to it too.
std::vector<std::string> LevelSolutions() {
    std::vector<std::string> solutions;
    // The prefix match is case-sensitive, and replays with other names are left out.
    for (const std::string& name : ReplayCatalog::Names(GameApp::DefaultContentDir()))
        if (name.rfind("level", 0) == 0)
            solutions.push_back(name);
    return solutions;
}

class LevelSolution : public testing::TestWithParam<std::string> {};

TEST_P(LevelSolution, FromAFreshStoreReachesTheNextSceneAndRaisesTheSavedProgress) {
    Replay replay;
    ASSERT_TRUE(ReplayCatalog::Named(GameApp::DefaultContentDir(), GetParam(), replay));
    // Index 0 is refused as well as a negative one.
    ASSERT_GE(replay.scene_index, 1) << replay.scene << " is not a level of the scene list";
    FreshRun fresh;
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(replay.scene_index)) << h.log().Dump();
    ASSERT_TRUE(h.SetInput(ReadFile(replay.script)));
    const int next = replay.scene_index + 1;
    int frame = 0;
    // Stops as soon as the next scene is active. A script of 2000 frames gets at most 3800 steps.
    for (; frame < replay.frames + CINEMATIC_FRAMES && h.world().ActiveSceneIndex() != next; ++frame)
        h.Step();
    EXPECT_EQ(h.world().ActiveSceneIndex(), next) << "after " << frame << " frames";
    // Progress is capped at the last level: from scene 13 the next scene is 14, but 13 is enough.
    EXPECT_GE(PlayerData::HighestLevel(), std::min(next, LAST_LEVEL));
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}

// The replay's name becomes the test's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Content, LevelSolution, testing::ValuesIn(LevelSolutions()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });
} // namespace
