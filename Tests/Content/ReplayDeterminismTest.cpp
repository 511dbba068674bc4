/*
 * Plays each catalogued replay twice in one process and demands equal world hashes after every
 * frame. The first run's hashes are then folded into one text and compared with the entry stored
 * under the replay's name in a JSON file. With an environment variable set, that entry is
 * rewritten instead of compared. Test instances come from the catalogue's names, so a new replay
 * gets its own test and needs its own stored entry.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Apps/Tools/ReplayCatalog.h"
#include "Platform/App/GameApp.h"
#include "Platform/App/RunHash.h"
#include "Platform/App/WorldHash.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TextFile.h"

namespace {
// One hash per replay, of all its frames: a change of behaviour in any level shows here. After a
// change made on purpose, `make replay-hashes` writes them anew.
const std::string GOLDEN = UNIPEDE_SOURCE_DIR "/Tests/Content/replay-hashes.json";

// Each run starts as a fresh process would.
std::vector<uint64_t> FrameHashes(const Replay& replay) {
    FreshRun fresh;
    Harness h;
    // A negative scene_index marks a replay that names its scene by file instead of by its place
    // in the scene list.
    const bool loaded = replay.scene_index >= 0 ? h.world().LoadSceneNow(replay.scene_index)
                                                : h.world().LoadSceneFileNow(replay.scene);
    EXPECT_TRUE(loaded) << replay.scene;
    EXPECT_TRUE(h.SetInput(ReadFile(replay.script)));
    std::vector<uint64_t> hashes;
    for (int frame = 0; frame < replay.frames; ++frame) {
        h.Step();
        hashes.push_back(HashOfWorld(h.world()));
    }
    return hashes;
}

std::string Folded(const std::vector<uint64_t>& hashes) {
    RunHash run;
    for (uint64_t hash : hashes)
        run.Add(hash);
    return run.Text();
}

nlohmann::json Goldens() {
    std::ifstream file(GOLDEN);
    // A missing file gives an empty object, so a renewal can start from nothing. Malformed text
    // does not throw here: it gives a discarded value that holds no key, and the contains check
    // below fails.
    return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json::object();
}

class ReplayDeterminism : public testing::TestWithParam<std::string> {};

TEST_P(ReplayDeterminism, TwoRunsMoveEveryBodyAndTransformAlikeInEveryFrameAsTheGoldenHashSays) {
    Replay replay;
    ASSERT_TRUE(ReplayCatalog::Named(GameApp::DefaultContentDir(), GetParam(), replay));
    const std::vector<uint64_t> first = FrameHashes(replay);
    const std::vector<uint64_t> second = FrameHashes(replay);
    ASSERT_EQ(first.size(), second.size());
    for (size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(first[frame], second[frame]) << "the runs part at frame " << frame;

    nlohmann::json goldens = Goldens();
    // Only the variable's presence counts, not its value. The check stands after the frame
    // comparison, whose assertions leave the test, so a replay whose two runs differ is not
    // recorded.
    if (std::getenv("UNIPEDE_RENEW_REPLAY_HASHES")) {
        goldens[replay.name] = Folded(first);
        std::ofstream(GOLDEN) << goldens.dump(2) << "\n";
        return;
    }
    ASSERT_TRUE(goldens.contains(replay.name))
        << replay.name << " has no golden hash; `make replay-hashes` records the replays' hashes";
    EXPECT_EQ(goldens[replay.name], Folded(first))
        << replay.name << " plays differently; if its level changed on purpose, `make replay-hashes`";
}

INSTANTIATE_TEST_SUITE_P(Content, ReplayDeterminism,
                         testing::ValuesIn(ReplayCatalog::Names(GameApp::DefaultContentDir())),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });
} // namespace
