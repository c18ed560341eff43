#pragma once

#include "analysis/page/Blocks.h"
#include "analysis/scan/Components.h"
#include "analysis/scan/InkGrid.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// The page's light area on a grid of GroundBlock x GroundBlock cells: 1
// where a block belongs to the page, 0 where it is dark ground (a dark
// surround, scanner bed, book edge or gutter shadow reaching the plane's
// edge) or a light area the ground cuts off from the page (the edge of the
// facing page). Empty: no ground was looked for (every block is page).
struct PageArea {
    int blocksWide = 0, blocksHigh = 0;
    std::vector<std::uint8_t> page;

    bool OnPage(std::int32_t x, std::int32_t y) const;
    // OnPage for every cell of the width x height plane, one byte a cell
    // (empty when no ground was looked for).
    std::vector<std::uint8_t> Cells(int width, int height) const;
};

// The page's light area from its cell means (width x height, as MeanReduce
// gives them): blocks darker than GroundDarkness of the paper's grey,
// reached from the plane's edge, are ground, and of the light areas left
// the largest is the page, with any at least FacingPage of its size.
PageArea FindPageArea(std::span<const std::uint8_t> means, int width, int height);

// Whether each component is part of the frame rather than the page's
// content: most of its ink off the page's light area, or within FrameReach
// of the plane's edge and reaching along it FrameSpanOfSide of that side
// (the border of a scan, a page stack, a book's edge) or FrameSliver times
// its thickness (a piece of such an edge).
std::vector<bool> FrameComponents(const scan::Components& found, const PageArea& area, int width, int height);

// Clears from the plane the ink of the components marked.
void ClearComponents(scan::InkGrid& plane, const scan::Components& found, const std::vector<bool>& marked);

} // namespace page
