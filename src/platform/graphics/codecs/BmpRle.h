#pragma once

#include <cstdint>
#include <span>

namespace bmp {

// Decodes RLE8 (bitsPerPixel 8) or RLE4 (bitsPerPixel 4) data into palette
// indices, width * height of them, rows top first. The stream is stored
// bottom-up. Pixels that the stream skips (deltas, early ends of line or of
// bitmap, data that stops short) get index 0 and 1 in `skipped` (width *
// height bytes); every pixel written gets 0 there. Runs that pass the right
// edge are clipped, and a stream that goes past the last row ends.
void DecodeRle(std::span<const std::uint8_t> data, int bitsPerPixel, int width, int height,
               std::span<std::uint8_t> indices, std::span<std::uint8_t> skipped);

} // namespace bmp
