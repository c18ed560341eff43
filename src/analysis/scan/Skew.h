#pragma once

#include "analysis/scan/InkGrid.h"
#include "analysis/scan/Tuning.h"

namespace scan {

// Stage three: the page's skew in degrees within +-MaxSkew, positive when the
// text lines rise to the right (counter-clockwise as displayed). Chosen as
// the angle whose projection profile along the lines has the largest sum of
// squares: a coarse search over the whole range on a profile of half the
// plane's rows, then a fine one around the best angle, refined by a parabola.
double EstimateSkew(const InkGrid& plane);
// The skew of the plane's columns x0 .. x1 - 1 alone.
double EstimateSkew(const InkGrid& plane, int x0, int x1);

} // namespace scan
