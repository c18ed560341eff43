// Feeds arbitrary bytes to the BMP decoder and reads every row of what it
// yields. A valid input must give a consistent page; an invalid one must fail
// with the one message; nothing may crash, leak or read out of bounds.
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void RequireOutOfRange(const TBitmap& bitmap, int row)
{
    try {
        bitmap.ScanLine(row);
    } catch (const Exception& e) {
        Require(e.Message() == "Scan line index out of range");
        return;
    }
    Require(false);
}

void ReadEveryRow(const TBitmap& bitmap)
{
    const auto width = static_cast<std::size_t>(bitmap.Width());
    unsigned ink = 0;
    for (int r = 0; r < bitmap.Height(); ++r) {
        const auto row = bitmap.ScanLine(r);
        Require(row.size() == width);
        for (const std::uint8_t byte : row)
            ink += byte != 255;
    }
    Require(ink <= width * static_cast<std::size_t>(bitmap.Height()));
    RequireOutOfRange(bitmap, -1);
    RequireOutOfRange(bitmap, bitmap.Height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The path a page takes when it is loaded: colours of an 8-bit page are
    // made only when they are first asked for.
    DecodedImage image;
    try {
        image = DecodeBmpDeferringColours(std::span<const std::uint8_t>(data, size));
    } catch (const Exception& e) {
        Require(e.Message() == "Bitmap image is not valid");
        return 0;
    }
    const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    Require(image.width > 0 && image.height > 0);
    Require(image.scan.size() == count);
    Require(image.pixels.size() == count || (image.pixels.empty() && image.palette.size() == 256));
    TBitmap bitmap;
    bitmap.Assign(std::move(image));
    ReadEveryRow(bitmap);
    const auto pixels = bitmap.Pixels();
    Require(pixels.size() == count);
    for (const std::uint32_t pixel : pixels)
        Require(pixel >> 24 == 0xFF);
    return 0;
}
