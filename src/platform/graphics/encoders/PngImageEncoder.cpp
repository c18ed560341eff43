#include "platform/graphics/encoders/ImageEncoders.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/encoders/PackedSamples.h"

#include <png.h>

std::span<const std::uint8_t> EncodePngSamples(std::span<const std::uint8_t> samples, int width, int height,
                                               int channels, std::vector<std::uint8_t>& file)
{
    // libpng's simplified interface reports failures by its return value,
    // never by a long jump through our frames.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    // Fast filtering: several times quicker on pages and pictures, and no
    // larger.
    png.flags = PNG_IMAGE_FLAG_FAST;
    // One pass into a buffer of the largest size the file can take; asking
    // for the size first would compress it twice.
    file.resize(PNG_IMAGE_PNG_SIZE_MAX(png));
    png_alloc_size_t size = file.size();
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, samples.data(), 0, nullptr))
        throw CannotEncode(png.message);
    return {file.data(), static_cast<std::size_t>(size)};
}

std::vector<std::uint8_t> EncodePngImage(const Image& image)
{
    const std::vector<std::uint8_t> samples = PackedSamples(image);
    std::vector<std::uint8_t> file;
    const std::size_t size = EncodePngSamples(samples, image.width, image.height, SamplesPerPixel(image), file).size();
    file.resize(size);
    return file;
}
