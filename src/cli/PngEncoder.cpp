#include "cli/PngEncoder.h"

#include "platform/core/Exception.h"
#include "platform/graphics/Colors.h"

#include <png.h>

#include <string>

namespace cli {

std::span<const std::uint8_t> PngEncoder::Encode(const Picture& picture)
{
    rgb_.resize(picture.pixels.size() * 3);
    std::uint8_t* out = rgb_.data();
    for (const std::uint32_t pixel : picture.pixels) {
        const TColor c = PixelColor(pixel);
        *out++ = static_cast<std::uint8_t>(c >> 16);
        *out++ = static_cast<std::uint8_t>(c >> 8);
        *out++ = static_cast<std::uint8_t>(c);
    }

    // libpng's simplified interface reports failures by its return value,
    // never by a long jump through our frames.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // Fast filtering: several times quicker on these pictures, and no larger.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // One pass into a buffer of the largest size the picture can take; asking
    // for the size first would compress it twice.
    file_.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = file_.size();
    if (!png_image_write_to_memory(&image, file_.data(), &size, 0, rgb_.data(), 0, nullptr))
        throw Exception(ErrorKind::CannotWrite, std::string("Cannot encode the picture: ") + image.message);
    return {file_.data(), static_cast<std::size_t>(size)};
}

} // namespace cli
