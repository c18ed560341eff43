#pragma once

// Encoders of Grey8 and Rgb32 images into the bytes of a file.
//
//   EncodePngImage(image)   8-bit grey or RGB PNG, fast filtering.
//   EncodeTiffImage(image)  uncompressed 8-bit grey or RGB TIFF, one strip:
//                           much cheaper to write than PNG.
//
// Both throw Exception("Cannot encode the picture", reason) when the encoder
// fails or the image is in another format.

#include "platform/graphics/Image.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodePngImage(const Image& image);
std::vector<std::uint8_t> EncodeTiffImage(const Image& image);
