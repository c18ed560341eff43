#pragma once

// Reference arithmetic the decoded pages are held to, written out in
// floating point so it does not share the decoders' integer shortcuts, and
// a reader of one pixel whatever the format.

#include "platform/graphics/Image.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace expect {

inline int Scaled(double v, double maxval) { return static_cast<int>(std::lround(v * 255.0 / maxval)); }

inline int OverWhite(int channel, int alpha)
{
    return static_cast<int>(std::lround((channel * alpha + 255.0 * (255 - alpha)) / 255.0));
}

inline std::uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

// The grey byte, palette index or 0xFFRRGGBB colour at (x, y).
inline std::uint32_t At(const Image& page, int x, int y)
{
    const auto row = page.Row(y);
    if (page.format != PixelFormat::Rgb32)
        return row[static_cast<std::size_t>(x)];
    std::uint32_t pixel;
    std::memcpy(&pixel, &row[static_cast<std::size_t>(x) * 4], 4);
    return pixel;
}

inline int Channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

} // namespace expect
