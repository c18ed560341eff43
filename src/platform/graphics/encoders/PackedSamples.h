#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <vector>

// The image's samples without row padding, as file encoders take them: one
// byte a pixel for Grey8, red, green, blue for Rgb32. Throws Exception for
// any other format.
std::vector<std::uint8_t> PackedSamples(const Image& image);

// Samples per pixel of what PackedSamples gives.
inline int SamplesPerPixel(const Image& image) { return image.format == PixelFormat::Grey8 ? 1 : 3; }
