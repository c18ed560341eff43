#include "analysis/page/LineOutlines.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>
#include <limits>

namespace page {

namespace {

// A line over one step: the highest and lowest row of its ink (top >
// bottom: none) and of its band.
struct StepInk {
    std::int32_t x0, x1; // columns
    ColumnInk rows;
};

std::vector<StepInk> Steps(const LineInk& ink, int step)
{
    std::vector<StepInk> steps;
    for (std::int32_t x = ink.first; x <= ink.last; ++x) {
        const ColumnInk& c = ink.columns[static_cast<std::size_t>(x - ink.first)];
        if (steps.empty() || x / step != steps.back().x0 / step)
            steps.push_back({x, x, c});
        StepInk& s = steps.back();
        s.x1 = x;
        s.rows.top = std::min(s.rows.top, c.top);
        s.rows.bottom = std::max(s.rows.bottom, c.bottom);
        s.rows.bandTop = std::min(s.rows.bandTop, c.bandTop);
        s.rows.bandBottom = std::max(s.rows.bandBottom, c.bandBottom);
    }
    return steps;
}

// The lowest (`lowest`) or highest ink row of `ink` over columns x0 .. x1,
// if it has ink there.
bool Reaches(const LineInk& ink, std::int32_t x0, std::int32_t x1, bool lowest, std::int32_t& row)
{
    bool found = false;
    for (std::int32_t x = std::max(x0, ink.first); x <= std::min(x1, ink.last); ++x) {
        const ColumnInk& c = ink.columns[static_cast<std::size_t>(x - ink.first)];
        if (!HasInk(c))
            continue;
        row = !found ? (lowest ? c.bottom : c.top) : lowest ? std::max(row, c.bottom) : std::min(row, c.top);
        found = true;
    }
    return found;
}

// Appends a corner, merging it into the last one when both lie on one
// horizontal edge.
void Corner(std::vector<scan::Point>& chain, scan::Point p)
{
    if (chain.size() >= 2 && chain.back().y == p.y && chain[chain.size() - 2].y == p.y)
        chain.back() = p;
    else
        chain.push_back(p);
}

} // namespace

void SetOutlines(std::vector<scan::ScanLine>& lines, const std::vector<LineInk>& ink, int factor, int step)
{
    const std::int32_t f = factor, m = OutlineMargin;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (ink[k].first > ink[k].last)
            continue;
        const std::vector<StepInk> steps = Steps(ink[k], std::max(1, step));
        std::vector<scan::Point> upper, lower;
        std::int32_t top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const StepInk& st = steps[s];
            const ColumnInk& r = st.rows;
            const bool inked = HasInk(r);
            // The band, widened to hold the line's ink and a margin round
            // it, but stopping at the neighbours' ink in the same columns.
            std::int32_t y0 = r.bandTop * f, y1 = (r.bandBottom + 1) * f, row = 0;
            if (inked) {
                y0 = std::min(y0, r.top * f - m);
                y1 = std::max(y1, (r.bottom + 1) * f + m);
            }
            if (k > 0 && Reaches(ink[k - 1], st.x0, st.x1, true, row))
                y0 = std::max(y0, (row + 1) * f);
            if (k + 1 < lines.size() && Reaches(ink[k + 1], st.x0, st.x1, false, row))
                y1 = std::min(y1, row * f);
            if (inked) {
                y0 = std::min(y0, r.top * f);
                y1 = std::max(y1, (r.bottom + 1) * f);
            }
            y1 = std::max(y1, y0 + 1);
            const std::int32_t x0 = st.x0 * f - (s == 0 ? m : 0);
            const std::int32_t x1 = (st.x1 + 1) * f + (s + 1 == steps.size() ? m : 0);
            Corner(upper, {x0, y0});
            Corner(upper, {x1, y0});
            Corner(lower, {x0, y1});
            Corner(lower, {x1, y1});
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
        }
        scan::ScanLine& line = lines[k];
        line.outline = std::move(upper);
        line.outline.insert(line.outline.end(), lower.rbegin(), lower.rend());
        line.left = steps.front().x0 * f - m;
        line.right = (steps.back().x1 + 1) * f + m - 1;
        line.top = top;
        line.bottom = bottom - 1;
    }
}

} // namespace page
