/*
 * Builds a PNG in memory from an RGBA image and writes it out in one go. Encode lays down the
 * signature and then the header, data and end chunks through PutChunk; the data chunk holds the
 * scanlines wrapped by Zlib. Adler32 covers the raw scanlines, while Crc32 covers each chunk's
 * type and data. Only Write checks the image's size against its pixels, so a direct caller of
 * Encode must pass a consistent image.
 */
#include "Platform/App/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "Platform/Render/RgbaImage.h"

namespace {
// A stored block gives its length in 16 bits, so this is the most one block can hold.
constexpr size_t STORED_BLOCK_MAX = 65535;
constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // Marked after the length is written, because the chunk's checksum covers the type and data
    // but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, PngWriter::Crc32(&out[start], out.size() - start));
}

// Rows, each after its filter byte (0: none).
std::vector<uint8_t> Scanlines(const RgbaImage& image) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const uint8_t* start = image.pixels.data() + y * row;
        raw.insert(raw.end(), start, start + row);
    }
    return raw;
}

// A zlib stream of stored deflate blocks.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{0x78, 0x01};
    size_t offset = 0;
    // The body runs at least once, so empty input still yields a final block. For 70000 bytes it
    // writes blocks of 65535 and 4465, and only the second is flagged as last.
    do {
        const size_t size = std::min(STORED_BLOCK_MAX, raw.size() - offset);
        const bool last = offset + size == raw.size();
        out.push_back(last ? 1 : 0);
        const auto len = static_cast<uint16_t>(size);
        // The length goes out low byte first, followed by its complement: 4465 is 0x1171, giving
        // the bytes 71 11 8E EE.
        const auto nlen = static_cast<uint16_t>(~len);
        out.insert(out.end(), {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8),
                               static_cast<uint8_t>(nlen), static_cast<uint8_t>(nlen >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    } while (offset < raw.size());
    PutBig32(out, PngWriter::Adler32(raw.data(), raw.size()));
    return out;
}
} // namespace

uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and on exit lets a result be passed back in as crc to continue over more
    // data, since the second inversion restores the running state.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::Adler32(const uint8_t* data, size_t size) {
    constexpr uint32_t MOD = 65521;
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at every step keeps both sums below 65521, so each fits in 16 bits. The single
        // byte 97 gives a = 98 and b = 98, hence 0x00620062.
        a = (a + data[i]) % MOD;
        b = (b + a) % MOD;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(const RgbaImage& image) {
    std::vector<uint8_t> out(std::begin(SIGNATURE), std::end(SIGNATURE));
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.width));
    PutBig32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Zlib(Scanlines(image)));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image) {
    // Scanlines copies width * 4 bytes from pixels for every row, so a shorter buffer would be
    // read past its end.
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    const std::vector<uint8_t> bytes = Encode(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
