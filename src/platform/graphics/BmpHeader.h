#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bmp {

// The largest image the loader decodes. Decoded, a pixel takes five bytes
// (colour and row-access byte), so the cap keeps a page under 320 MiB
// whatever dimensions a header promises.
inline constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;
inline constexpr std::int64_t MaxSide = std::int64_t{1} << 16;

enum class PixelLayout {
    Indexed, // 1, 2, 4 or 8 bits of palette index, rows padded to 4 bytes
    Rle8,
    Rle4,
    Direct,  // 16, 24 or 32 bits of colour, read through channel masks
};

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    PixelLayout layout = PixelLayout::Indexed;
    std::array<std::uint32_t, 3> masks{}; // red, green, blue of a Direct layout
    std::vector<std::uint32_t> palette;   // 0xFFRRGGBB, at most 2^bitsPerPixel entries
    std::size_t dataOffset = 0;           // start of the pixel data in the file
};

// Throws Exception("Bitmap image is not valid").
[[noreturn]] void RejectBitmap();

// Reads and checks the file header, the info header in any of its sizes, the
// channel masks and the palette. Rejects what is not a bitmap the loader can
// decode, and uncompressed pixel data that the file does not hold.
Header ParseHeader(std::span<const std::uint8_t> file);

// Bytes of one stored row, padded to a multiple of four.
std::size_t RowStride(int width, int bitsPerPixel);

} // namespace bmp
