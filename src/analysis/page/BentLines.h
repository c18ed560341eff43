#pragma once

#include "analysis/page/LinePath.h"
#include "analysis/scan/DirtFilter.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace page {

// Lines found piece by piece, each with its band along the pieces.
struct BentLines {
    std::vector<scan::ScanLine> lines; // top to bottom, in the plane's pixels
    std::vector<LinePath> paths;       // each line's band
};

// The lines of a block whose lines bend (a photographed page, a book's
// gutter curl), where one profile across the whole block smears them: the
// block's plane cut into vertical strips of about BentStrip text heights,
// each strip's lines found along its own skew, and the pieces of
// neighbouring strips that meet at the strips' edge and overlap there by
// at least BentOverlap of the thinner joined into one line. Nothing for a
// block narrower than three strips or lower than OwnSkewHeight text
// heights, nor where the lines do not bend: the strips' skews, but for the
// highest and the lowest, spread less than BentSkewSpread degrees, or the
// lines found across the whole block (`straight`) are not BentThicker times
// as thick as the strips' (a bend smears a line over the block's profile).
std::optional<BentLines> FindBentLines(const scan::InkGrid& plane, const scan::TextSize& text,
                                       const std::vector<scan::ScanLine>& straight, std::int32_t threshold);

} // namespace page
