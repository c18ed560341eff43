/*
 * Separates the page from its dark surround and marks the ink that belongs to that surround.
 * FindPageArea averages cell means over GroundBlock-sized blocks, takes the paper's grey from the
 * lighter blocks, floods the dark blocks reached from the plane's edge as ground, and keeps the
 * largest remaining light area and any near its size. FrameComponents then flags each component
 * that is mostly off that area or lies long along an edge. ClearComponents uses those flags to
 * erase the components' runs from the plane.
 */
#include "analysis/page/PageFrame.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>
#include <array>

namespace page {

bool PageArea::OnPage(std::int32_t x, std::int32_t y) const
{
    // With no ground found, every cell counts as page.
    if (page.empty())
        return true;
    // The x and y are plane cells, mapped to their block row-major; they must lie within the plane
    // the area was found for.
    return page[static_cast<std::size_t>(y / GroundBlock) * static_cast<std::size_t>(blocksWide) +
                static_cast<std::size_t>(x / GroundBlock)] != 0;
}

std::vector<std::uint8_t> PageArea::Cells(int width, int height) const
{
    std::vector<std::uint8_t> cells;
    if (page.empty())
        return cells;
    cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                OnPage(x, y) ? 1 : 0;
    return cells;
}

namespace {

// Labels the 4-connected blocks for which `inside` holds, from the seeds on
// the stack, with `label`, in `labels` (0: not yet labelled); the stack is
// left empty.
template <typename Inside>
std::size_t Flood(std::vector<std::int32_t>& labels, int w, int h, std::vector<std::size_t>& stack, std::int32_t label,
                  Inside inside)
{
    std::size_t count = 0;
    while (!stack.empty()) {
        const std::size_t i = stack.back();
        stack.pop_back();
        // A block can be pushed by several neighbours, so this check keeps it from being labelled
        // or counted twice.
        if (labels[i] != 0 || !inside(i))
            continue;
        labels[i] = label;
        ++count;
        const int x = static_cast<int>(i % static_cast<std::size_t>(w)), y = static_cast<int>(i / static_cast<std::size_t>(w));
        if (x > 0)
            stack.push_back(i - 1);
        if (x + 1 < w)
            stack.push_back(i + 1);
        if (y > 0)
            stack.push_back(i - static_cast<std::size_t>(w));
        if (y + 1 < h)
            stack.push_back(i + static_cast<std::size_t>(w));
    }
    return count;
}

} // namespace

PageArea FindPageArea(std::span<const std::uint8_t> means, int width, int height)
{
    PageArea area;
    // Rounds up so a partial block covers the plane's last cells: a width of 100 gives 13 blocks,
    // the last holding 4 columns.
    const int w = (width + GroundBlock - 1) / GroundBlock, h = (height + GroundBlock - 1) / GroundBlock;
    // Under three blocks a side leaves no room for ground around a page, so the area stays empty.
    if (w < 3 || h < 3)
        return area;
    std::vector<std::int32_t> sums(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = means.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::int32_t* out = sums.data() + static_cast<std::size_t>(y / GroundBlock) * static_cast<std::size_t>(w);
        // Block by block, each block's cells summed in a loop of its own.
        for (int bx = 0; bx < w; ++bx) {
            std::int32_t sum = 0;
            for (int x = bx * GroundBlock; x < std::min(width, (bx + 1) * GroundBlock); ++x)
                sum += row[x];
            out[bx] += sum;
        }
    }
    std::vector<std::uint8_t> grey(sums.size());
    std::array<std::int32_t, 256> histogram{};
    for (int by = 0; by < h; ++by)
        for (int bx = 0; bx < w; ++bx) {
            const std::size_t i = static_cast<std::size_t>(by) * static_cast<std::size_t>(w) + static_cast<std::size_t>(bx);
            // Edge blocks are averaged over only the cells they hold: at width 100 and bx 12,
            // min(8, 4) gives 4 columns.
            const int cells = std::min(GroundBlock, width - bx * GroundBlock) * std::min(GroundBlock, height - by * GroundBlock);
            grey[i] = static_cast<std::uint8_t>(sums[i] / cells);
            ++histogram[grey[i]];
        }
    // The paper's grey: the median of the lighter half of the blocks.
    const std::size_t quarter = grey.size() / 4;
    std::size_t seen = 0;
    int paper = 255;
    // Counts blocks from the lightest grey down until more than a quarter are seen: with 100
    // blocks, paper is the grey of the 26th lightest.
    for (int v = 255; v >= 0; --v) {
        seen += static_cast<std::size_t>(histogram[static_cast<std::size_t>(v)]);
        if (seen > quarter) {
            paper = v;
            break;
        }
    }
    // For example, paper 200 gives 110, and blocks greyer than 109 become ground.
    const int dark = static_cast<int>(GroundDarkness * paper);
    const auto isGround = [&](std::size_t i) { return grey[i] < dark; };

    // Ground: dark blocks reached from the edge.
    std::vector<std::int32_t> labels(grey.size(), 0);
    std::vector<std::size_t> stack;
    for (int x = 0; x < w; ++x) {
        stack.push_back(static_cast<std::size_t>(x));
        stack.push_back(static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x));
    }
    for (int y = 0; y < h; ++y) {
        stack.push_back(static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
        stack.push_back(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w - 1));
    }
    // Ground gets label -1, so later floods treat it as already labelled and stop at it.
    const std::size_t ground = Flood(labels, w, h, stack, -1, isGround);
    // No ground reached from the edge: an empty area, so every cell counts as page.
    if (ground == 0)
        return area;
    // The largest light area left is the page, and any other near its size
    // (the facing page of a double page).
    std::vector<std::size_t> sizes{0};
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == 0) {
            stack.push_back(i);
            // Every predicate returns true because the -1 ground labels already bound each flood
            // to one light region.
            sizes.push_back(Flood(labels, w, h, stack, static_cast<std::int32_t>(sizes.size()),
                                  [](std::size_t) { return true; }));
        }
    const std::size_t largest = *std::max_element(sizes.begin(), sizes.end());
    area.blocksWide = w;
    area.blocksHigh = h;
    area.page.resize(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        area.page[i] = labels[i] > 0 && sizes[static_cast<std::size_t>(labels[i])] >= FacingPage * largest;
    return area;
}

std::vector<bool> FrameComponents(const scan::Components& found, const PageArea& area, int width, int height)
{
    // Counts each component's inked cells off the page; it stays zero when no ground was found.
    std::vector<std::int64_t> off(found.list.size(), 0);
    if (!area.page.empty())
        for (const scan::InkRun& run : found.runs)
            for (std::int32_t x = run.x0; x <= run.x1; ++x)
                off[static_cast<std::size_t>(run.component)] += !area.OnPage(x, run.y);
    std::vector<bool> frame(found.list.size(), false);
    for (std::size_t i = 0; i < found.list.size(); ++i) {
        const scan::Component& c = found.list[i];
        // On a plane 2000 cells wide, a component within 20 cells of either side is near it.
        const double nearSide = FrameReach * width, nearEnd = FrameReach * height;
        const bool touchesSide = c.left <= nearSide || c.right >= width - 1 - nearSide;
        const bool touchesEnd = c.top <= nearEnd || c.bottom >= height - 1 - nearEnd;
        const bool alongSide =
            touchesSide && (c.Height() >= FrameSpanOfSide * height || c.Height() >= FrameSliver * c.Width());
        const bool alongEnd = touchesEnd && (c.Width() >= FrameSpanOfSide * width || c.Width() >= FrameSliver * c.Height());
        // More than half the ink off the page suffices: an area of 100 with 51 cells off is frame.
        frame[i] = 2 * off[i] > c.area || alongSide || alongEnd;
    }
    return frame;
}

void ClearComponents(scan::InkGrid& plane, const scan::Components& found, const std::vector<bool>& marked)
{
    // Runs are inclusive, so the fill ends one past x1.
    for (const scan::InkRun& run : found.runs)
        if (marked[static_cast<std::size_t>(run.component)])
            std::fill(plane.Row(run.y) + run.x0, plane.Row(run.y) + run.x1 + 1, std::uint8_t{0});
}

} // namespace page
