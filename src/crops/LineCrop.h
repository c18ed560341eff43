#pragma once

// Line images for recognisers: one image per text line, cut from the page
// and straightened when the line's region is a rotated rectangle.
//
//   CropLine(page, line)   the line's pixels, with a white margin of
//                          CropMargin pixels on every side.

#include "linefinder/PageContent.h"
#include "platform/graphics/Image.h"

namespace crops {

// White pixels added on every side of a line image.
inline constexpr int CropMargin = 4;

// The line's pixels, rows top first: Grey8 for a Grey8 page, Rgb32 for any
// other, so a colour page keeps its colours. The region is clipped to the
// page: nothing outside the page is read, and what a polygon reaches past
// the page is white. A straightened line is sampled bilinearly along its
// rectangle's long side. A region with no pixel inside the page gives an
// image of the margin alone. The line's polygon, where it has one, wins over
// its box; its corners may come in any order.
Image CropLine(const Image& page, const linefinder::Line& line);

} // namespace crops
