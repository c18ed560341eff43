#include "analysis/page/RegionOutline.h"

#include <algorithm>
#include <cstdlib>

namespace page {

namespace {

// Rows first .. last (pixel edges, last excluded) whose span is columns
// left .. right (pixel edges, right excluded).
struct Band {
    std::int32_t first, last, left, right;
};

bool Overlap(const Band& a, const Band& b) { return a.left < b.right && b.left < a.right; }

} // namespace

std::vector<scan::Point> LinesOutline(std::span<const PixelBox> lines, std::int32_t step)
{
    std::vector<std::int32_t> edges;
    for (const PixelBox& b : lines) {
        edges.push_back(b.top);
        edges.push_back(b.bottom + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    if (edges.size() < 2)
        return {};

    // Each band's span; a band no line covers is filled in below.
    std::vector<Band> bands;
    std::vector<bool> covered;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        Band band{edges[e], edges[e + 1], 0, 0};
        bool any = false;
        for (const PixelBox& b : lines)
            if (b.top < band.last && b.bottom + 1 > band.first) {
                band.left = any ? std::min(band.left, b.left) : b.left;
                band.right = any ? std::max(band.right, b.right + 1) : b.right + 1;
                any = true;
            }
        bands.push_back(band);
        covered.push_back(any);
    }
    for (std::size_t k = 0; k < bands.size(); ++k) {
        if (covered[k])
            continue;
        // Uncovered bands lie between covered ones (the first and last are
        // covered), so both neighbours exist.
        std::size_t below = k + 1;
        while (!covered[below])
            ++below;
        const Band& a = bands[k - 1];
        const Band& b = bands[below];
        if (Overlap(a, b)) {
            bands[k].left = std::max(a.left, b.left);
            bands[k].right = std::min(a.right, b.right);
        } else {
            bands[k].left = std::min(a.left, b.left);
            bands[k].right = std::max(a.right, b.right);
        }
    }

    // Small steps are taken up, on each side apart: a run of bands whose
    // edge stays within `step` of the run's takes the run's outermost edge.
    const auto smooth = [&](std::int32_t Band::*side, bool leftSide) {
        std::size_t start = 0;
        std::int32_t outer = bands.front().*side;
        const auto close = [&](std::size_t end) {
            for (std::size_t k = start; k < end; ++k)
                bands[k].*side = outer;
        };
        for (std::size_t k = 1; k < bands.size(); ++k) {
            const std::int32_t edge = bands[k].*side;
            if (std::abs(edge - outer) < step) {
                outer = leftSide ? std::min(outer, edge) : std::max(outer, edge);
                continue;
            }
            close(k);
            start = k;
            outer = edge;
        }
        close(bands.size());
    };
    smooth(&Band::left, true);
    smooth(&Band::right, false);
    std::vector<Band> joined;
    for (const Band& band : bands) {
        if (!joined.empty() && joined.back().left == band.left && joined.back().right == band.right) {
            joined.back().last = band.last;
            continue;
        }
        joined.push_back(band);
    }
    if (joined.size() < 2)
        return {};
    for (std::size_t k = 0; k + 1 < joined.size(); ++k)
        if (!Overlap(joined[k], joined[k + 1]))
            return {};

    // Down the right side, then up the left.
    std::vector<scan::Point> corners;
    const auto add = [&](std::int32_t x, std::int32_t y) {
        const scan::Point p{x, y};
        if (!corners.empty() && corners.back().x == p.x && corners.back().y == p.y)
            return;
        // Three corners on one straight edge: the middle one goes.
        if (corners.size() >= 2) {
            const scan::Point& a = corners[corners.size() - 2];
            const scan::Point& b = corners.back();
            if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y))
                corners.pop_back();
        }
        corners.push_back(p);
    };
    for (const Band& band : joined) {
        add(band.right, band.first);
        add(band.right, band.last);
    }
    for (auto band = joined.rbegin(); band != joined.rend(); ++band) {
        add(band->left, band->last);
        add(band->left, band->first);
    }
    // The corner where the outline closes may lie on a straight edge.
    while (corners.size() >= 3) {
        const scan::Point& a = corners[corners.size() - 2];
        const scan::Point& b = corners.back();
        const scan::Point& c = corners.front();
        if ((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y))
            corners.pop_back();
        else
            break;
    }
    if (corners.size() <= 4)
        return {};
    return corners;
}

} // namespace page
