/*
 * Validates caller-supplied image views and images before the library reads them, throwing
 * InvalidImage with a reason for the first rule broken. CheckImage applies CheckView and then
 * checks that the owned buffers cover the rows.
 */
#include "platform/graphics/PublicImage.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"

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
    // Any enumerator past Rgba32 counts as unknown.
    Check(view.format <= PixelFormat::Rgba32, "unknown pixel format");
    Check(view.width >= 0 && view.height >= 0, "negative size");
    const std::size_t rowBytes = static_cast<std::size_t>(view.width) * BytesPerPixel(view.format);
    Check(view.stride >= rowBytes, "stride " + std::to_string(view.stride) + " shorter than a row");
    const std::size_t pixels = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    // A view with no pixels may have a null pointer.
    Check(pixels == 0 || view.bytes != nullptr, "no pixel bytes");
    // The last row is read to its last pixel only: its padding need not be there.
    Check(view.height <= 1 || view.stride <= (SIZE_MAX - rowBytes) / static_cast<std::size_t>(view.height - 1),
          "stride too large");
}

void CheckImage(const Image& image)
{
    CheckView(image);
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // The last row needs no padding. For example, a stride of 12, 4 rows and a row of 9 bytes need
    // 12*3 + 9 = 45 bytes, not 48.
    const std::size_t needed =
        pixels == 0 ? 0
                    : image.stride * static_cast<std::size_t>(image.height - 1) +
                          static_cast<std::size_t>(image.width) * BytesPerPixel(image.format);
    Check(image.bytes.size() >= needed, std::to_string(image.bytes.size()) + " bytes for " + std::to_string(needed));
    // `skipped` is either absent or holds one entry per pixel.
    Check(image.skipped.empty() || image.skipped.size() == pixels, "skipped does not match the pixels");
}
