#pragma once

#include "analysis/page/Blocks.h"
#include "analysis/page/RegionLines.h"
#include "analysis/scan/Components.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace page {

// The lines first .. end - 1 of a block, kept as found.
struct KeptLines {
    std::size_t first, end;
};

// The blocks once the rows of pieces standing apart are cut off them, in
// reading order, and for each the block of `blocks` it comes from and the
// lines of that block it keeps (all of them where nothing was cut; none, a
// row's piece, whose lines are to be found).
struct RowCut {
    std::vector<Block> blocks;
    std::vector<std::size_t> from;
    std::vector<std::optional<KeptLines>> kept;
};

// A block's first or last line, with the lines beside it on its row (their
// bands more than half across its band), is a row of pieces standing apart (a page
// number beside the running title, a signature mark beside the
// catch-word) when the white between its items (the block's components,
// `text`, whose centres lie in the line's band, nearer its middle than the
// next line's) is at least RowApartGap text heights in places and there
// RowApartRatio times the widest of its other gaps (the line's word
// spaces): the row is cut off the block, read before it (the first line)
// or after it (the last), and into a block for each piece. Blocks in plane
// cells (`factor` pixels a cell), lines in the page's pixels, `textHeight`
// in cells; their boxes are their components' boxes.
RowCut CutRowsApart(const std::vector<Block>& blocks, const std::vector<BlockLines>& lines,
                    const scan::Components& text, int factor, double textHeight);

} // namespace page
