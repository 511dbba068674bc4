/*
 * Checks that the stats overlay follows its option and its key, and that its text reaches the
 * rendered image. Whether it is shown is static state shared by the tests, and building a Harness
 * sets it from the run options.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/Render/StatsOverlay.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/Pattern.h"
#include "Tests/Support/Pixels.h"

namespace {
// Bright pixels in the screen's top-left corner, where the label goes, over a dark background.
int BrightPixelsInTheCorner(const RgbaImage& image) {
    int bright = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x)
            bright += Pixels::Near(image, x, y, Color::White(), 60);
    return bright;
}

// The background is black, so white pixels in the corner can only come from the label.
const char* DARK_SCENE = R"({"objects": [{"name": "Camera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "m_background_color": "#000000"}]}]})";

TEST(StatsOverlay, TheFlagShowsItFromTheStartAndTheKeyTogglesIt) {
    RunOptions options;
    options.show_stats = true;
    Harness h(options);
    ASSERT_TRUE(h.LoadText(DARK_SCENE)) << h.log().Dump();
    EXPECT_TRUE(StatsOverlay::IsShown());
    // The first two steps take in the press at frame 1, which hides the overlay. The next two
    // bring the release and a second press, which shows it again.
    ASSERT_TRUE(h.SetInput("1 key f3 down\n2 key f3 up\n3 key f3 down"));
    h.Step(2);
    EXPECT_FALSE(StatsOverlay::IsShown());
    h.Step(2);
    EXPECT_TRUE(StatsOverlay::IsShown());

    Harness plain;
    EXPECT_FALSE(StatsOverlay::IsShown()) << "off without the flag";
}

TEST(StatsOverlay, SaysTheFrameAndPhysicsTimesInTheTopLeftCornerWhileShown) {
    Harness h;
    ASSERT_TRUE(h.LoadText(DARK_SCENE)) << h.log().Dump();
    h.Step(3, 0.02f);
    // The measured times vary, so only their format is matched. Frames of 0.02 seconds must
    // average exactly one physics step each.
    EXPECT_TRUE(Pattern::Matches(StatsOverlay::Text(),
                                 R"(frame \d+\.\d\d ms   physics \d+\.\d\d ms, 1\.00 steps a frame)"))
        << StatsOverlay::Text();
    EXPECT_EQ(BrightPixelsInTheCorner(Pixels::Render(h.world())), 0);
    StatsOverlay::SetShown(true);
    EXPECT_GT(BrightPixelsInTheCorner(Pixels::Render(h.world())), 50);
    // Turned off again because the state outlives this Harness.
    StatsOverlay::SetShown(false);
}
} // namespace
