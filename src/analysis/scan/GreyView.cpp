/*
 * Packs a 0xFFRRGGBB image into width × height grey bytes with GreyOf's integer weights, ignoring
 * the top byte.
 */
#include "analysis/scan/GreyView.h"

namespace scan {

std::vector<std::uint8_t> GreyFromRgb32(const std::uint32_t* rgb, int width, int height,
                                        std::size_t stridePixels)
{
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint8_t* out = grey.data();
    for (int y = 0; y < height; ++y) {
        // The stride counts pixels, not bytes.
        const std::uint32_t* row = rgb + static_cast<std::size_t>(y) * stridePixels;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            *out++ = static_cast<std::uint8_t>((77 * ((p >> 16) & 255) + 150 * ((p >> 8) & 255) + 29 * (p & 255)) >> 8);
        }
    }
    return grey;
}

} // namespace scan
