#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TempFolder.h"

namespace {
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream in(text);
    for (int n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

// The composed script, played as CI plays it from the menu, goes through the same scenes in the
// same order as the composer saw them, up to where it ended.
TEST(GameComposer, TheWholeGamesScriptPlaysTheLevelsInOrderFromTheMenu) {
    TempFolder folder;
    const std::filesystem::path script = folder / "game.txt", err = folder / "stderr.txt";
    const int status = std::system(
        (std::string(UNIPEDE_SOLVER) + " --compose " + script.string() + " 2> " + err.string()).c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << ReadFile(err);
    const std::string text = ReadFile(script);
    std::smatch header;
    ASSERT_TRUE(std::regex_search(text, header, std::regex("scenes([ 0-9]*), (\\d+) frames"))) << text;
    const std::vector<int> composed = Numbers(header[1]);
    const long frames = std::stol(header[2]);
    ASSERT_FALSE(composed.empty()) << ReadFile(err);

    FreshRun fresh;
    Harness h;
    ASSERT_TRUE(h.world().LoadSceneNow(0)) << h.log().Dump();
    ASSERT_TRUE(h.SetInput(text));
    std::vector<int> scenes;
    for (long frame = 0; frame < frames; ++frame) {
        h.Step();
        const int scene = h.world().ActiveSceneIndex();
        if (scenes.empty() ? scene != 0 : scene != scenes.back())
            scenes.push_back(scene);
    }
    EXPECT_EQ(scenes, composed) << ReadFile(err);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << h.log().Dump();
}
} // namespace
