#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// Decodes a still WebP file (lossy or lossless) with libwebp to Rgb32, alpha
// composited over white. Animated files are refused. The size in the header
// is checked against the limits before decoding.
Image DecodeWebp(std::span<const std::uint8_t> file);
