#pragma once

#include "analysis/scan/InkGrid.h"

#include <cstdint>
#include <vector>

namespace scan {

// A horizontal run of ink cells, x0 .. x1 inclusive, on row y, and its
// connected component (8-connected).
struct InkRun {
    std::int32_t x0, x1, y;
    std::int32_t component;
};

struct Component {
    std::int32_t left, top, right, bottom;
    std::int64_t area;

    std::int32_t Width() const { return right - left + 1; }
    std::int32_t Height() const { return bottom - top + 1; }
};

struct Components {
    std::vector<InkRun> runs;       // row by row, left to right
    std::vector<Component> list;    // indexed by InkRun::component
};

// The 8-connected components of the plane's ink, found from its runs with a
// union-find in one pass.
Components FindComponents(const InkGrid& plane);

// The components of `found`'s plane once those marked in `drop` (indexed as
// found.list) are cleared from it, exactly as FindComponents would find
// them then (whole components gone leave the others as they were, in the
// same order), without a pass over the plane.
Components WithoutComponents(const Components& found, const std::vector<bool>& drop);

} // namespace scan
