#include "platform/graphics/PublicImage.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The two enums list the same formats in the same order.
static_assert(static_cast<int>(linefinder::PixelFormat::Indexed1) == static_cast<int>(PixelFormat::Indexed1));
static_assert(static_cast<int>(linefinder::PixelFormat::Indexed8) == static_cast<int>(PixelFormat::Indexed8));
static_assert(static_cast<int>(linefinder::PixelFormat::Grey8) == static_cast<int>(PixelFormat::Grey8));
static_assert(static_cast<int>(linefinder::PixelFormat::Rgb32) == static_cast<int>(PixelFormat::Rgb32));

void Check(bool holds, const std::string& reason)
{
    if (!holds)
        throw Exception("Bitmap image is not valid", reason);
}

} // namespace

linefinder::ImageView ViewOf(const Image& image)
{
    return {static_cast<linefinder::PixelFormat>(image.format),
            image.width,
            image.height,
            image.stride,
            image.bytes.data(),
            image.palette,
            image.skipped.empty() ? nullptr : image.skipped.data()};
}

void CheckView(const linefinder::ImageView& view)
{
    const auto format = static_cast<PixelFormat>(view.format);
    Check(view.format <= linefinder::PixelFormat::Rgb32, "unknown pixel format");
    Check(view.width >= 0 && view.height >= 0, "negative size");
    const std::size_t rowBytes = static_cast<std::size_t>(view.width) * BytesPerPixel(format);
    Check(view.stride >= rowBytes, "stride " + std::to_string(view.stride) + " shorter than a row");
    const std::size_t pixels = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    Check(pixels == 0 || view.bytes != nullptr, "no pixel bytes");
    Check(view.height == 0 || view.stride <= SIZE_MAX / static_cast<std::size_t>(view.height), "stride too large");
}

void CopyInto(const linefinder::ImageView& view, Image& into)
{
    CheckView(view);
    const auto format = static_cast<PixelFormat>(view.format);
    const std::size_t rowBytes = static_cast<std::size_t>(view.width) * BytesPerPixel(format);
    const std::size_t pixels = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);

    into.format = format;
    into.width = view.width;
    into.height = view.height;
    into.stride = view.stride;
    const std::size_t size = pixels == 0 ? 0 : view.stride * static_cast<std::size_t>(view.height - 1) + rowBytes;
    into.bytes.assign(view.bytes, view.bytes + size);
    into.bytes.resize(view.stride * static_cast<std::size_t>(view.height));
    if (IsIndexed(format))
        into.palette.assign(view.palette.begin(), view.palette.end());
    else
        into.palette.clear();
    if (view.skipped != nullptr && pixels != 0)
        into.skipped.assign(view.skipped, view.skipped + pixels);
    else
        into.skipped.clear();
}
