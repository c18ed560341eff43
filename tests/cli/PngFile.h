#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file read back as 0xRRGGBB pixels, row-major from the top; width 0
// when it cannot be read.
struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    // A pixel, or NoPixel outside the picture (or when it could not be read).
    static constexpr std::uint32_t NoPixel = 0xFF000000;
    std::uint32_t At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return NoPixel;
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

PngFile ReadPng(const std::string& path);
