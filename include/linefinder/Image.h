#pragma once

#include "linefinder/Span.h"

#include <cstddef>
#include <cstdint>

namespace linefinder {

// What the bytes of a pixel are in an ImageView.
enum class PixelFormat : std::uint8_t {
    Indexed1, // one byte a pixel, the palette index as stored (sub-byte
    Indexed2, //   indices unpacked); `palette` has 2^bits colours
    Indexed4,
    Indexed8,
    Grey8,    // one byte a pixel, 0 black .. 255 white
    Rgb32,    // one std::uint32_t a pixel, 0xFFRRGGBB in native byte order (on
              //   little-endian machines the bytes B, G, R, A: OpenCV's BGRA);
              //   the top byte is ignored, alpha is not composited
    Rgb24,    // three bytes a pixel, R, G, B (a NumPy or PIL RGB buffer)
    Rgba32,   // four bytes a pixel, R, G, B, A with straight alpha (a NumPy or
              //   PIL RGBA buffer), composited over white as the file
              //   decoders composite a PNG's alpha
};
// Rgb24 and Rgba32 are read as their colours where they lie (each pixel
// packed as it is read); PageReader::View never has them.

// A decoded page where it lies in memory, not owned (every function taking
// one reads the pixels there and copies none of them): `height` rows, top row
// first, each starting `stride` bytes after the one before (the bytes past a
// row's pixels are padding). `skipped`, when not null, has one byte a pixel
// (width x height, no padding), 1 where the file left the pixel unwritten (a
// run-length BMP's jumps): such pixels are background.
struct ImageView {
    PixelFormat format = PixelFormat::Grey8;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    const std::uint8_t* bytes = nullptr;
    Span<const std::uint32_t> palette;
    const std::uint8_t* skipped = nullptr;
};

} // namespace linefinder
