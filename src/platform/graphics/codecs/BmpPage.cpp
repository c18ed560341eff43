/*
 * Decodes a BMP file through DecodeBmp and copies its pixels into a new Rgb32 page with packed
 * rows.
 */
#include "platform/graphics/codecs/BmpPage.h"

#include "platform/graphics/BmpDecoder.h"

#include <cstring>

Image DecodeBmpPage(std::span<const std::uint8_t> file)
{
    const DecodedImage decoded = DecodeBmp(file);
    Image page;
    page.format = PixelFormat::Rgb32;
    page.width = decoded.width;
    page.height = decoded.height;
    // Rows carry no padding: a width of 10 gives a stride of 40 bytes.
    page.stride = static_cast<std::size_t>(decoded.width) * 4;
    page.bytes.resize(decoded.pixels.size() * 4);
    std::memcpy(page.bytes.data(), decoded.pixels.data(), page.bytes.size());
    return page;
}
