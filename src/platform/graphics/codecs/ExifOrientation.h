#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// The EXIF orientation of a JPEG file (tag 0x0112 of IFD0 in its APP1 Exif
// segment): 1..8, or 1 when the file has none or an unusable one.
int JpegExifOrientation(std::span<const std::uint8_t> file);

// The stored page turned as orientation (1..8) says to show it: 2 mirrors,
// 3 turns half round, 4 flips, 5 transposes, 6 turns a quarter clockwise, 7
// transposes across the other diagonal, 8 turns a quarter anticlockwise.
// Works on pages of one or four bytes a pixel.
Image Oriented(Image page, int orientation);
