#pragma once

#include "analysis/scan/ScanAnalysis.h"

#include <algorithm>
#include <vector>

namespace page {

// A line's band across the page: its top and bottom edges (pixel edges) at
// knots from left to right, read linearly between them and carried on
// flat past the ends. A straight line has two knots; a bent one has one at
// each end of every piece it was found in.
struct PathKnot {
    double x, top, bottom;
};
using LinePath = std::vector<PathKnot>;

// The band of a line as its box or rotated rectangle has it.
LinePath StraightPath(const scan::ScanLine& line);

// The band's top and bottom at column x (pixels).
struct PathSpan {
    double top, bottom;
    double Height() const { return bottom - top; }
};
PathSpan PathAt(const LinePath& path, double x);

// The height two spans share, below 0 where they are apart.
inline double Shared(const PathSpan& a, const PathSpan& b)
{
    return std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
}

} // namespace page
