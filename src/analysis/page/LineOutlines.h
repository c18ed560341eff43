#pragma once

#include "analysis/page/LineInk.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// Gives each line that holds ink its outline (ScanLine::outline) and the
// outline's bounds as its box, in the plane's page pixels (`factor` pixels
// a cell), in steps of `step` columns: its band, widened to hold its ink
// with OutlineMargin pixels round it, narrowed to leave out the ink of the
// lines above and below in the same columns; then each edge straightened
// to its fewest vertices that stay within `tolerance` pixels of it, keep
// the line's ink inside and its neighbours' ink outside, column by column.
// `ink` is AssignLineInk's for `lines`, top to bottom; `row` numbers each
// line's row, in order (the pieces of a line parted at a wide white share
// its row, and the lines above and below are those of the rows beside it).
void SetOutlines(std::vector<scan::ScanLine>& lines, const std::vector<LineInk>& ink, std::span<const std::int32_t> row,
                 int factor, int step, double tolerance);

} // namespace page
