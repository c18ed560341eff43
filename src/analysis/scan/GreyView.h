#pragma once

#include <cstddef>
#include <cstdint>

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

// Grey of one 0xFFRRGGBB pixel by the BT.601 weights in integers:
// (77 R + 150 G + 29 B) >> 8.
constexpr std::uint8_t GreyOf(std::uint32_t p)
{
    return static_cast<std::uint8_t>((77 * ((p >> 16) & 255) + 150 * ((p >> 8) & 255) + 29 * (p & 255)) >> 8);
}

} // namespace scan
