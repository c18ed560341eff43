#pragma once

#include "analysis/scan/InkGrid.h"
#include "analysis/scan/ScanAnalysis.h"
#include "analysis/scan/DirtFilter.h"

#include <cstdint>
#include <vector>

namespace scan {

// The lines of a despeckled plane read along the skew (degrees, 0 for a
// straight page): the profile across the lines, its bands, each band's
// extent along the lines, and their boxes and polygons in the page's
// pixels (pageWidth x pageHeight).
std::vector<ScanLine> FindLines(const InkGrid& plane, const TextSize& text, double skew,
                                std::int32_t threshold, int pageWidth, int pageHeight);

} // namespace scan
