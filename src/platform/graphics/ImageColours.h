#pragma once

#include "platform/graphics/AlphaOverWhite.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <cstring>
#include <span>

// The colour of one pixel of format F whose bytes start at `at`, as opaque
// RGB32: an indexed pixel its palette entry (black past its end), a grey
// pixel its level, an Rgb32 pixel itself with alpha set, Rgb24 and Rgba32
// pixels packed (Rgba32's alpha composited over white).
template <PixelFormat F>
inline Pixel ColourOf(const std::uint8_t* at, std::span<const std::uint32_t> palette)
{
    if constexpr (F == PixelFormat::Rgb32) {
        Pixel pixel;
        std::memcpy(&pixel, at, sizeof pixel);
        return pixel | 0xFF000000u;
    } else if constexpr (F == PixelFormat::Rgb24) {
        return OpaqueRgb(at[0], at[1], at[2]);
    } else if constexpr (F == PixelFormat::Rgba32) {
        return ArgbOverWhite(std::uint32_t{at[3]} << 24 | std::uint32_t{at[0]} << 16 | std::uint32_t{at[1]} << 8 |
                             at[2]);
    } else if constexpr (F == PixelFormat::Grey8) {
        const Pixel v = at[0];
        return 0xFF000000u | v << 16 | v << 8 | v;
    } else {
        return at[0] < palette.size() ? palette[at[0]] | 0xFF000000u : 0xFF000000u;
    }
}

// The one way to read an image's colours, whatever its format: pixels
// [x, x + out.size()) of row y as opaque RGB32, each by ColourOf. The caller
// keeps the pixels inside the image.
void ReadColours(const ImageView& image, int y, int x, std::span<Pixel> out);

// The colour of pixel (x, y), as ReadColours reads it (inline: crops read
// their pages a pixel at a time).
inline Pixel ColourAt(const ImageView& image, int x, int y)
{
    const std::uint8_t* at = RowOf(image, y) + static_cast<std::size_t>(x) * BytesPerPixel(image.format);
    const std::span<const std::uint32_t> palette(image.palette.data(), image.palette.size());
    switch (image.format) {
    case PixelFormat::Rgb32: return ColourOf<PixelFormat::Rgb32>(at, palette);
    case PixelFormat::Rgb24: return ColourOf<PixelFormat::Rgb24>(at, palette);
    case PixelFormat::Rgba32: return ColourOf<PixelFormat::Rgba32>(at, palette);
    case PixelFormat::Grey8: return ColourOf<PixelFormat::Grey8>(at, palette);
    default: return ColourOf<PixelFormat::Indexed8>(at, palette);
    }
}

// The image as Rgb32, for drawing on: an Rgb32 image is left as it is.
void ConvertToRgb32(Image& image);
