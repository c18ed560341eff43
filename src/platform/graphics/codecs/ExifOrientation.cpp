/*
 * Reads the EXIF orientation of a JPEG and turns a decoded page to match it. JpegExifOrientation
 * finds the Orientation entry in IFD0 of the Exif TIFF block and falls back to 1. Oriented builds
 * a new page by mapping each output pixel back to the stored pixel it shows.
 */
#include "platform/graphics/codecs/ExifOrientation.h"

#include "platform/graphics/codecs/JpegSegments.h"

#include <cstring>

int JpegExifOrientation(std::span<const std::uint8_t> file)
{
    const auto tiff = jpeg::ExifTiff(file);
    constexpr std::uint32_t OrientationTag = 0x0112, ShortType = 3;
    // The entry is the byte offset of a 12-byte IFD entry whose tag is 0x0112 and whose type is
    // SHORT.
    const auto entry = tiff ? jpeg::Ifd0Entry(*tiff, OrientationTag, ShortType) : std::nullopt;
    if (!entry)
        return 1;
    // A SHORT value sits in the first two bytes of the entry's four-byte value field, after tag,
    // type and count.
    const std::uint32_t value = tiff->U16(*entry + 8);
    // Values outside 1..8 fall back to 1, meaning no turn.
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}

Image Oriented(Image page, int orientation)
{
    // Orientation 1, or any value outside 2..8, returns the page unchanged.
    if (orientation < 2 || orientation > 8)
        return page;
    // Orientations 5 to 8 swap the axes, so width with height and xDpi with yDpi trade places.
    const bool swaps = orientation >= 5;
    const std::size_t w = static_cast<std::size_t>(page.width), h = static_cast<std::size_t>(page.height);
    const std::size_t pixel = BytesPerPixel(page.format);
    Image out;
    out.format = page.format;
    // The palette is copied so that indexed pages keep their colours.
    out.palette = page.palette;
    out.xDpi = swaps ? page.yDpi : page.xDpi;
    out.yDpi = swaps ? page.xDpi : page.yDpi;
    out.width = swaps ? page.height : page.width;
    out.height = swaps ? page.width : page.height;
    out.stride = static_cast<std::size_t>(out.width) * pixel;
    out.bytes.resize(out.stride * static_cast<std::size_t>(out.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(out.height); ++y) {
        std::uint8_t* row = out.bytes.data() + y * out.stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(out.width); ++x) {
            // The stored pixel shown at (x, y).
            std::size_t sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            // For a stored page of 4 x 3, output (0, 0) takes stored (0, 2): the bottom-left pixel
            // goes to the top left, a quarter turn clockwise.
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            }
            std::memcpy(row + x * pixel, page.bytes.data() + sy * page.stride + sx * pixel, pixel);
        }
    }
    return out;
}
