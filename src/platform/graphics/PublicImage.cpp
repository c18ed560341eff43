#include "platform/graphics/PublicImage.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageColours.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

void Check(bool holds, const std::string& reason)
{
    if (!holds)
        throw InvalidImage(reason);
}

} // namespace

void CheckView(const ImageView& view)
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

void CopyInto(const ImageView& view, Image& into)
{
    CheckView(view);
    const std::size_t width = static_cast<std::size_t>(view.width);
    const std::size_t pixels = width * static_cast<std::size_t>(view.height);
    const bool byteOrdered = view.format == PixelFormat::Rgb24 || view.format == PixelFormat::Rgba32;
    into.format = byteOrdered ? PixelFormat::Rgb32 : view.format;
    into.width = view.width;
    into.height = view.height;
    into.stride = width * BytesPerPixel(into.format);
    into.bytes.resize(pixels == 0 ? 0 : into.stride * static_cast<std::size_t>(view.height));
    for (int y = 0; pixels != 0 && y < view.height; ++y) {
        std::uint8_t* row = into.bytes.data() + static_cast<std::size_t>(y) * into.stride;
        if (byteOrdered)
            ReadColours(view, y, 0, std::span(reinterpret_cast<Pixel*>(row), width));
        else
            std::copy_n(RowOf(view, y), into.stride, row);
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
