#include <gtest/gtest.h>

#include <cstring>

#include "Platform/App/PngWriter.h"
#include "Platform/Render/RgbaImage.h"
#include "Tests/Support/PngReader.h"

namespace {
struct ChecksumCase {
    const char* text;
    uint32_t crc32;
    uint32_t adler32;
};

TEST(PngWriter, ChecksumsMatchTheirStandardValues) {
    const ChecksumCase cases[] = {
        {"", 0x00000000u, 0x00000001u},
        {"123456789", 0xCBF43926u, 0x091E01DEu},
        {"Wikipedia", 0xADAAC02Eu, 0x11E60398u},
    };
    for (const ChecksumCase& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.text);
        EXPECT_EQ(PngWriter::Crc32(data, std::strlen(c.text)), c.crc32) << c.text;
        EXPECT_EQ(PngWriter::Adler32(data, std::strlen(c.text)), c.adler32) << c.text;
    }
}

RgbaImage Pattern(int width, int height) {
    RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = uint8_t(x);
            pixel[1] = uint8_t(y);
            pixel[2] = uint8_t(x ^ y);
            pixel[3] = uint8_t(255 - x);
        }
    return image;
}

TEST(PngWriter, RoundTripsImagesAcrossSeveralStoredBlocks) {
    // 1 × 1, one block; 300 × 200 is 240200 bytes of rows: four blocks of at most 65535.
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

TEST(PngWriter, RefusesAnEmptyImageOrAnUnwritablePath) {
    EXPECT_FALSE(PngWriter::Write(::testing::TempDir() + "empty.png", RgbaImage{}));
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/shot.png", Pattern(2, 2)));
}
} // namespace
