#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <span>

// Decodes the bytes of a BMP file. Throws Exception with
// "Bitmap image is not valid" for anything that is not a valid bitmap, or
// that would decode to more pixels than the loader accepts.
DecodedImage DecodeBmp(std::span<const std::uint8_t> file);

// The same, but an 8-bit image comes with its palette and without its
// colour plane, for ResolveColours to make when the colours are needed.
DecodedImage DecodeBmpDeferringColours(std::span<const std::uint8_t> file);

// Makes the colour plane of an image whose colours were deferred; does
// nothing to any other.
void ResolveColours(DecodedImage& image);
