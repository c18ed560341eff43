#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// An 8-bit page built in memory: a grey-scale palette (index i is grey i,
// so 255 is white and 0 black), all background until inked.
struct PageFixture {
    int width = 640;
    int height = 480;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;

    PageFixture(int w = 640, int h = 480);
    // Index `value` on columns [x0, x1) of rows [y0, y1).
    PageFixture& Ink(int x0, int x1, int y0, int y1, std::uint8_t value = 0);
    void WriteTo(const std::filesystem::path& path) const;
};
