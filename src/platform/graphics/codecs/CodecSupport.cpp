/*
 * Carries the failure reporting, the size check and the page allocation that the decoders share,
 * and composites translucent Rgb32 pixels over white.
 */
#include "platform/graphics/codecs/CodecSupport.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"

#include <cstring>

void ThrowInvalidImage(std::string reason)
{
    throw InvalidImage(std::move(reason));
}

void CheckPageSize(std::int64_t width, std::int64_t height)
{
    // A side of 0 or below is malformed, not too large: 0 x 5 is reported as an invalid image.
    if (width < 1 || height < 1)
        ThrowInvalidImage("page of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        throw PageTooLarge("page of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
}

Image AllocatePage(PixelFormat format, std::int64_t width, std::int64_t height)
{
    CheckPageSize(width, height);
    Image page;
    page.format = format;
    page.width = static_cast<int>(width);
    page.height = static_cast<int>(height);
    // Rows are packed: an Rgb32 page 100 wide has a stride of 400.
    page.stride = static_cast<std::size_t>(width) * BytesPerPixel(format);
    page.bytes.resize(page.stride * static_cast<std::size_t>(height));
    return page;
}

void CompositeOverWhite(Image& page)
{
    for (int y = 0; y < page.height; ++y) {
        auto row = page.Row(y);
        for (std::size_t i = 0; i < row.size(); i += 4) {
            std::uint32_t pixel;
            // memcpy reads the pixel in native byte order without an unaligned access through a
            // uint32 pointer.
            std::memcpy(&pixel, &row[i], 4);
            // Opaque pixels are left as they are; any other alpha goes through ArgbOverWhite.
            if (pixel >> 24 != 0xFF)
                pixel = ArgbOverWhite(pixel);
            std::memcpy(&row[i], &pixel, 4);
        }
    }
}
