#pragma once

// Line images for recognisers: one image per text line, cut from the page,
// holding only the pixels of the line's outline, straightened when the
// line's region is a rotated rectangle and along its baseline where the
// baseline bends.
//
//   CropLine(page, line)   the line's pixels, with a white margin of
//                          CropMargin pixels on every side.

#include "linefinder/PageContent.h"
#include "platform/graphics/Image.h"

namespace crops {

// White pixels added on every side of a line image.
inline constexpr int CropMargin = 4;

// The line's pixels, read from the page where it lies, rows top first: Grey8 for a Grey8 page, Rgb32 for any
// other, so a colour page keeps its colours. The region is clipped to the
// page: nothing outside the page is read, and what a polygon reaches past
// the page is white, as is every pixel outside the line's outline where it
// has one. A straightened line is sampled bilinearly along its rectangle's
// long side. Along a baseline of two points or more each column is moved
// across the line so that the baseline becomes a straight row: by whole
// pixels in a box, which then copies the page's pixels as they are, by
// fractions in a rotated rectangle. The image is as tall as the line's
// pixels then reach (the box's or rectangle's height where the baseline is
// straight and the line has no outline). A region with no pixel of the line
// inside the page gives an image of the margin alone. The line's polygon,
// where it has one, wins over its box; its corners may come in any order.
Image CropLine(const ImageView& page, const linefinder::Line& line);

} // namespace crops
