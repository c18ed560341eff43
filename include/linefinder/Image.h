#pragma once

#include "linefinder/Span.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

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
// packed as it is read); a decoded Image never has them.

constexpr std::size_t BytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Rgb32:
    case PixelFormat::Rgba32:
        return 4;
    case PixelFormat::Rgb24:
        return 3;
    default:
        return 1;
    }
}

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

// An allocator whose elements start unset where a vector grows by resize:
// a decoder's page is then memory only where the decoder writes it (a
// large page the file fails to fill costs little more than the rows it
// has), and no byte is written twice.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
};

// Pixel bytes: resize leaves new bytes unset (assign still fills).
using PixelBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// A page image that owns its pixels: what every decoder returns (ReadPages,
// PageReader::TakePage) and what CropLines cuts. The fields mean what an
// ImageView's mean, over bytes of its own: `height` rows of `stride` bytes,
// top row first, in `format` (an Indexed format with its `palette` of 2^bits
// colours, black past the end of a file's palette); `skipped` empty or
// width x height. Decoded pages are Indexed, Grey8 or Rgb32, never Rgb24 or
// Rgba32 (alpha is composited over white as they are decoded).
//
// `xDpi`, `yDpi`: the resolution in dots per inch where the file states one
// (a PDF page: the resolution it was rendered at), 0 where it states none.
struct Image {
    PixelFormat format = PixelFormat::Grey8;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    PixelBytes bytes;                    // height x stride
    std::vector<std::uint32_t> palette;  // Indexed formats only, 0xFFRRGGBB
    std::vector<std::uint8_t> skipped;   // empty, or width x height
    double xDpi = 0;
    double yDpi = 0;

    bool Empty() const { return width == 0 || height == 0; }

    // A view of the image's own bytes, valid while the image is unchanged.
    operator ImageView() const
    {
        return {format, width, height, stride, bytes.data(), palette, skipped.empty() ? nullptr : skipped.data()};
    }

    // The bytes of row y (0 <= y < height), without padding. Unchecked: the
    // caller keeps y in range.
    Span<const std::uint8_t> Row(int y) const
    {
        return {bytes.data() + static_cast<std::size_t>(y) * stride,
                static_cast<std::size_t>(width) * BytesPerPixel(format)};
    }
    Span<std::uint8_t> Row(int y)
    {
        return {bytes.data() + static_cast<std::size_t>(y) * stride,
                static_cast<std::size_t>(width) * BytesPerPixel(format)};
    }
};

} // namespace linefinder
