#pragma once

#include "analysis/page/PageRegions.h"

#include <vector>

namespace page {

// Puts the pictures and rules `others` into the reading order of the
// result's text regions where they stand: each comes just before the first
// text region, as read, that it stands above (overlapping it across and
// reaching above its top) or that begins a column to its right beside it
// (overlapping it down the page), after the text when there is none; those
// before the same region by their top, then left. Each line's region index
// follows its region.
void PlaceInReadingOrder(PageResult& result, std::vector<PageRegion> others);

} // namespace page
