#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// Decodes a PNG file with libpng: grey (any depth, tRNS or alpha) to Grey8,
// palette to Indexed1/2/4/8 (palette padded to 2^depth with black, tRNS
// alpha composited over white), colour to Rgb32. 16-bit samples are rounded
// to 8 bits and alpha is composited over white. Throws Exception("Bitmap
// image is not valid") for a bad file and Exception(PageTooLargeMessage())
// for a page past the limits, before its pixels are allocated.
Image DecodePng(std::span<const std::uint8_t> file);
