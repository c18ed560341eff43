/*
 * Turns a BMP file into a DecodedImage. The header is parsed and checked first; then the
 * row-access plane is sized, plus the colour plane for every depth except 8, and the work is
 * dispatched on the pixel layout. An 8-bit image keeps its palette indices as row-access bytes and
 * its palette for later, whatever its compression. Every other depth gets its colours at once, and
 * its row-access bytes become whiteness bytes. DecodeBmp resolves the deferred colours right away,
 * while TBitmap leaves that to ResolveColours on first use.
 */
#include "platform/graphics/BmpDecoder.h"

#include "platform/graphics/BmpHeader.h"
#include "platform/graphics/BmpPixelMaps.h"
#include "platform/graphics/BmpRle.h"

#include <algorithm>
#include <cstring>

namespace {

using bmp::Header;

struct Rows {
    std::span<std::uint8_t> scan;
    std::span<std::uint32_t> pixels;
};

// Row y of the decoded image, y = 0 at the top; no colours while they are
// deferred.
Rows RowOf(DecodedImage& image, std::size_t y)
{
    const auto w = static_cast<std::size_t>(image.width);
    const std::span<std::uint32_t> pixels =
        image.pixels.empty() ? std::span<std::uint32_t>() : std::span(image.pixels).subspan(y * w, w);
    return {std::span(image.scan).subspan(y * w, w), pixels};
}

// The stored rows of uncompressed data, in file order, each with the decoded
// row it becomes.
template <typename PerRow>
void ForEachStoredRow(std::span<const std::uint8_t> data, const Header& h, DecodedImage& image, PerRow perRow)
{
    const std::size_t stride = bmp::RowStride(h.width, h.bitsPerPixel);
    const auto height = static_cast<std::size_t>(h.height);
    for (std::size_t k = 0; k < height; ++k) {
        // Bottom-up files store the last row first: for height 3, stored row k = 0 becomes y = 2
        // and k = 2 becomes y = 0. Reading k * stride relies on ParseHeader having rejected data
        // the file does not hold.
        const std::size_t y = h.topDown ? k : height - 1 - k;
        perRow(data.data() + k * stride, RowOf(image, y));
    }
}

// Unpacks 1, 2 or 4-bit indices, most significant bits first.
template <int Bits>
void UnpackIndicesOf(const std::uint8_t* src, std::span<std::uint8_t> out)
{
    constexpr std::size_t perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    for (std::size_t x = 0; x < out.size(); ++x) {
        // With Bits = 2 there are 4 pixels per byte; x = 5 reads byte 1 with shift 8 - 2 * 2 = 4,
        // which is bits 5 and 4.
        const auto shift = static_cast<unsigned>(8 - Bits * static_cast<int>(x % perByte + 1));
        out[x] = static_cast<std::uint8_t>((src[x / perByte] >> shift) & mask);
    }
}

void UnpackIndices(const std::uint8_t* src, int bitsPerPixel, std::span<std::uint8_t> out)
{
    switch (bitsPerPixel) {
    case 1: UnpackIndicesOf<1>(src, out); break;
    case 2: UnpackIndicesOf<2>(src, out); break;
    // Indexed layouts below 8 bits are 1, 2 or 4, so the default case serves 4.
    default: UnpackIndicesOf<4>(src, out); break;
    }
}

// An 8-bit image keeps its indices as row-access bytes and its colours for
// later; smaller indices become whiteness bytes and colours now.
void DecodeIndexed(std::span<const std::uint8_t> data, const Header& h, DecodedImage& image)
{
    // With 8 bits the indices are the row-access bytes themselves, so the map must leave them in
    // place.
    const bmp::PaletteMap map(h.palette, h.bitsPerPixel == 8);
    if (h.bitsPerPixel == 8) {
        ForEachStoredRow(data, h, image, [](const std::uint8_t* src, Rows row) {
            std::memcpy(row.scan.data(), src, row.scan.size());
        });
        // Kept as 256 colours, with black past the palette's end, for ResolveColours to apply.
        image.palette = map.Colours();
        return;
    }
    ForEachStoredRow(data, h, image, [&](const std::uint8_t* src, Rows row) {
        UnpackIndices(src, h.bitsPerPixel, row.scan);
        map.MapRow(row.scan, row.pixels);
    });
}

void DecodeRunLength(std::span<const std::uint8_t> data, const Header& h, DecodedImage& image)
{
    // Whatever the depth, the run-length decoder leaves palette indices in the whole scan plane.
    bmp::DecodeRle(data, h.bitsPerPixel, h.width, h.height, image.scan);
    const bmp::PaletteMap map(h.palette, h.bitsPerPixel == 8);
    // The scan and colour planes are both contiguous, width * height long, so one MapRow call
    // covers the whole image as if it were a single row.
    if (h.bitsPerPixel == 8)
        image.palette = map.Colours();
    else
        map.MapRow(image.scan, image.pixels);
}

void FillWhitenessBytes(Rows row)
{
    // Bounded by the pixel span, which matches the scan span for every image that is not deferred.
    for (std::size_t x = 0; x < row.pixels.size(); ++x)
        row.scan[x] = bmp::WhitenessByte(row.pixels[x]);
}

bool StandardMasks(const Header& h)
{
    return h.masks[0] == 0xFF0000 && h.masks[1] == 0x00FF00 && h.masks[2] == 0x0000FF;
}

// Blue, green, red bytes in that order, Step bytes a pixel: 24 bits, or 32
// with the standard masks (the fourth byte is ignored).
template <std::size_t Step>
void DecodeBgr(std::span<const std::uint8_t> data, const Header& h, DecodedImage& image)
{
    ForEachStoredRow(data, h, image, [](const std::uint8_t* src, Rows row) {
        for (std::size_t x = 0; x < row.pixels.size(); ++x, src += Step)
            row.pixels[x] = 0xFF000000u | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
        FillWhitenessBytes(row);
    });
}

void DecodeDirect(std::span<const std::uint8_t> data, const Header& h, DecodedImage& image)
{
    if (h.bitsPerPixel == 24)
        return DecodeBgr<3>(data, h, image);
    // The 32-bit case with masks 0xFF0000, 0x00FF00 and 0x0000FF takes the byte-copy path; any
    // other masks, or a 16-bit image, go through ChannelMasks.
    if (h.bitsPerPixel == 32 && StandardMasks(h))
        return DecodeBgr<4>(data, h, image);
    const bmp::ChannelMasks masks(h.masks);
    const std::size_t bytesPerPixel = static_cast<std::size_t>(h.bitsPerPixel) / 8;
    ForEachStoredRow(data, h, image, [&](const std::uint8_t* src, Rows row) {
        for (std::size_t x = 0; x < row.pixels.size(); ++x, src += bytesPerPixel) {
            // Pixel values are little-endian: two bytes at 16 bits, four at 32. Any alpha bits
            // outside the masks are dropped, so every colour is opaque.
            std::uint32_t value = std::uint32_t{src[0]} | std::uint32_t{src[1]} << 8;
            if (bytesPerPixel == 4)
                value |= std::uint32_t{src[2]} << 16 | std::uint32_t{src[3]} << 24;
            row.pixels[x] = masks.Colour(value);
        }
        FillWhitenessBytes(row);
    });
}

} // namespace

DecodedImage DecodeBmp(std::span<const std::uint8_t> file)
{
    DecodedImage image = DecodeBmpDeferringColours(file);
    ResolveColours(image);
    return image;
}

void ResolveColours(DecodedImage& image)
{
    // Does nothing if the colours already exist or there is no palette, so calling it again is
    // harmless.
    if (!image.pixels.empty() || image.palette.empty())
        return;
    image.pixels.resize(image.scan.size());
    bmp::PaletteMap(image.palette, true).MapRow(image.scan, image.pixels);
    // Clearing the palette leaves a non-empty pixels plane, which marks the image as resolved.
    image.palette.clear();
}

DecodedImage DecodeBmpDeferringColours(std::span<const std::uint8_t> file)
{
    const Header h = bmp::ParseHeader(file);
    const auto data = file.subspan(h.dataOffset);
    DecodedImage image;
    image.width = h.width;
    image.height = h.height;
    const auto count = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    image.scan.resize(count);
    // An 8-bit image starts with no colour plane; this emptiness is what marks its colours as
    // deferred.
    if (h.bitsPerPixel != 8)
        image.pixels.resize(count);
    switch (h.layout) {
    case bmp::PixelLayout::Indexed: DecodeIndexed(data, h, image); break;
    case bmp::PixelLayout::Rle8:
    case bmp::PixelLayout::Rle4: DecodeRunLength(data, h, image); break;
    case bmp::PixelLayout::Direct: DecodeDirect(data, h, image); break;
    }
    return image;
}
