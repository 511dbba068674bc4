/*
 * Decode turns PNG bytes into RGBA pixels in stages: ReadSize checks the signature and takes the
 * dimensions, Chunks gathers the IHDR payload and the joined IDAT payloads, Inflate expands those,
 * and a last loop drops the filter byte of each row. A failing stage stops the work and leaves its
 * reason in error. The image's size is set before the later checks, so its contents mean something
 * only when Decode returns true.
 */
#include "Tests/Support/PngReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <zlib.h>

namespace {
constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Big32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool Chunks(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& header, std::vector<uint8_t>& data,
            std::string& error) {
    size_t at = sizeof(SIGNATURE);
    // Length, type and CRC take 4 bytes each around the payload, so even an empty chunk needs 12.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = Big32(&bytes[at]);
        if (at + 12 + length > bytes.size())
            return error = "a chunk runs past the end", false;
        const uint8_t* type = &bytes[at + 4];
        // The CRC covers type and payload but not the length field, hence length + 4 bytes
        // starting at type.
        if (crc32(0, type, length + 4) != Big32(type + 4 + length))
            return error = "bad CRC in " + std::string(reinterpret_cast<const char*>(type), 4), false;
        if (std::memcmp(type, "IHDR", 4) == 0)
            header.assign(type + 4, type + 4 + length);
        else if (std::memcmp(type, "IDAT", 4) == 0)
            data.insert(data.end(), type + 4, type + 4 + length);
        else if (std::memcmp(type, "IEND", 4) == 0)
            return true;
        at += 12 + length;
    }
    return error = "no IEND chunk", false;
}

// The expected size guards against a stream that would inflate past the image.
bool Inflate(const std::vector<uint8_t>& z, size_t expected, std::vector<uint8_t>& raw, std::string& error) {
    raw.resize(expected);
    uLongf size = static_cast<uLongf>(expected);
    if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK || size != expected)
        return error = "bad zlib stream", false;
    return true;
}
} // namespace

std::vector<uint8_t> PngReader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool PngReader::ReadSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    // 24 bytes reach the end of the height: signature 8, chunk length 4, type 4, width 4, height
    // 4.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), SIGNATURE, sizeof(SIGNATURE)) != 0 ||
        std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return false;
    width = static_cast<int>(Big32(&bytes[16]));
    height = static_cast<int>(Big32(&bytes[20]));
    return true;
}

bool PngReader::Decode(const std::vector<uint8_t>& bytes, RgbaImage& image, std::string& error) {
    std::vector<uint8_t> header, data, raw;
    if (!ReadSize(bytes, image.width, image.height))
        return error = "not a PNG", false;
    if (!Chunks(bytes, header, data, error))
        return false;
    // Byte 8 is the bit depth and byte 9 the colour type, where 6 is RGBA.
    if (header.size() != 13 || header[8] != 8 || header[9] != 6)
        return error = "not 8-bit RGBA", false;
    const size_t row = static_cast<size_t>(image.width) * 4;
    // A filter byte precedes each row: a 2x3 image has row = 8 and inflates to (8 + 1) * 3 = 27
    // bytes.
    if (!Inflate(data, (row + 1) * image.height, raw, error))
        return false;
    if (raw.size() != (row + 1) * image.height)
        return error = "wrong amount of pixel data", false;
    image.pixels.clear();
    for (int y = 0; y < image.height; ++y) {
        const auto start = raw.begin() + static_cast<long>(y * (row + 1));
        // Filter 0 means the bytes are stored as they are, so they can be copied without undoing a
        // prediction.
        if (*start != 0)
            return error = "a filtered row", false;
        image.pixels.insert(image.pixels.end(), start + 1, start + 1 + static_cast<long>(row));
    }
    return true;
}
