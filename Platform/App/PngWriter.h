#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage;

// PNG files of RGBA images: 8 bits per channel, no filtering, compressed by zlib.
class PngWriter {
public:
    // Empty when the image cannot be compressed.
    static std::vector<uint8_t> Encode(const RgbaImage& image);
    // False when the image is empty or the file cannot be written.
    [[nodiscard]] static bool Write(const std::string& path, const RgbaImage& image);
};
