#pragma once

// The BMP decoder: a file's bytes to the described image of Image.h.
//
//   DecodeBmp(source, image)  reads a file through a ByteSource into an
//                             existing image, reusing its buffers
//   DecodeBmp(bytes)          decodes a file held in memory
//
// The image's format follows the file: 1, 2, 4 and 8 bits of palette index
// (and RLE4, RLE8) give Indexed1/2/4/8 with a palette of 2^bits colours;
// 16, 24 and 32 bits give Rgb32. Pixels a run-length stream leaves unwritten
// are marked in `skipped`. Failures throw Exception: "Bitmap image is not
// valid" or PageTooLargeMessage(), with the reason (which field, which value).

#include "platform/graphics/codecs/ByteSource.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// After a failure the image's contents are unspecified (its buffers stay).
void DecodeBmp(ByteSource& source, Image& image);

Image DecodeBmp(std::span<const std::uint8_t> file);
