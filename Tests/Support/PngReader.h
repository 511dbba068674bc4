#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Render/RgbaImage.h"

// Reads back the PNG files the game writes (8-bit RGBA, stored deflate blocks, no filters),
// checking every chunk's CRC and the zlib checksum along the way.
namespace PngReader {
std::vector<uint8_t> ReadFile(const std::string& path);
// The width and height of IHDR; false when bytes do not start like a PNG.
bool ReadSize(const std::vector<uint8_t>& bytes, int& width, int& height);
// Decodes bytes into image; false with the reason in error.
bool Decode(const std::vector<uint8_t>& bytes, RgbaImage& image, std::string& error);
} // namespace PngReader
