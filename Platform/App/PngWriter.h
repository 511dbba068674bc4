#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage;

// PNG files of RGBA images: 8 bits per channel, no filtering, deflate's stored (uncompressed)
// blocks. Large but simple, and any PNG reader opens them.
class PngWriter {
public:
    static std::vector<uint8_t> Encode(const RgbaImage& image);
    // False when the image is empty or the file cannot be written.
    static bool Write(const std::string& path, const RgbaImage& image);

    // The checksum of PNG chunks (CRC-32, polynomial 0xEDB88320).
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    // The checksum ending a zlib stream.
    static uint32_t Adler32(const uint8_t* data, size_t size);
};
