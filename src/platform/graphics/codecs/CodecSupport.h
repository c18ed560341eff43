#pragma once

// What every decoder shares: the failures it reports, the page size check
// made before any pixel is allocated, and the sample arithmetic.

#include "platform/graphics/AlphaOverWhite.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <string>

// Throws Exception("Bitmap image is not valid", reason).
[[noreturn]] void ThrowInvalidImage(std::string reason);

// Throws Exception(PageTooLargeMessage(), ...) unless a page of the declared
// size fits ImageLimits.h; throws ThrowInvalidImage for a side below 1.
void CheckPageSize(std::int64_t width, std::int64_t height);

// A page of the given format and size, rows packed (stride = width x bytes a
// pixel), its bytes unset for the decoder to write: memory is taken only
// as rows are written. Checks the size first.
Image AllocatePage(PixelFormat format, std::int64_t width, std::int64_t height);

// Indexed1, 2, 4 or 8 for a palette of that many bits (8 for any other).
constexpr PixelFormat IndexedFormatOfDepth(int bits)
{
    return bits == 1 ? PixelFormat::Indexed1 : bits == 2 ? PixelFormat::Indexed2 : bits == 4 ? PixelFormat::Indexed4 : PixelFormat::Indexed8;
}

// A 16-bit sample reduced to 8 bits, rounded to nearest: v x 255 / 65535.
constexpr std::uint8_t Reduce16To8(std::uint32_t v)
{
    return static_cast<std::uint8_t>((v + 128) / 257);
}

// A sample of 0..maxval scaled to 0..255, rounded to nearest.
constexpr std::uint8_t ScaleSample(std::uint32_t v, std::uint32_t maxval)
{
    return static_cast<std::uint8_t>((v * 255u + maxval / 2) / maxval);
}

// Composites every pixel of an Rgb32 page, read as 0xAARRGGBB, over white.
void CompositeOverWhite(Image& page);
