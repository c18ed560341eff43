#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <span>

// Decodes the bytes of a BMP file. Throws Exception with
// "Bitmap image is not valid" for anything that is not a valid bitmap, or
// that would decode to more pixels than the loader accepts.
DecodedImage DecodeBmp(std::span<const std::uint8_t> file);
