#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// An inclusive box in plane cells.
struct CellBox {
    std::int32_t left = 0, top = 0, right = -1, bottom = -1;

    std::int32_t Width() const { return right - left + 1; }
    std::int32_t Height() const { return bottom - top + 1; }
    bool Empty() const { return right < left || bottom < top; }
    void Add(const CellBox& other);
};

// A block of text: the indices of its items (in the list given to
// CutBlocks) and their box.
struct Block {
    std::vector<std::int32_t> items;
    CellBox box;
    bool marginalia = false; // a narrow block beside the text block
};

// The page's text blocks in reading order, by a recursive cut along white
// gaps of the items' boxes (the components of the text, in plane cells read
// along the lines). A block splits into columns at every gutter (a white gap
// its whole height, at least GutterWidth text heights wide on a block at
// least ColumnHeight tall, else RowGap times the block's height; one under
// FewRowsGutter wide needs text within FlankReach on both sides of it in
// FlankRows rows; on a block at least MarginTall high, also a gap of at
// least MarginGap beside a narrow column of notes, see MarginBody, one that
// the body's line ends cross at its flush edge beside notes that are not
// those line ends run on, see MarginCrossed, or else
// at a column's left edge that initials, notes and marks cross, see
// TabRows), read left
// to right, each marginal column (MarginaliaWidth) after the column it
// stands beside; or into the blocks above and below its widest white gap
// across its whole width, when that is at least BlockGap high; whichever
// gap is wider (columns on a tie); else it is a block. Small marks (GapMark) never close a gap.
// A column rule (a box in the items' frame, taller than wide) standing over
// at least RuleSplit of a block's height splits it there first, even where
// the text comes too close to it for a gutter (after any gutter at least
// SpreadGutter wide, the fold of a spread); a block so split whose rows are
// a table's (at least TableRows gaps across it, TableRowInk, its rows at
// most TableRowHeight) is cut into its rows instead, each read across the
// rules. The pieces of a broken rule
// (within a text height across) stand over the rows from the first to the
// last. A rule divides only the rows it stands beside, and a crossed
// column edge (TabRows) only the rows its lines start in: the text above
// and below them is cut off first, read before and after.
std::vector<Block> CutBlocks(std::span<const CellBox> items, std::int32_t textHeight,
                             std::span<const CellBox> columnRules = {});

} // namespace page
