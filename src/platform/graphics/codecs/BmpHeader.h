#pragma once

#include "platform/graphics/codecs/ByteSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bmp {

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
    // Bytes of pixel data to read: every stored row of uncompressed data,
    // or the most a run-length stream of this page can usefully hold.
    std::size_t dataSize = 0;
    // Of uncompressed data, the least that holds every row (the last one
    // may lack its padding); 0 for run-length data.
    std::size_t dataNeeded = 0;
    // The resolution a 40-byte or larger header states, pixels per metre
    // (0: none).
    std::int32_t xPelsPerMetre = 0;
    std::int32_t yPelsPerMetre = 0;
};

// Throws Exception("Bitmap image is not valid") with `reason`.
[[noreturn]] void RejectBitmap(std::string reason);

// Reads and checks the file header, the info header in any of its sizes, the
// channel masks and the palette, reading from `in` no further than the pixel
// data. Rejects what is not a bitmap the loader can decode, and a page past
// the size limits (ImageLimits.h) with PageTooLargeMessage().
Header ReadHeader(ByteSource& in);

// Bytes of one stored row, padded to a multiple of four.
std::size_t RowStride(int width, int bitsPerPixel);

} // namespace bmp
