#include "platform/graphics/encoders/ImageEncoders.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/encoders/PackedSamples.h"

#include <png.h>

std::vector<std::uint8_t> EncodePngImage(const Image& image)
{
    const std::vector<std::uint8_t> samples = PackedSamples(image);
    // libpng's simplified interface reports failures by its return value,
    // never by a long jump through our frames.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = SamplesPerPixel(image) == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // One pass into a buffer of the largest size the file can take.
    std::vector<std::uint8_t> file(PNG_IMAGE_PNG_SIZE_MAX(png));
    png_alloc_size_t size = file.size();
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, samples.data(), 0, nullptr))
        throw CannotEncode(png.message);
    file.resize(size);
    return file;
}
