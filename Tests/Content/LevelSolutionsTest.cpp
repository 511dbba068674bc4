#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/App/GameApp.h"
#include "Platform/App/ReplayCatalog.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/ReplayPrinter.h"
#include "Tests/Support/TextFile.h"

namespace {
constexpr int LAST_LEVEL = 13;
// The next scene may wait on a closing cinematic well past the script's last touch.
constexpr int CINEMATIC_FRAMES = 1800;

// A level's solution is the replay named after it; levels added later are held to it too.
std::vector<Replay> LevelSolutions() {
    std::vector<Replay> solutions;
    for (const Replay& replay : ReplayCatalog::InFolder(GameApp::DefaultContentDir()))
        if (replay.name.rfind("level", 0) == 0 && replay.scene_index >= 1)
            solutions.push_back(replay);
    return solutions;
}

class LevelSolution : public testing::TestWithParam<Replay> {};

TEST_P(LevelSolution, FromAFreshStoreReachesTheNextSceneAndRaisesTheSavedProgress) {
    const Replay& replay = GetParam();
    FreshRun fresh;
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(replay.scene_index)) << h.log().Dump();
    ASSERT_TRUE(h.SetInput(ReadFile(replay.script)));
    const int next = replay.scene_index + 1;
    int frame = 0;
    for (; frame < replay.frames + CINEMATIC_FRAMES && h.world().ActiveSceneIndex() != next; ++frame)
        h.Step();
    EXPECT_EQ(h.world().ActiveSceneIndex(), next) << "after " << frame << " frames";
    EXPECT_GE(PlayerData::HighestLevel(), std::min(next, LAST_LEVEL));
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Content, LevelSolution, testing::ValuesIn(LevelSolutions()),
                         [](const testing::TestParamInfo<Replay>& param) { return param.param.name; });
} // namespace
