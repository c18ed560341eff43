#include "platform/graphics/PublicImage.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/AlphaOverWhite.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The formats of a view that the decoded image does not have: bytes in
// memory order, packed into Rgb32 on the copy.
bool IsByteOrdered(PixelFormat format)
{
    return format == PixelFormat::Rgb24 || format == PixelFormat::Rgba32;
}

// One row of R, G, B (and A) bytes as `width` Rgb32 pixels in `out`, alpha
// composited over white.
void PackRow(PixelFormat format, const std::uint8_t* in, std::size_t width, std::uint8_t* out)
{
    const std::size_t step = BytesPerPixel(format);
    const bool alpha = format == PixelFormat::Rgba32;
    for (std::size_t x = 0; x < width; ++x, in += step, out += 4) {
        const std::uint32_t pixel = alpha ? ArgbOverWhite(std::uint32_t{in[3]} << 24 | std::uint32_t{in[0]} << 16 |
                                                          std::uint32_t{in[1]} << 8 | in[2])
                                          : OpaqueRgb(in[0], in[1], in[2]);
        std::memcpy(out, &pixel, 4);
    }
}

void Check(bool holds, const std::string& reason)
{
    if (!holds)
        throw InvalidImage(reason);
}

} // namespace

linefinder::ImageView ViewOf(const Image& image)
{
    return {image.format,
            image.width,
            image.height,
            image.stride,
            image.bytes.data(),
            image.palette,
            image.skipped.empty() ? nullptr : image.skipped.data()};
}

void CheckView(const linefinder::ImageView& view)
{
    Check(view.format <= PixelFormat::Rgba32, "unknown pixel format");
    Check(view.width >= 0 && view.height >= 0, "negative size");
    const std::size_t rowBytes = static_cast<std::size_t>(view.width) * BytesPerPixel(view.format);
    Check(view.stride >= rowBytes, "stride " + std::to_string(view.stride) + " shorter than a row");
    const std::size_t pixels = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    Check(pixels == 0 || view.bytes != nullptr, "no pixel bytes");
    // The last row is read to its last pixel only: its padding need not be there.
    Check(view.height <= 1 || view.stride <= (SIZE_MAX - rowBytes) / static_cast<std::size_t>(view.height - 1),
          "stride too large");
}

void CopyInto(const linefinder::ImageView& view, Image& into)
{
    CheckView(view);
    const std::size_t width = static_cast<std::size_t>(view.width);
    const std::size_t rowBytes = width * BytesPerPixel(view.format);
    const std::size_t pixels = width * static_cast<std::size_t>(view.height);

    into.width = view.width;
    into.height = view.height;
    if (IsByteOrdered(view.format)) {
        into.format = PixelFormat::Rgb32;
        into.stride = width * 4;
        into.bytes.resize(into.stride * static_cast<std::size_t>(view.height));
        for (int y = 0; y < view.height; ++y)
            PackRow(view.format, view.bytes + static_cast<std::size_t>(y) * view.stride, width,
                    into.bytes.data() + static_cast<std::size_t>(y) * into.stride);
    } else {
        // The rows are packed: no padding is copied.
        into.format = view.format;
        into.stride = rowBytes;
        into.bytes.resize(pixels == 0 ? 0 : rowBytes * static_cast<std::size_t>(view.height));
        for (int y = 0; pixels != 0 && y < view.height; ++y)
            std::copy_n(view.bytes + static_cast<std::size_t>(y) * view.stride, rowBytes,
                        into.bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    }
    if (IsIndexed(into.format))
        into.palette.assign(view.palette.begin(), view.palette.end());
    else
        into.palette.clear();
    if (view.skipped != nullptr && pixels != 0)
        into.skipped.assign(view.skipped, view.skipped + pixels);
    else
        into.skipped.clear();
}
