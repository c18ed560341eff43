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
#include <span>
#include <vector>

std::vector<std::uint8_t> EncodePngImage(const Image& image);

// The one PNG encoder: 8-bit samples, rows top first without padding, one
// (grey) or three (RGB) a pixel, into `file`, whose buffer a caller may keep
// from one image to the next; returns the file's bytes in it.
std::span<const std::uint8_t> EncodePngSamples(std::span<const std::uint8_t> samples, int width, int height,
                                               int channels, std::vector<std::uint8_t>& file);
std::vector<std::uint8_t> EncodeTiffImage(const Image& image);
