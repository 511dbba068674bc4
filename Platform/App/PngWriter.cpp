/*
 * Builds a whole PNG in memory and then writes it in one go. Encode lays down the signature and
 * three chunks, IHDR, IDAT and IEND, with the pixels passing through Scanlines and Zlib on their
 * way into IDAT. An empty vector signals failure from Zlib through Encode to Write.
 */
#include "Platform/App/PngWriter.h"

#include <fstream>
#include <zlib.h>

#include "Platform/Render/RgbaImage.h"

namespace {
constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Highest byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the checksum covers type and data, so start is taken after
// the length is written. IEND has no data: its length is 0 and its checksum spans just the four
// type bytes.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// Rows, each after its filter byte (0: none).
std::vector<uint8_t> Scanlines(const RgbaImage& image) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    // An image 2 wide and 3 high has rows of 8 bytes and needs (8 + 1) * 3 = 27.
    raw.reserve((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const uint8_t* start = image.pixels.data() + y * row;
        raw.insert(raw.end(), start, start + row);
    }
    return raw;
}

// Maps are large and mostly flat colour: deflate makes megabytes into kilobytes.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
    // size goes in as the capacity, the worst case for this input, and compress2 sets it to the
    // bytes really used; the resize below drops the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        return {};
    out.resize(size);
    return out;
}
} // namespace

// Scanlines reads width * height * 4 bytes without a check, so the pixels must hold that many;
// Write tests this before calling.
std::vector<uint8_t> PngWriter::Encode(const RgbaImage& image) {
    std::vector<uint8_t> out(std::begin(SIGNATURE), std::end(SIGNATURE));
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.width));
    PutBig32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(out, "IHDR", header);
    const std::vector<uint8_t> data = Zlib(Scanlines(image));
    if (data.empty())
        return {};
    PutChunk(out, "IDAT", data);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image) {
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    const std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty())
        return false;
    // A failed open leaves the stream in a failed state, the write then does nothing and the
    // result is false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
