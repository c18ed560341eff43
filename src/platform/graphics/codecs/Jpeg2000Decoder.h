#pragma once

#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>

// A JPEG 2000 page with openjp2: a JP2 file (its signature box first) or a
// raw J2K codestream (SOC, SIZ), told apart by their first bytes. One
// component is grey (Grey8), three RGB, two or four the same with alpha,
// composited over white (Rgb32 for colour); samples of any precision are
// scaled to 8 bits, signed ones offset first; a palette (pclr) is applied.
// The size is checked against the limits from the header, before any pixel
// is decoded. The resolution is the JP2 header's capture resolution box,
// else its default display one. Throws Exception("Bitmap image is not
// valid") with openjp2's reason, or Exception(PageTooLargeMessage()).
Image DecodeJpeg2000(std::span<const std::uint8_t> file);
