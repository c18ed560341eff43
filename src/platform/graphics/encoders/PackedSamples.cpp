/*
 * Copies the rows of a Grey8 or Rgb32 image into one tight buffer for file encoders, one byte a
 * pixel for grey and red, green, blue for colour.
 */
#include "platform/graphics/encoders/PackedSamples.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"

#include <algorithm>
#include <cstring>

std::vector<std::uint8_t> PackedSamples(const Image& image)
{
    if (image.format != PixelFormat::Grey8 && image.format != PixelFormat::Rgb32)
        throw CannotEncode("only grey and RGB images are encoded");
    const auto width = static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> out;
    // The buffer is reserved at its exact final size, width x height x 1 or 3.
    out.reserve(width * static_cast<std::size_t>(image.height) * static_cast<std::size_t>(SamplesPerPixel(image)));
    for (int y = 0; y < image.height; ++y) {
        const auto row = image.Row(y);
        if (image.format == PixelFormat::Grey8) {
            out.insert(out.end(), row.begin(), row.end());
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t c;
            // The memcpy reads each 4-byte pixel as a native integer whatever its alignment. Red
            // is bits 16 to 23, green 8 to 15 and blue 0 to 7; the top byte is dropped. For
            // example, 0xFF336699 gives 0x33, 0x66, 0x99.
            std::memcpy(&c, row.data() + x * 4, 4);
            out.push_back(static_cast<std::uint8_t>(c >> 16));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c));
        }
    }
    return out;
}
