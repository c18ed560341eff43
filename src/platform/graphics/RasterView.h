#pragma once

#include "platform/graphics/Colors.h"

#include <cstddef>
#include <span>

// A picture's pixels as seen by whoever draws into it: `height` rows, top row
// first, each `width` pixels starting `stride` pixels after the previous
// row's start (stride >= width). The view does not own the pixels.
struct RasterView {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;

    // Row y, 0 <= y < height. Unchecked: the caller keeps y in range.
    std::span<Pixel> Row(int y) const
    {
        return {pixels + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(width)};
    }
};
