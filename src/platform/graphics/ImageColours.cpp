/*
 * Turns an image's stored pixels, in any supported format, into opaque RGB32. ReadColours picks a
 * per-format ReadRow instantiation of ColourOf for a whole row. Every format it does not name is
 * read as one palette index byte per pixel. ConvertToRgb32 uses ReadColours to rebuild a whole
 * image as Rgb32.
 */
#include "platform/graphics/ImageColours.h"

namespace {

template <PixelFormat F>
void ReadRow(const std::uint8_t* in, std::span<const std::uint32_t> palette, std::span<Pixel> out)
{
    // `__restrict` tells the compiler the output row and the input bytes do not overlap, so the
    // loop can be vectorised.
    Pixel* __restrict to = out.data();
    for (std::size_t i = 0; i < out.size(); ++i)
        to[i] = ColourOf<F>(in + i * BytesPerPixel(F), palette);
}

} // namespace

void ReadColours(const ImageView& image, int y, int x, std::span<Pixel> out)
{
    const std::uint8_t* in = RowOf(image, y) + static_cast<std::size_t>(x) * BytesPerPixel(image.format);
    const std::span<const std::uint32_t> palette(image.palette.data(), image.palette.size());
    switch (image.format) {
    case PixelFormat::Rgb32: return ReadRow<PixelFormat::Rgb32>(in, palette, out);
    case PixelFormat::Rgb24: return ReadRow<PixelFormat::Rgb24>(in, palette, out);
    case PixelFormat::Rgba32: return ReadRow<PixelFormat::Rgba32>(in, palette, out);
    case PixelFormat::Grey8: return ReadRow<PixelFormat::Grey8>(in, palette, out);
    default:
        break;
    }
    // With fewer than 256 entries, some index bytes can fall past the palette, so the
    // bounds-checked Indexed8 ColourOf is used. Those pixels read as black.
    if (palette.size() < 256)
        return ReadRow<PixelFormat::Indexed8>(in, palette, out);
    // Every byte has its entry: no index is checked.
    const std::uint32_t* __restrict colours = palette.data();
    Pixel* __restrict to = out.data();
    for (std::size_t i = 0; i < out.size(); ++i)
        to[i] = colours[in[i]] | 0xFF000000u;
}

void ConvertToRgb32(Image& image)
{
    if (image.format == PixelFormat::Rgb32)
        return;
    Image converted;
    converted.format = PixelFormat::Rgb32;
    converted.width = image.width;
    converted.height = image.height;
    // The new image is tightly packed. For example, a 10-pixel-wide image gets a stride of 40
    // bytes with no row padding.
    converted.stride = static_cast<std::size_t>(image.width) * sizeof(Pixel);
    converted.bytes.resize(converted.stride * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        ReadColours(image, y, 0,
                    std::span(reinterpret_cast<Pixel*>(converted.bytes.data() + static_cast<std::size_t>(y) * converted.stride),
                              static_cast<std::size_t>(image.width)));
    // The whole image is replaced by the new one, so the old buffers are released rather than
    // reused.
    image = std::move(converted);
}
