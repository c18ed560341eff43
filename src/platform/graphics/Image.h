#pragma once

// A decoded image, as every decoder returns it.
//
// `height` rows, top row first, each `stride` bytes long (stride >= width x
// the format's bytes per pixel; the bytes past a row's pixels are padding and
// mean nothing). Pixels run left to right. The format says what the bytes of
// a pixel are; nothing about the pixels is implied by the file they came
// from beyond what the format and the palette state.
//
//   Indexed1/2/4/8  one byte a pixel, the palette index exactly as stored
//                   (sub-byte indices unpacked); `palette` holds 2^bits
//                   colours, black past the end of the file's palette.
//   Grey8           one byte a pixel, 0 black .. 255 white.
//   Rgb32           one std::uint32_t a pixel, 0xFFRRGGBB (native order).
//
// `skipped`, when not empty, has one byte a pixel (width x height, no
// padding): 1 where the file left the pixel unwritten (a run-length stream's
// delta or end-of-line codes). Such pixels hold index 0.
//
// `xDpi`, `yDpi`: the page's resolution in dots per inch where the file
// states one (a PDF page: the resolution it was rendered at), 0 where not.
//
// A decoder handed an existing image replaces all of it, reusing its
// buffers' capacity. The format is the public one (<linefinder/Image.h>); a
// decoded image never has its byte-ordered Rgb24 and Rgba32.
//
// Whatever reads pixels reads an ImageView (the public one, not owned): a
// caller's pixels where they lie, or an image's own, which an Image converts
// to wherever a view is taken. Colours are read through ReadColours
// (ImageColours.h), the analysis bytes made by analysis::InkBytes.

#include "linefinder/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

using linefinder::ImageView;
using linefinder::PixelFormat;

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

constexpr bool IsIndexed(PixelFormat format)
{
    return format == PixelFormat::Indexed1 || format == PixelFormat::Indexed2 ||
           format == PixelFormat::Indexed4 || format == PixelFormat::Indexed8;
}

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

struct Image {
    PixelFormat format = PixelFormat::Grey8;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    PixelBytes bytes;                    // height x stride
    std::vector<std::uint32_t> palette;  // indexed formats only, 0xFFRRGGBB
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
    std::span<const std::uint8_t> Row(int y) const
    {
        return std::span(bytes).subspan(static_cast<std::size_t>(y) * stride,
                                        static_cast<std::size_t>(width) * BytesPerPixel(format));
    }
    std::span<std::uint8_t> Row(int y)
    {
        return std::span(bytes).subspan(static_cast<std::size_t>(y) * stride,
                                        static_cast<std::size_t>(width) * BytesPerPixel(format));
    }
};

// The bytes of the view's row y from its first pixel (0 <= y < height).
// Unchecked: the caller keeps y in range.
inline const std::uint8_t* RowOf(const ImageView& view, int y)
{
    return view.bytes + static_cast<std::size_t>(y) * view.stride;
}
