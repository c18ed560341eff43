#pragma once

#include "analysis/page/PageRegions.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// The outline of a text region that follows its lines: the lines' boxes
// taken row band by row band (each band the leftmost to the rightmost line
// covering it; a band between lines the narrower of its neighbours' spans
// where they overlap, else both), on each side steps narrower than `step`
// pixels taken up by the outermost edge, as a rectilinear polygon in pixel edges, clockwise
// (y down). Empty where that is the lines' bounding box, and where two
// bands meet without overlapping (no single polygon holds them).
std::vector<scan::Point> LinesOutline(std::span<const PixelBox> lines, std::int32_t step);

} // namespace page
