#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scan {

// A grey page the scan analysis reads: `height` rows of `width` bytes, top
// row first, `stride` bytes apart; 0 is black, 255 white. The analysis never
// writes through it.
struct GreyView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;

    const std::uint8_t* Row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }

    // The part of the page from column x, row y, w x h pixels (the caller
    // keeps it inside the page).
    GreyView Region(int x, int y, int w, int h) const
    {
        return {Row(y) + x, w, h, stride};
    }
};

// Grey of 0xFFRRGGBB pixels by the BT.601 weights in integers:
// (77 R + 150 G + 29 B) >> 8. `rgb` holds height rows `stride` pixels apart;
// the result has no padding (stride = width).
std::vector<std::uint8_t> GreyFromRgb32(const std::uint32_t* rgb, int width, int height,
                                        std::size_t stridePixels);

} // namespace scan
