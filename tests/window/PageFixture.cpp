/*
 * Builds an 8-bit indexed page in memory and saves it as a BMP. The constructor fills every pixel
 * with index 255 and makes a grey palette, Ink overwrites rectangles, and WriteTo encodes the
 * result.
 */
#include "PageFixture.h"

#include "platform/graphics/BmpWriter.h"

// w * h is multiplied as int before it is widened, so the page size must fit in an int.
PageFixture::PageFixture(int w, int h) : width(w), height(h), indices(static_cast<std::size_t>(w * h), 255)
{
    for (std::uint32_t i = 0; i < 256; ++i)
        palette.push_back(i << 16 | i << 8 | i);
}

PageFixture& PageFixture::Ink(int x0, int x1, int y0, int y1, std::uint8_t value)
{
    // Indices are not bounds-checked, so the rectangle must lie inside width x height.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            indices[static_cast<std::size_t>(y * width + x)] = value;
    return *this;
}

void PageFixture::WriteTo(const std::filesystem::path& path) const
{
    WriteFile(path.string(), EncodeIndexed8Bmp(width, height, palette, indices));
}
