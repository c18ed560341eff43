#pragma once

// Line images for recognisers: one image per text line, cut from the page
// and straightened when the line's region is a rotated rectangle.
//
//   CropLine(page, line)   the line's pixels, with a white margin of
//                          CropMargin pixels on every side.

#include "platform/graphics/Image.h"

#include <array>
#include <optional>

namespace crops {

struct Point {
    double x = 0;
    double y = 0;
};

// A line's region in page coordinates: its box, with right and bottom
// inclusive, or, when the page was straightened, the four corners of its
// rotated rectangle in any order (the polygon wins when both are given).
struct LineRegion {
    int left = 0;
    int top = 0;
    int right = 0;  // inclusive
    int bottom = 0; // inclusive
    std::optional<std::array<Point, 4>> polygon;
};

// White pixels added on every side of a line image.
inline constexpr int CropMargin = 4;

// The line's pixels, rows top first: Grey8 for a Grey8 page, Rgb32 for any
// other, so a colour page keeps its colours. The region is clipped to the
// page: nothing outside the page is read, and what a polygon reaches past
// the page is white. A straightened line is sampled bilinearly along its
// rectangle's long side. A region with no pixel inside the page gives an
// image of the margin alone.
Image CropLine(const Image& page, const LineRegion& line);

} // namespace crops
