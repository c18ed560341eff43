#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An 8-bit page for the tests: a grey-scale palette (index i is grey i, so
// 255 is white and 0 black), all background until inked.
class TestPage {
public:
    explicit TestPage(int width = 640, int height = 480);

    // Index `value` on columns [x0, x1) of rows [y0, y1).
    TestPage& Ink(int x0, int x1, int y0, int y1, std::uint8_t value = 0);
    TestPage& Set(int x, int y, std::uint8_t value = 0) { return Ink(x, x + 1, y, y + 1, value); }

    // Gives palette entry `index` the colour 0xRRGGBB.
    TestPage& Colour(std::uint8_t index, std::uint32_t rgb);

    // Written as a BMP file, or handed to a bitmap directly, or as the
    // decoded image (Indexed8) that loading the file gives, kept in the page
    // until it changes.
    void Save(const std::string& path) const;
    std::unique_ptr<TBitmap> Bitmap() const;
    const Image& Decoded();

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> palette_;
    Image decoded_;
};
