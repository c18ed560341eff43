#include "analysis/page/RegionLines.h"

#include "analysis/page/BentLines.h"
#include "analysis/page/PageTuning.h"
#include "analysis/scan/LineGeometry.h"
#include "analysis/scan/Skew.h"

#include <algorithm>
#include <cmath>

namespace page {

namespace {

std::int32_t Clip(std::int32_t v, int size) { return std::clamp(v, 0, size - 1); }

// The line moved from its block's plane to the page.
scan::ScanLine Placed(scan::ScanLine line, std::int32_t dx, std::int32_t dy, int pageWidth, int pageHeight)
{
    line.left = Clip(line.left + dx, pageWidth);
    line.right = Clip(line.right + dx, pageWidth);
    line.top = Clip(line.top + dy, pageHeight);
    line.bottom = Clip(line.bottom + dy, pageHeight);
    for (scan::Point& p : line.polygon) {
        p.x += dx;
        p.y += dy;
    }
    return line;
}

bool IsSliver(const scan::ScanLine& line, double textHeight)
{
    const double width = line.right - line.left + 1, height = line.bottom - line.top + 1;
    return height >= SliverHeight * textHeight && height > SliverAspect * width;
}

} // namespace

std::vector<BlockLines> FindBlockLines(const BlockInk& ink, const std::vector<Block>& blocks,
                                       const scan::TextSize& text, double pageSkew, std::int32_t threshold,
                                       int pageWidth, int pageHeight)
{
    // Each block's ink on a plane of its box.
    std::vector<scan::InkPlane> planes(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        scan::InkPlane& plane = planes[b];
        plane.width = blocks[b].box.Width();
        plane.height = blocks[b].box.Height();
        plane.factor = ink.factor;
        plane.ink.assign(static_cast<std::size_t>(plane.width) * static_cast<std::size_t>(plane.height), 0);
    }
    std::vector<scan::TextSize> sizes(blocks.size(), scan::TextSize{text.height, text.area, {}});
    for (std::size_t i = 0; i < ink.text->list.size(); ++i) {
        const std::int32_t b = ink.blockOf[i];
        if (b < 0)
            continue;
        const scan::Component& c = ink.text->list[i];
        if (c.Height() < scan::LetterFraction * text.height)
            continue;
        const CellBox& box = blocks[static_cast<std::size_t>(b)].box;
        sizes[static_cast<std::size_t>(b)].letters.push_back(
            {c.left - box.left, c.top - box.top, c.right - box.left, c.bottom - box.top, c.area});
    }
    for (const scan::InkRun& run : ink.text->runs) {
        const std::int32_t b = ink.blockOf[static_cast<std::size_t>(run.component)];
        if (b < 0)
            continue;
        const CellBox& box = blocks[static_cast<std::size_t>(b)].box;
        std::uint8_t* row = planes[static_cast<std::size_t>(b)].Row(run.y - box.top);
        std::fill(row + run.x0 - box.left, row + run.x1 - box.left + 1, std::uint8_t{1});
    }

    std::vector<BlockLines> found(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const scan::InkPlane& plane = planes[b];
        const bool own = plane.height >= OwnSkewHeight * text.height && plane.width >= OwnSkewWidth;
        const double skew = own ? scan::EstimateSkew(plane) : pageSkew;
        BlockLines& out = found[b];
        out.straightened = std::abs(skew) >= scan::StraightenFrom;
        out.skew = out.straightened ? skew : 0.0;
        const int f = ink.factor;
        std::vector<scan::ScanLine> lines =
            scan::FindLines(plane, sizes[b], out.skew, threshold, plane.width * f, plane.height * f);
        std::vector<LinePath> paths;
        if (std::optional<BentLines> bent = FindBentLines(plane, sizes[b], lines, threshold)) {
            lines = std::move(bent->lines);
            paths = std::move(bent->paths);
        }
        const double dx = blocks[b].box.left * f, dy = blocks[b].box.top * f;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (IsSliver(lines[l], text.height * f))
                continue;
            LinePath path = paths.empty() ? StraightPath(lines[l]) : std::move(paths[l]);
            for (PathKnot& k : path) {
                k.x += dx;
                k.top += dy;
                k.bottom += dy;
            }
            out.lines.push_back(Placed(lines[l], blocks[b].box.left * f, blocks[b].box.top * f, pageWidth, pageHeight));
            out.paths.push_back(std::move(path));
        }
    }
    return found;
}

} // namespace page
