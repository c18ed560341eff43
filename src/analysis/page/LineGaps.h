#pragma once

#include "analysis/page/LineInk.h"
#include "analysis/page/LinePath.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// The white between a line's ink: the width, in columns, of every run of
// columns without ink between two inked ones.
std::vector<std::int32_t> InkGaps(const LineInk& ink);

// The narrowest white, in columns, that parts a line: anywhere in it
// (`inside`, WideGapFactor times the WideGapQuantile of the page's gaps,
// `gaps`: InkGaps of every line, its letter and word spaces), and beyond
// its column's edge (`atEdge`, EdgeGapFactor times the EdgeGapQuantile),
// each at least WideGapFloor text heights.
struct WideWhite {
    double inside, atEdge;
};
WideWhite WideGap(std::vector<std::int32_t> gaps, double textHeight);

// A block's lines with each one parted at white between letters on both
// sides at least `wide.inside` columns wide, or `wide.atEdge` where the
// piece beyond lies past the median of the block's lines' ends (a number or
// a note level with a line, a column of a form), the white being the
// band's across it (at most WideGapInk of its cells inked) and wider than
// WideGapFactor times the line's median space and WideGapRatio times its
// widest one under the threshold; the pieces left to right in the line's place:
// each with its part of the line's ink (the white at the cut left out),
// the line's band and its box or rotated rectangle cut to the piece's
// columns; `row` gives each the index of the line it came from.
struct SplitLines {
    std::vector<scan::ScanLine> lines;
    std::vector<LinePath> paths;
    std::vector<LineInk> ink;
    std::vector<std::int32_t> row;
};
SplitLines SplitAtWideGaps(const scan::InkGrid& plane, std::vector<scan::ScanLine> lines, std::vector<LinePath> paths,
                           std::vector<LineInk> ink, WideWhite wide, int factor);

} // namespace page
