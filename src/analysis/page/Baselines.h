#pragma once

#include "analysis/page/LineInk.h"
#include "analysis/page/LinePath.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// The baseline of each of a block's lines, left to right in the page's
// pixels: the bottom of its letters without descenders. `ink` is each
// line's ink as AssignLineInk gave it (in the block's plane, whose cell
// (0, 0) is the page's cell `origin`, `factor` pixels a cell), `paths` the
// lines' bands in the page's pixels. Each column's lowest letter cell within
// the band (ColumnInk::letterBottom) is a bottom; along the line, in pieces
// of BaselinePiece text heights, the most frequent of those bottoms (read
// from the band's bottom edge moved as the ink leans off it, ColumnInk::
// lean, so along the line's slope or bend) is the baseline
// there, where most columns end, while descenders reach lower in few; a
// piece far off its neighbours (BaselineStray) takes theirs. The points are
// the pieces' centres and the line's ends, with the points that lie on a
// straight run left out. A line without letters gets the bottom edge of its
// band.
struct CellOrigin {
    std::int32_t x, y;
};
std::vector<std::vector<scan::Point>> FindBaselines(std::span<const LineInk> ink, CellOrigin origin,
                                                    std::span<const LinePath> paths, int factor,
                                                    std::int32_t textHeight, int pageWidth, int pageHeight);

} // namespace page
