/*
 * Checks what ends up on screen, both by rendering a scene in process and by running the built
 * program and reading what it writes. The screenshot tests share one fixture scene and one table
 * of expected pixels, so the in-process frame and the PNG are held to the same picture. The
 * windowed tests run the program without a display or on SDL's dummy video driver, and judge its
 * exit code, its messages and the frame it dumps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Platform/App/GameApp.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Pixels.h"
#include "Tests/Support/PngReader.h"
#include "Tests/Support/ProgramRun.h"

namespace {
// The program gets this full path on its command line, while the Harness loads the same scene by
// its path relative to the fixtures.
const std::string FIXTURE = std::string(UNIPEDE_TEST_FIXTURES) + "/render/basic.json";

// World y points up but rows count down. With 72 pixels per unit, world (2, 1) is column 640 + 2 ×
// 72 = 784 and row 360 - 72 = 288. A screen position counted from the bottom flips the same way:
// (100, 620) is row 720 - 620 = 100.
struct Probe {
    const char* what;
    int x, y;     // output pixel, rows from the top
    Color colour; // expected
};

// The fixture on a 1280 × 720 screen: 72 pixels per world unit, the camera at the origin.
const Probe FULL_SIZE[] = {
    {"background", 20, 20, Pixels::Hex("#336699")},
    {"background between ground and badge", 640, 360, Pixels::Hex("#336699")},
    {"ground (world y -5..-3, rows 576..720)", 640, 700, Pixels::Hex("#2e8b57")},
    {"ground's top edge", 10, 580, Pixels::Hex("#2e8b57")},
    {"above the ground", 10, 570, Pixels::Hex("#336699")},
    {"ball at world (2, 1)", 775, 300, Pixels::Hex("#ff8800")},
    {"eye over the ball (sorting order 2)", 802, 274, Pixels::Hex("#ffffff")},
    {"beside the ball", 830, 288, Pixels::Hex("#336699")},
    {"badge at pixel (100, 620)", 100, 100, Pixels::Hex("#ff00ff")},
    {"badge's corner", 62, 62, Pixels::Hex("#ff00ff")},
    {"right of the badge", 150, 100, Pixels::Hex("#336699")},
};

// Takes a pointer range so that tables of different lengths can share it. The checks are not
// fatal, so one run reports each wrong pixel with the colour found there.
void ExpectProbes(const RgbaImage& image, const Probe* begin, const Probe* end) {
    for (const Probe* p = begin; p != end; ++p)
        EXPECT_TRUE(Pixels::Near(image, p->x, p->y, p->colour))
            << p->what << ": " << Pixels::Describe(image, p->x, p->y);
}

TEST(Screenshot, InProcessFrameShowsBackgroundGroundBallAndBadge) {
    Harness h;
    ASSERT_TRUE(h.LoadFixture("render/basic.json")) << h.log().Dump();
    h.Step(1);
    const RgbaImage image = Pixels::Render(h.world());
    // The size checks are fatal because the probe coordinates mean nothing on an image of another
    // size.
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    ExpectProbes(image, std::begin(FULL_SIZE), std::end(FULL_SIZE));
    // The picture can look right although the renderer complained, so its warnings and errors fail
    // the test too.
    EXPECT_FALSE(h.log().Contains(LogLevel::Warning, "Render:") ||
                 h.log().Contains(LogLevel::Error, "Render:"))
        << h.log().Dump();
}

TEST(Screenshot, SquareOutputLetterboxesTheScreenWithBars) {
    Harness h;
    ASSERT_TRUE(h.LoadFixture("render/basic.json")) << h.log().Dump();
    h.Step(1);
    // 1280 × 720 into 1000 × 1000: scale 0.78125, the screen between rows 218.75 and 781.25.
    const RgbaImage image = Pixels::Render(h.world(), 1000, 1000);
    // A screen point is scaled by 0.78125 and moved down by 218.75. The ball at (784, 432) is row
    // 288 from the top, giving column 612.5 and row 225 + 218.75 = 443.75. The badge gives column
    // 78.1 and row 296.9. Rows 225 and 775 lie about six pixels inside the two bars.
    const Probe probes[] = {
        {"top bar", 500, 100, Color::Black()},
        {"bottom bar", 500, 900, Color::Black()},
        {"background just inside", 500, 225, Pixels::Hex("#336699")},
        {"ball at screen (784, 432)", 612, 444, Pixels::Hex("#ff8800")},
        {"badge at screen (100, 620)", 78, 297, Pixels::Hex("#ff00ff")},
        {"ground", 500, 775, Pixels::Hex("#2e8b57")},
    };
    ExpectProbes(image, std::begin(probes), std::end(probes));
}

TEST(Screenshot, BinaryWritesAPngOfTheScreenSize) {
    const std::string shot = ::testing::TempDir() + "unipede_shot.png";
    // A shot left by an earlier run would otherwise pass for this one's output.
    std::filesystem::remove(shot);
    std::string output;
    // The dummy audio driver lets the program start on a machine without sound. The program's
    // output is printed if the exit code is not 0.
    ASSERT_EQ(RunProgram("SDL_AUDIODRIVER=dummy",
                         "--scene " + FIXTURE + " --screenshot " + shot + " --frames 3", output),
              0)
        << output;
    const std::vector<uint8_t> bytes = PngReader::ReadFile(shot);
    int width = 0, height = 0;
    // The size is read before decoding, so a missing or broken file is reported as such and not as
    // wrong pixels.
    ASSERT_TRUE(PngReader::ReadSize(bytes, width, height)) << "not a PNG, " << bytes.size() << " bytes";
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(PngReader::Decode(bytes, image, error)) << error;
    ExpectProbes(image, std::begin(FULL_SIZE), std::end(FULL_SIZE));
}

// Only the size is compared here, because the probe table holds for 1280 × 720 alone.
TEST(Screenshot, BinaryHonoursTheScreenSize) {
    const std::string shot = ::testing::TempDir() + "unipede_small_shot.png";
    std::string output;
    ASSERT_EQ(RunProgram("SDL_AUDIODRIVER=dummy",
                         "--scene " + FIXTURE + " --screen 320x240 --screenshot " + shot + " --frames 1",
                         output),
              0)
        << output;
    int width = 0, height = 0;
    ASSERT_TRUE(PngReader::ReadSize(PngReader::ReadFile(shot), width, height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}

TEST(WindowedRun, WithoutADisplaySaysSoInOneLineAndExitsTwo) {
    std::string output;
    // Unsetting the three variables keeps the caller's display or chosen driver from reaching the
    // program. The timeout stops a run that hangs, and its exit code of 124 then fails the check
    // for 2.
    const int code =
        RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60",
                   "--scene " + FIXTURE, output);
    EXPECT_EQ(code, 2) << output;
    // Other layers may log; the program's own word is one line.
    std::istringstream lines(output);
    std::vector<std::string> own;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("unipede:", 0) == 0)
            own.push_back(line);
    // Fatal, since the checks below read the first entry. They require the message to name both
    // ways of running without a display.
    ASSERT_EQ(own.size(), 1u) << output;
    EXPECT_NE(own[0].find("no display"), std::string::npos) << output;
    EXPECT_NE(own[0].find("--headless"), std::string::npos) << output;
    EXPECT_NE(own[0].find("--screenshot"), std::string::npos) << output;
}

TEST(WindowedRun, PlaysItsInputScriptAndDumpsTheLastFrame) {
    const std::string dir = ::testing::TempDir();
    const std::string script = dir + "unipede_windowed_input.txt";
    const std::string dump = dir + "unipede_windowed_dump.jsonl";
    // The finger goes down at frame 2, moves at frame 4 and is never lifted, so it must still be
    // touching in the last frame. The temporary stream closes at the end of this statement, so the
    // script is complete before the program starts.
    std::ofstream(script) << "2 touch began 640 360\n4 touch moved 600 320\n";
    std::filesystem::remove(dump);
    std::string output;
    ASSERT_EQ(RunProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60",
                         "--scene " + GameApp::DefaultContentDir() +
                             "/scenes/Playground.json --frames 10 --input " + script + " --dump " + dump,
                         output),
              0)
        << output;
    std::ifstream in(dump);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // The dump holds the last frame only. Frames count from 0, so a run of ten ends with frame 9.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["frame"], 9);
    // Stays false if the scene has no such component, so a missing joystick fails the test as
    // well.
    bool touching = false;
    for (const auto& object : lines[0]["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "TouchJoystickLegs")
                touching = component["fields"]["m_is_touching"];
    EXPECT_TRUE(touching) << "the script's finger drags the joystick";
}

// Unlike the run without a display, a driver named explicitly must let the windowed program play
// its frames and exit with 0.
TEST(WindowedRun, RunsTheChosenFramesOnADriverAskedFor) {
    std::string output;
    EXPECT_EQ(RunProgram("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60",
                         "--scene " + FIXTURE + " --frames 10", output),
              0)
        << output;
}
} // namespace
