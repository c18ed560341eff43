#pragma once

#include "analysis/page/LineInk.h"
#include "analysis/scan/ScanAnalysis.h"

#include <vector>

namespace page {

// Gives each line that holds ink its outline (ScanLine::outline) and the
// outline's bounds as its box, in the plane's page pixels (`factor` pixels
// a cell), in steps of `step` columns: its band, widened to hold its ink
// with OutlineMargin pixels round it, narrowed to leave out the ink of the
// lines above and below in the same columns. `ink` is AssignLineInk's for
// `lines`, top to bottom.
void SetOutlines(std::vector<scan::ScanLine>& lines, const std::vector<LineInk>& ink, int factor, int step);

} // namespace page
