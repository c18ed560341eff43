/*
 * Builds a line's band as a path of knots from its box or rotated rectangle, and reads the band's
 * top and bottom at any column by straight interpolation between knots, held flat beyond the first
 * and last.
 */
#include "analysis/page/LinePath.h"

#include <algorithm>

namespace page {

LinePath StraightPath(const scan::ScanLine& line)
{
    // Without a polygon the box's inclusive right and bottom become pixel edges by adding one,
    // giving two flat knots.
    if (!line.hasPolygon)
        return {{static_cast<double>(line.left), static_cast<double>(line.top), line.bottom + 1.0},
                {line.right + 1.0, static_cast<double>(line.top), line.bottom + 1.0}};
    // Corners top-left, top-right, bottom-right, bottom-left: the top and
    // bottom edges carried to the rectangle's leftmost and rightmost x.
    const scan::Point tl = line.polygon[0], tr = line.polygon[1], br = line.polygon[2], bl = line.polygon[3];
    // A vertical top edge gives slope 0, which avoids dividing by zero; the bottom edge reuses
    // this slope.
    const double slope = tr.x != tl.x ? static_cast<double>(tr.y - tl.y) / (tr.x - tl.x) : 0.0;
    const double left = std::min(tl.x, bl.x), right = std::max(tr.x, br.x);
    const auto top = [&](double x) { return tl.y + (x - tl.x) * slope; };
    const auto bottom = [&](double x) { return bl.y + (x - bl.x) * slope; };
    return {{left, top(left), bottom(left)}, {right, top(right), bottom(right)}};
}

PathSpan PathAt(const LinePath& path, double x)
{
    if (x <= path.front().x)
        return {path.front().top, path.front().bottom};
    for (std::size_t i = 1; i < path.size(); ++i)
        if (x <= path[i].x) {
            const PathKnot& a = path[i - 1];
            const PathKnot& b = path[i];
            // Knots sharing an x take b's span. For example, a at x 0 with top 10 and b at x 10
            // with top 20 give top 15 at x 5.
            const double t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0;
            return {a.top + (b.top - a.top) * t, a.bottom + (b.bottom - a.bottom) * t};
        }
    return {path.back().top, path.back().bottom};
}

} // namespace page
