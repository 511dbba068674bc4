#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Services/SqlitePreferenceStore.h"
#include "Scripts/Player/PlayerData.h"
#include "Tests/Support/Pattern.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

namespace {
const std::filesystem::path FULL_GAME = std::string(UNIPEDE_SOURCE_DIR) + "/Content/replays/fullgame.txt";
constexpr int LEVELS = 13;
// The menu is back when the script's last frame comes; a margin after it.
constexpr long MARGIN = 120;

// The game as a player plays it, run by the real program: from the main menu of a fresh store
// through every level and the closing scene back to the menu, each advert closed on the way.
TEST(FullGame, FromTheMenuThroughEveryLevelAndTheClosingSceneBackToTheMenu) {
    if (!std::filesystem::exists(FULL_GAME))
        GTEST_SKIP() << "no whole-game script yet: unipede-solve --compose " << FULL_GAME;
    const std::string script = ReadFile(FULL_GAME);
    const std::vector<std::string> header = Pattern::Search(script, "scenes ([ 0-9]*), (\\d+) frames");
    ASSERT_EQ(header.size(), 3u) << script;
    const long frames = std::stol(header[2]) + MARGIN;

    TempFolder folder;
    const std::filesystem::path dump = folder / "dump.jsonl", err = folder / "stderr.txt";
    const std::string command = std::string(UNIPEDE_BINARY) + " --headless --scene 0 --input " +
                                FULL_GAME.string() + " --frames " + std::to_string(frames) + " --data-dir " +
                                folder.Path().string() + " --dump " + dump.string() + " 2> " + err.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(err);
    const std::string log = ReadFile(err);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["scene"], 0) << "back at the menu";

    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(PlayerData::HIHGEST_LEVEL_KEY), LEVELS);

    std::map<int, int> completed;
    std::ifstream analytics(folder / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["name"] == "levelCompleted")
            ++completed[event["parameters"]["levelNumber"].get<int>()];
    }
    for (int level = 1; level <= LEVELS; ++level)
        EXPECT_EQ(completed[level], 1) << "level " << level;
}
} // namespace
