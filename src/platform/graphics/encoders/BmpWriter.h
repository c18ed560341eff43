#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A small BMP encoder: enough of the format to write pages and to build test
// fixtures of every depth, header size, compression and row order.

enum class BmpCompression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6,
};

// Header sizes that the encoder can write.
namespace bmp_header {
constexpr std::uint32_t Core = 12;    // 16-bit dimensions, 3-byte palette entries
constexpr std::uint32_t Os2v2Short = 16;
constexpr std::uint32_t Info = 40;
constexpr std::uint32_t V2 = 52;      // info + red, green, blue masks
constexpr std::uint32_t V3 = 56;      // v2 + alpha mask
constexpr std::uint32_t Os2v2 = 64;
constexpr std::uint32_t V4 = 108;
constexpr std::uint32_t V5 = 124;
} // namespace bmp_header

struct BmpEncoding {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;                     // 1, 2, 4, 8, 16, 24 or 32
    std::uint32_t headerSize = bmp_header::Info;
    BmpCompression compression = BmpCompression::Rgb;
    bool topDown = false;                     // negative height in the header
    std::vector<std::uint32_t> palette;       // 0xRRGGBB, written as given
    bool writeColorsUsed = true;              // else the count field stays 0
    // Red, green, blue, alpha masks. Written in the header when it has room
    // for them, else after it when the compression asks for bit fields.
    std::array<std::uint32_t, 4> masks{};
    // One value per pixel, top row first: the palette index up to 8 bits per
    // pixel, the raw pixel value for 16 and 32, 0xRRGGBB for 24.
    std::vector<std::uint32_t> values;
    // When not empty, written as the pixel data instead of encoding `values`
    // (hand-made run-length streams, truncated data).
    std::vector<std::uint8_t> pixelData;
};

// Encodes the image as a complete BMP file.
std::vector<std::uint8_t> EncodeBmp(const BmpEncoding& image);

// The 256 greys of a grey-scale page: index i is grey level i (0xRRGGBB),
// so 255 is white.
std::vector<std::uint32_t> GreyScalePalette();

// A plain bottom-up 8-bit BMP with a 40-byte info header.
std::vector<std::uint8_t> EncodeIndexed8Bmp(int width, int height,
                                            std::span<const std::uint32_t> paletteRgb,
                                            std::span<const std::uint8_t> indicesTopRowFirst);

// Writes the bytes to the named file. Throws Exception when it cannot.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
