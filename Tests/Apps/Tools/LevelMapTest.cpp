#include <gtest/gtest.h>

#include <string>

#include "Apps/Tools/LevelMap.h"
#include "Platform/Render/RgbaImage.h"
#include "Tests/Support/PngReader.h"
#include "Tests/Support/TempFolder.h"

namespace {
const std::string LEVEL = std::string(UNIPEDE_TEST_FIXTURES) + "/level/SolverLevel.json";

// Pixels of the path's orange: nothing else in the short level is that colour.
int OrangePixels(const RgbaImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            count += p[0] > 200 && p[1] > 90 && p[1] < 150 && p[2] < 80;
        }
    return count;
}

RgbaImage Map(const std::string& input) {
    TempFolder folder;
    RunOptions options;
    options.scene = LEVEL;
    options.input = input;
    options.map = (folder / "map.png").string();
    EXPECT_EQ(LevelMap::Write(options), 0);
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(PngReader::Decode(PngReader::ReadFile(options.map), image, error)) << error;
    return image;
}

// The whole ground (x -8 to 14, y 0 to 12) and a margin at 24 pixels a unit; the replay's path
// drawn over it only when there is a replay.
TEST(LevelMap, TheMapCoversTheGroundAndDrawsTheReplaysPath) {
    const RgbaImage bare = Map("");
    EXPECT_EQ(bare.width, static_cast<int>((22 + 2 * LevelMap::MARGIN) * LevelMap::PIXELS_PER_UNIT));
    EXPECT_EQ(bare.height, static_cast<int>((12 + 2 * LevelMap::MARGIN) * LevelMap::PIXELS_PER_UNIT));
    EXPECT_EQ(OrangePixels(bare), 0);
    const RgbaImage played = Map(std::string(UNIPEDE_TEST_FIXTURES) + "/level/SolverLevel.txt");
    EXPECT_EQ(played.width, bare.width);
    EXPECT_GT(OrangePixels(played), 500);
}
} // namespace
