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

// Where an outline's edge may run over one pixel column (pixel edges,
// lo <= hi): between the neighbours' ink and the line's own, and within
// the tolerance of the traced edge.
struct Corridor {
    double lo, hi;
};

// The fewest vertices of `chain` (a traced edge, left to right, whose
// vertices lie in the corridor of pixel columns from `left`) that keep the
// edge in the corridor: from each kept vertex, the farthest vertex that a
// straight edge reaches without leaving the corridor at any column's centre
// on the way (the slopes that stay in it narrow column by column).
std::vector<scan::Point> Straightened(const std::vector<scan::Point>& chain, const std::vector<Corridor>& corridor,
                                      std::int32_t left)
{
    std::vector<scan::Point> kept{chain.front()};
    const auto columns = static_cast<std::int32_t>(corridor.size());
    std::size_t at = 0;
    while (at + 1 < chain.size()) {
        const scan::Point a = chain[at];
        double low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
        std::size_t next = at + 1, reach = at + 1;
        for (std::int32_t x = a.x; x - left < columns && low <= high; ++x) {
            // Vertices on this column's left edge are reached when their
            // slope lies in the cone of the columns before.
            while (next < chain.size() && chain[next].x <= x) {
                if (chain[next].x > a.x) {
                    const double slope = static_cast<double>(chain[next].y - a.y) / (chain[next].x - a.x);
                    if (slope >= low && slope <= high)
                        reach = next;
                }
                ++next;
            }
            if (x - left < 0)
                continue;
            const Corridor c = corridor[static_cast<std::size_t>(x - left)];
            const double dx = x + 0.5 - a.x;
            low = std::max(low, (c.lo - a.y) / dx);
            high = std::min(high, (c.hi - a.y) / dx);
        }
        // Past the last column: the vertices on the chain's right end.
        while (low <= high && next < chain.size()) {
            if (chain[next].x > a.x) {
                const double slope = static_cast<double>(chain[next].y - a.y) / (chain[next].x - a.x);
                if (slope >= low && slope <= high)
                    reach = next;
            }
            ++next;
        }
        kept.push_back(chain[reach]);
        at = reach;
    }
    return kept;
}

} // namespace

void SetOutlines(std::vector<scan::ScanLine>& lines, const std::vector<LineInk>& ink, std::span<const std::int32_t> row,
                 int factor, int step, double tolerance)
{
    const std::int32_t f = factor, m = OutlineMargin;
    constexpr double Open = std::numeric_limits<double>::infinity();
    // The lines of each row: begin[r] .. begin[r + 1] - 1, rows numbered
    // from 0 in order.
    std::vector<std::size_t> begin, rowIndex(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k == 0 || row[k] != row[k - 1])
            begin.push_back(k);
        rowIndex[k] = begin.size() - 1;
    }
    begin.push_back(lines.size());
    // The lowest (`lowest`) or highest ink of row r's lines over columns
    // x0 .. x1, if they have ink there.
    const auto rowReaches = [&](std::size_t r, std::int32_t x0, std::int32_t x1, bool lowest, std::int32_t& at) {
        bool found = false;
        for (std::size_t j = begin[r]; j < begin[r + 1]; ++j) {
            std::int32_t v = 0;
            if (!Reaches(ink[j], x0, x1, lowest, v))
                continue;
            at = !found ? v : lowest ? std::max(at, v) : std::min(at, v);
            found = true;
        }
        return found;
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (ink[k].first > ink[k].last)
            continue;
        const std::size_t own = rowIndex[k];
        const std::vector<StepInk> steps = Steps(ink[k], std::max(1, step));
        std::vector<scan::Point> upper, lower;
        std::vector<Corridor> above, below;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const StepInk& st = steps[s];
            const ColumnInk& r = st.rows;
            const bool inked = HasInk(r);
            // The band, widened to hold the line's ink and a margin round
            // it, but stopping at the neighbours' ink in the same columns.
            std::int32_t y0 = r.bandTop * f, y1 = (r.bandBottom + 1) * f, at = 0;
            double over = -Open, under = Open; // the neighbours' ink
            if (inked) {
                y0 = std::min(y0, r.top * f - m);
                y1 = std::max(y1, (r.bottom + 1) * f + m);
            }
            if (own > 0 && rowReaches(own - 1, st.x0, st.x1, true, at)) {
                y0 = std::max(y0, (at + 1) * f);
                over = (at + 1) * f;
            }
            if (own + 2 < begin.size() && rowReaches(own + 1, st.x0, st.x1, false, at)) {
                y1 = std::min(y1, at * f);
                under = at * f;
            }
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
            // Each edge keeps to its side of the middle, the line's ink
            // and the neighbours' ink on the right sides of it.
            const double middle = (y0 + y1) * 0.5;
            const double inkTop = inked ? r.top * f : Open, inkBottom = inked ? (r.bottom + 1) * f : -Open;
            const Corridor up{std::min<double>(y0, std::max(y0 - tolerance, over)),
                              std::max<double>(y0, std::min({y0 + tolerance, inkTop, middle}))};
            const Corridor down{std::min<double>(y1, std::max({y1 - tolerance, inkBottom, middle})),
                                std::max<double>(y1, std::min(y1 + tolerance, under))};
            above.insert(above.end(), static_cast<std::size_t>(x1 - x0), up);
            below.insert(below.end(), static_cast<std::size_t>(x1 - x0), down);
        }
        upper = Straightened(upper, above, upper.front().x);
        lower = Straightened(lower, below, lower.front().x);
        scan::ScanLine& line = lines[k];
        line.outline = std::move(upper);
        line.outline.insert(line.outline.end(), lower.rbegin(), lower.rend());
        line.left = steps.front().x0 * f - m;
        line.right = (steps.back().x1 + 1) * f + m - 1;
        line.top = std::numeric_limits<std::int32_t>::max();
        line.bottom = std::numeric_limits<std::int32_t>::min();
        for (const scan::Point& p : line.outline) {
            line.top = std::min(line.top, p.y);
            line.bottom = std::max(line.bottom, p.y - 1);
        }
    }
}

} // namespace page
