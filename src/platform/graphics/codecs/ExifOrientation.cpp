#include "platform/graphics/codecs/ExifOrientation.h"

#include <cstring>
#include <string_view>

namespace {

// Reads big- or little-endian fields from a span, answering 0 past its end.
struct Fields {
    std::span<const std::uint8_t> bytes;
    bool bigEndian = true;

    bool Has(std::size_t at, std::size_t count) const { return at <= bytes.size() && count <= bytes.size() - at; }
    std::uint32_t U16(std::size_t at) const
    {
        if (!Has(at, 2))
            return 0;
        return bigEndian ? std::uint32_t{bytes[at]} << 8 | bytes[at + 1]
                         : std::uint32_t{bytes[at + 1]} << 8 | bytes[at];
    }
    std::uint32_t U32(std::size_t at) const
    {
        return bigEndian ? U16(at) << 16 | U16(at + 2) : U16(at + 2) << 16 | U16(at);
    }
};

// The orientation in a TIFF structure (the body of an Exif segment).
int OrientationInTiff(std::span<const std::uint8_t> tiff)
{
    Fields f{tiff};
    if (tiff.size() < 8)
        return 1;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        f.bigEndian = false;
    else if (tiff[0] != 'M' || tiff[1] != 'M')
        return 1;
    if (f.U16(2) != 42)
        return 1;
    const std::size_t ifd = f.U32(4);
    const std::uint32_t entries = f.U16(ifd);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + std::size_t{i} * 12;
        if (!f.Has(entry, 12))
            return 1;
        constexpr std::uint32_t OrientationTag = 0x0112, ShortType = 3;
        if (f.U16(entry) == OrientationTag && f.U16(entry + 2) == ShortType && f.U32(entry + 4) == 1) {
            const std::uint32_t value = f.U16(entry + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

} // namespace

int JpegExifOrientation(std::span<const std::uint8_t> file)
{
    // Segments after SOI, up to the first scan: FF, marker, 2-byte length.
    Fields f{file};
    std::size_t at = 2;
    while (f.Has(at, 4) && file[at] == 0xFF) {
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        const std::size_t length = f.U16(at + 2);
        if (length < 2 || !f.Has(at + 2, length))
            break;
        const auto body = file.subspan(at + 4, length - 2);
        constexpr std::string_view exif("Exif\0\0", 6);
        if (marker == 0xE1 && body.size() >= exif.size() && std::memcmp(body.data(), exif.data(), exif.size()) == 0)
            return OrientationInTiff(body.subspan(exif.size()));
        at += 2 + length;
    }
    return 1;
}

Image Oriented(Image page, int orientation)
{
    if (orientation < 2 || orientation > 8)
        return page;
    const bool swaps = orientation >= 5;
    const std::size_t w = static_cast<std::size_t>(page.width), h = static_cast<std::size_t>(page.height);
    const std::size_t pixel = BytesPerPixel(page.format);
    Image out;
    out.format = page.format;
    out.palette = page.palette;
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
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            }
            std::memcpy(row + x * pixel, page.bytes.data() + sy * page.stride + sx * pixel, pixel);
        }
    }
    return out;
}
