/*
 * Labels the 8-connected components of an ink grid. Each row's runs are collected and joined by
 * union-find to the touching runs of the row above, then every root gets a dense number with a box
 * and a cell count. WithoutComponents drops chosen components from that labelling without
 * rescanning.
 */
#include "analysis/scan/Components.h"
#include "analysis/scan/SkipPaper.h"

#include <algorithm>

namespace scan {

namespace {

// Path halving: each visited entry is pointed at its grandparent, so later lookups are shorter.
// Join always links toward the smaller index, so a root is the earliest run of its set in row
// order.
std::int32_t Root(std::vector<std::int32_t>& parent, std::int32_t i)
{
    while (parent[static_cast<std::size_t>(i)] != i) {
        const std::int32_t up = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        parent[static_cast<std::size_t>(i)] = up;
        i = up;
    }
    return i;
}

void Join(std::vector<std::int32_t>& parent, std::int32_t a, std::int32_t b)
{
    a = Root(parent, a);
    b = Root(parent, b);
    if (a != b)
        parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
}

} // namespace

Components FindComponents(const InkGrid& plane)
{
    Components found;
    std::vector<std::int32_t> parent;
    std::size_t previousStart = 0, previousEnd = 0;
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.Row(y);
        const std::size_t rowStart = found.runs.size();
        int x = 0;
        while (x < plane.width) {
            x = SkipPaper(row, x, plane.width);
            if (x == plane.width)
                break;
            const int x0 = x;
            while (x < plane.width && row[x])
                ++x;
            const auto id = static_cast<std::int32_t>(found.runs.size());
            found.runs.push_back({x0, x - 1, y, id});
            parent.push_back(id);
        }
        // Join with the runs of the row above that touch, diagonals included.
        std::size_t above = previousStart;
        for (std::size_t i = rowStart; i < found.runs.size(); ++i) {
            const InkRun& run = found.runs[i];
            // Runs on both rows are sorted by x, so this pointer only moves forward; a run above
            // that ends before x0 - 1 cannot touch this run or any later one.
            while (above < previousEnd && found.runs[above].x1 < run.x0 - 1)
                ++above;
            // One cell of slack on each side admits diagonals: a run over 5 .. 8 joins one above
            // over 9 .. 12, since 9 <= 8 + 1.
            for (std::size_t k = above; k < previousEnd && found.runs[k].x0 <= run.x1 + 1; ++k)
                Join(parent, static_cast<std::int32_t>(i), static_cast<std::int32_t>(k));
        }
        previousStart = rowStart;
        previousEnd = found.runs.size();
    }

    // Number the roots densely and gather each component's box and area.
    std::vector<std::int32_t> number(parent.size(), -1);
    for (std::size_t i = 0; i < found.runs.size(); ++i) {
        InkRun& run = found.runs[i];
        const auto root = static_cast<std::size_t>(Root(parent, static_cast<std::int32_t>(i)));
        // The first run met for a root lies on the component's top row, so its y fixes top; after
        // that only left, right and bottom widen.
        if (number[root] < 0) {
            number[root] = static_cast<std::int32_t>(found.list.size());
            found.list.push_back({run.x0, run.y, run.x1, run.y, 0});
        }
        run.component = number[root];
        Component& c = found.list[static_cast<std::size_t>(run.component)];
        c.left = std::min(c.left, run.x0);
        c.right = std::max(c.right, run.x1);
        c.bottom = std::max(c.bottom, run.y);
        c.area += run.x1 - run.x0 + 1;
    }
    return found;
}

Components WithoutComponents(const Components& found, const std::vector<bool>& drop)
{
    Components kept;
    std::vector<std::int32_t> number(found.list.size(), -1);
    for (std::size_t c = 0; c < found.list.size(); ++c)
        if (!drop[c]) {
            number[c] = static_cast<std::int32_t>(kept.list.size());
            kept.list.push_back(found.list[c]);
        }
    kept.runs.reserve(found.runs.size());
    for (const InkRun& run : found.runs)
        if (const std::int32_t n = number[static_cast<std::size_t>(run.component)]; n >= 0)
            kept.runs.push_back({run.x0, run.x1, run.y, n});
    return kept;
}

} // namespace scan
