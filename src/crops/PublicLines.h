#pragma once

// A public line's region as the crops read it.

#include "crops/LineCrop.h"
#include "linefinder/Lines.h"

namespace crops {

// The line's box, and its rotated rectangle where it has one.
LineRegion RegionOf(const linefinder::Line& line);

} // namespace crops
