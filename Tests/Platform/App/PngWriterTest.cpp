/*
 * Encodes generated images as PNG, decodes them with the test reader and compares size and pixels;
 * it also checks the compressed size and the refusal of bad input.
 */
#include <gtest/gtest.h>

#include "Platform/App/PngWriter.h"
#include "Platform/Render/RgbaImage.h"
#include "Tests/Support/PngReader.h"

namespace {
RgbaImage Pattern(int width, int height) {
    RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel, rows from the top: in a 300 wide image, x 2 and y 1 start at
            // byte (300 + 2) * 4 = 1208.
            uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            // The cast keeps the low 8 bits, so x 256 gives 0 again. The four channels differ in
            // formula, so swapped channels or axes show up in the larger image.
            pixel[0] = uint8_t(x);
            pixel[1] = uint8_t(y);
            pixel[2] = uint8_t(x ^ y);
            pixel[3] = uint8_t(255 - x);
        }
    return image;
}

TEST(PngWriter, RoundTripsImagesOfEveryShape) {
    // The widest image has a row of 16385 * 4 = 65540 bytes, just past what a 16-bit length can
    // hold.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{300, 200}, std::pair{16385, 1}}) {
        const RgbaImage image = Pattern(width, height);
        RgbaImage back;
        std::string error;
        ASSERT_TRUE(PngReader::Decode(PngWriter::Encode(image), back, error))
            << width << "x" << height << ": " << error;
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        EXPECT_EQ(back.pixels, image.pixels) << width << "x" << height;
    }
}

TEST(PngWriter, CompressesFlatColourToAFractionOfItsPixels) {
    RgbaImage flat{400, 300, std::vector<uint8_t>(400 * 300 * 4, 0x5f)};
    // The pixels take 480,000 bytes, so the file must stay below 9,600.
    EXPECT_LT(PngWriter::Encode(flat).size(), flat.pixels.size() / 50);
}

TEST(PngWriter, RefusesAnEmptyImageOrAnUnwritablePath) {
    EXPECT_FALSE(PngWriter::Write(::testing::TempDir() + "empty.png", RgbaImage{}));
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/shot.png", Pattern(2, 2)));
}
} // namespace
