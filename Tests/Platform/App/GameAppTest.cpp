/*
 * Plays whole games in this process through the same entry point as the command line, then checks
 * exit codes, logs and the written screenshot. A component placed in a temporary scene notes, at
 * each tick, which frame was drawn last; the record is static, so it outlives the run and has to
 * be cleared before the next one. The scene argument is also tried just outside both ends of the
 * scene list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Apps/Tools/GameIdentity.h"
#include "Apps/Tools/GameModules.h"
#include "Platform/App/GameApp.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Data/SceneList.h"
#include "Platform/Render/RenderSystem.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Pixels.h"
#include "Tests/Support/PngReader.h"
#include "Tests/Support/TempFolder.h"

namespace {
// Keeps the frame last drawn as each frame ticks, and quits at m_quit_at (-1: never).
class DrawWatcher : public Component {
    DECLARE_COMPONENT(DrawWatcher);

public:
    int m_quit_at = -1;
    // Static because the scene loader creates the component and the test has no pointer to it; the
    // test reads the list after the game has ended.
    static std::vector<long>& DrawnBeforeEachTick() {
        static std::vector<long> drawn;
        return drawn;
    }
    void Update() override {
        // The -2 stands for no active render system, which keeps that case apart from the -1 the
        // table expects while nothing is drawn.
        DrawnBeforeEachTick().push_back(RenderSystem::Active() ? RenderSystem::Active()->DrawnFrame() : -2);
        if (Time::FrameCount() == m_quit_at)
            World::Current().Quit(0);
    }
};
// Registration lets the scene's JSON name this type and set m_quit_at.
REGISTER_COMPONENT(DrawWatcher) {
    r.Field("m_quit_at", &DrawWatcher::m_quit_at);
}

int RunGame(std::vector<std::string> args) {
    // The program name takes the first place, as in a real argv. It goes in before the pointers
    // below are taken, since inserting later could move the strings they point to.
    args.insert(args.begin(), "unipede");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return GameApp::Main(static_cast<int>(argv.size()), argv.data(), GameIdentity(), GameModules());
}

struct ShotCase {
    const char* name;
    int quit_at;
    // One entry for each frame that ticks. With m_quit_at 1, frames 0 and 1 tick and the run ends,
    // so two entries are expected instead of the four that --frames 4 gives.
    std::vector<long> drawn_before_each_tick;
};

class ScreenshotRun : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ScreenshotRun, DrawsOnlyTheFrameItWrites) {
    TempFolder folder;
    const std::string scene = (folder / "scene.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game opens it.
    std::ofstream(scene) << R"({"objects": [
        {"name": "Eye", "components": [{"type": "Camera", "m_background_color": "#336699"}]},
        {"name": "Watcher", "components": [{"type": "DrawWatcher", "m_quit_at": )"
                         << GetParam().quit_at << "}]}]}";
    const std::string shot = (folder / "shot.png").string();
    DrawWatcher::DrawnBeforeEachTick().clear();
    ASSERT_EQ(RunGame({"--scene", scene, "--screenshot", shot, "--frames", "4"}), 0);
    EXPECT_EQ(DrawWatcher::DrawnBeforeEachTick(), GetParam().drawn_before_each_tick);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(PngReader::Decode(PngReader::ReadFile(shot), image, error)) << error;
    EXPECT_TRUE(Pixels::Near(image, 640, 360, Pixels::Hex("#336699"))) << Pixels::Describe(image, 640, 360);
}

INSTANTIATE_TEST_SUITE_P(Runs, ScreenshotRun,
                         ::testing::Values(ShotCase{"AllFrames", -1, {-1, -1, -1, -1}},
                                           ShotCase{"QuitEarly", 1, {-1, -1}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SceneArgument, AnIndexOutsideTheListSaysWhichIndicesExist) {
    std::vector<SceneEntry> scenes;
    ASSERT_TRUE(ContentSettings::LoadSceneList(GameApp::DefaultContentDir(), scenes));
    // A list of 5 scenes gives "0 to 4", and the loop below then tries -1 and 5, the nearest index
    // on each side.
    const std::string indices = "; its indices are 0 to " + std::to_string(scenes.size() - 1);
    for (const std::string& index : {std::string("-1"), std::to_string(scenes.size())}) {
        LogCapture log;
        EXPECT_EQ(RunGame({"--headless", "--scene", index, "--frames", "1"}), 2) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not in the scene list" + indices)) << log.Dump();
    }
}
} // namespace
