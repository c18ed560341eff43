/*
 * Turns a decoded page into analysis bytes, one byte a pixel with 255 for background.
 * WriteInkBytes chooses a path by pixel format. Indexed and grey pages go through a 256-entry
 * table that maps each stored byte to its analysis byte, while Rgb32 words and byte-ordered
 * colours are tested for white. Pixels flagged as skipped are then forced to background. InkBytes
 * fills an AnalysisBytes either as a view of an Indexed8 page's own rows or by writing into the
 * plane's own buffer, which is reused from call to call.
 */
#include "analysis/InkBytes.h"

#include "platform/core/Exception.h"
#include "platform/graphics/ImageColours.h"

#include <array>
#include <cstring>
#include <string>

namespace analysis {

namespace {

constexpr std::uint8_t WhitenessByte(std::uint32_t colour)
{
    // Only the low 24 bits are tested, so alpha plays no part: 0xFFFFFFFF and 0x00FFFFFF are both
    // background, while 0xFFFEFFFF is ink.
    return (colour & 0xFFFFFFu) == 0xFFFFFFu ? Background : 0;
}

} // namespace

void WriteInkBytes(const ImageView& image, std::uint8_t* out)
{
    std::uint8_t* const first = out;
    const auto width = static_cast<std::size_t>(image.width);
    std::array<std::uint8_t, 256> byIndex{};
    // Indexed8 maps each index to itself, so index 255 is background whatever colour the palette
    // gives it.
    if (image.format == PixelFormat::Indexed8) {
        for (std::size_t i = 0; i < byIndex.size(); ++i)
            byIndex[i] = static_cast<std::uint8_t>(i);
    } else if (IsIndexed(image.format)) {
        byIndex.fill(0); // indices past the palette show black
        // Stops at 256 entries even when the palette is longer, since no stored byte can reach
        // past them.
        for (std::size_t i = 0; i < image.palette.size() && i < byIndex.size(); ++i)
            byIndex[i] = WhitenessByte(image.palette[i]);
    } else if (image.format == PixelFormat::Grey8) {
        byIndex.fill(0);
        // Only pure white is background; every other grey level is ink.
        byIndex[255] = Background;
    }
    // Byte-ordered pixels (Rgb24, Rgba32) are read as their colours, a row
    // at a time.
    const bool byteOrdered = image.format == PixelFormat::Rgb24 || image.format == PixelFormat::Rgba32;
    std::vector<Pixel> colours(byteOrdered ? width : 0);
    // The output advances by width rather than by the input stride, so the result has no row
    // padding.
    for (int y = 0; y < image.height; ++y, out += width) {
        const std::uint8_t* in = RowOf(image, y);
        if (image.format == PixelFormat::Rgb32) {
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, in + 4 * x, 4);
                out[x] = WhitenessByte(pixel);
            }
        } else if (byteOrdered) {
            ReadColours(image, y, 0, colours);
            for (std::size_t x = 0; x < width; ++x)
                out[x] = WhitenessByte(colours[x]);
        } else {
            for (std::size_t x = 0; x < width; ++x)
                out[x] = byIndex[in[x]];
        }
    }
    // The flags are indexed y * width + x, like the unpadded output, and are applied last so that
    // they override whatever byte the pixel produced.
    if (image.skipped != nullptr)
        for (std::size_t i = 0; i < width * static_cast<std::size_t>(image.height); ++i)
            if (image.skipped[i] != 0)
                first[i] = Background;
}

std::span<const std::uint8_t> AnalysisBytes::Row(int y) const
{
    if (y < 0 || y >= height_)
        throw Exception(ErrorKind::BadArgument, "Scan line index out of range", "row " + std::to_string(y) + " of " + std::to_string(height_));
    // The span starts at y * stride and holds width bytes, leaving out any padding.
    return {rows_ + static_cast<std::size_t>(y) * stride_, static_cast<std::size_t>(width_)};
}

AnalysisBytes AnalysisBytes::Over(const std::uint8_t* rows, int width, int height, std::size_t stride)
{
    AnalysisBytes plane;
    plane.width_ = width;
    plane.height_ = height;
    plane.stride_ = stride;
    plane.rows_ = rows;
    return plane;
}

const AnalysisBytes& InkBytes(const ImageView& image, AnalysisBytes& into)
{
    into.width_ = image.width;
    into.height_ = image.height;
    // Here the stored rows already are the analysis bytes, so the plane only points at them; own_
    // is left untouched.
    if (image.format == PixelFormat::Indexed8 && image.skipped == nullptr) {
        into.stride_ = image.stride;
        into.rows_ = image.bytes;
        return into;
    }
    const auto width = static_cast<std::size_t>(image.width);
    // resize keeps the existing capacity, so a reused plane allocates only for a page larger than
    // any it held before.
    into.own_.resize(width * static_cast<std::size_t>(image.height));
    into.stride_ = width;
    into.rows_ = into.own_.data();
    WriteInkBytes(image, into.own_.data());
    return into;
}

AnalysisBytes InkBytes(const ImageView& image)
{
    AnalysisBytes plane;
    InkBytes(image, plane);
    return plane;
}

} // namespace analysis
