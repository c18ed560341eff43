#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Image.h"

#include <span>

// The one way to read an image's colours, whatever its format: pixels
// [x, x + out.size()) of row y as opaque RGB32. Indexed pixels take their
// palette entry (black past its end), grey pixels their level, Rgb32 pixels
// are copied with alpha set. The caller keeps the pixels inside the image.
void ReadColours(const Image& image, int y, int x, std::span<Pixel> out);

// The colour of pixel (x, y): ReadColours of that one pixel.
Pixel ColourAt(const Image& image, int x, int y);

// The image as Rgb32, for drawing on: an Rgb32 image is left as it is.
void ConvertToRgb32(Image& image);
