#include "platform/graphics/ImageColours.h"

#include <algorithm>
#include <cstring>

void ReadColours(const Image& image, int y, int x, std::span<Pixel> out)
{
    const std::size_t start = static_cast<std::size_t>(y) * image.stride +
                              static_cast<std::size_t>(x) * BytesPerPixel(image.format);
    const std::uint8_t* in = image.bytes.data() + start;
    const std::size_t n = out.size();
    Pixel* __restrict to = out.data();
    switch (image.format) {
    case PixelFormat::Rgb32:
        std::memcpy(to, in, n * sizeof(Pixel));
        for (std::size_t i = 0; i < n; ++i)
            to[i] |= 0xFF000000u;
        return;
    case PixelFormat::Grey8:
        for (std::size_t i = 0; i < n; ++i) {
            const Pixel v = in[i];
            to[i] = 0xFF000000u | v << 16 | v << 8 | v;
        }
        return;
    default: {
        const std::span<const std::uint32_t> palette = image.palette;
        if (palette.size() >= 256) { // every byte has its entry
            const std::uint32_t* __restrict colours = palette.data();
            for (std::size_t i = 0; i < n; ++i)
                to[i] = colours[in[i]] | 0xFF000000u;
            return;
        }
        for (std::size_t i = 0; i < n; ++i)
            to[i] = in[i] < palette.size() ? palette[in[i]] | 0xFF000000u : 0xFF000000u;
        return;
    }
    }
}

Pixel ColourAt(const Image& image, int x, int y)
{
    Pixel pixel = 0;
    ReadColours(image, y, x, std::span(&pixel, 1));
    return pixel;
}

void ConvertToRgb32(Image& image)
{
    if (image.format == PixelFormat::Rgb32)
        return;
    Image converted;
    converted.format = PixelFormat::Rgb32;
    converted.width = image.width;
    converted.height = image.height;
    converted.stride = static_cast<std::size_t>(image.width) * sizeof(Pixel);
    converted.bytes.resize(converted.stride * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        ReadColours(image, y, 0,
                    std::span(reinterpret_cast<Pixel*>(converted.bytes.data() + static_cast<std::size_t>(y) * converted.stride),
                              static_cast<std::size_t>(image.width)));
    image = std::move(converted);
}
