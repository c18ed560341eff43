#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <memory>

namespace testpages {

// An in-memory 8-bit page of the given size, all background (255), whose
// row-access bytes can be set before it is handed to a TBitmap.
struct PageBuilder {
    DecodedImage image;

    PageBuilder(int width, int height)
    {
        image.width = width;
        image.height = height;
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        image.scan.assign(count, 255);
        image.pixels.assign(count, 0xFFFFFFFFu);
    }

    PageBuilder& Set(int x, int y, std::uint8_t value = 0)
    {
        image.scan[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                   static_cast<std::size_t>(x)] = value;
        return *this;
    }

    // Ink on columns [x0, x1) of rows [y0, y1).
    PageBuilder& Ink(int x0, int x1, int y0, int y1, std::uint8_t value = 0)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, value);
        return *this;
    }

    std::unique_ptr<TBitmap> Build() const
    {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->Assign(image);
        return bitmap;
    }
};

} // namespace testpages
