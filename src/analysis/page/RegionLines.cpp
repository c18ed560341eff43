#include "analysis/page/RegionLines.h"

#include "analysis/page/Baselines.h"
#include "analysis/page/BentLines.h"
#include "analysis/page/LineGaps.h"
#include "analysis/page/LineInk.h"
#include "analysis/page/LineOutlines.h"
#include "analysis/page/PageTuning.h"
#include "analysis/scan/LineGeometry.h"
#include "analysis/scan/Skew.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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
    for (scan::Point& p : line.outline) {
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

// The block each speck goes with: the one holding its centre, else the
// first within JoinReach of it (a full stop past the block's last letter).
std::vector<std::int32_t> SpeckBlocks(const std::vector<scan::Component>& specks, const std::vector<Block>& blocks,
                                      double textHeight)
{
    const auto reach = static_cast<std::int32_t>(std::lround(JoinReach * textHeight));
    std::vector<std::int32_t> blockOf(specks.size(), -1);
    for (std::size_t i = 0; i < specks.size(); ++i) {
        const scan::Component& s = specks[i];
        const std::int32_t x = (s.left + s.right) / 2, y = (s.top + s.bottom) / 2;
        for (std::int32_t pad : {0, reach}) {
            for (std::size_t b = 0; b < blocks.size() && blockOf[i] < 0; ++b) {
                const CellBox& box = blocks[b].box;
                if (x >= box.left - pad && x <= box.right + pad && y >= box.top - pad && y <= box.bottom + pad)
                    blockOf[i] = static_cast<std::int32_t>(b);
            }
        }
    }
    return blockOf;
}

} // namespace

std::vector<BlockLines> FindBlockLines(const BlockInk& ink, const std::vector<Block>& blocks,
                                       const scan::TextSize& text, double pageSkew, std::int32_t threshold,
                                       int pageWidth, int pageHeight)
{
    // Each block's ink on a plane of its box.
    std::vector<scan::InkGrid> planes(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        scan::InkGrid& plane = planes[b];
        plane.width = blocks[b].box.Width();
        plane.height = blocks[b].box.Height();
        plane.factor = ink.factor;
        plane.ink.assign(static_cast<std::size_t>(plane.width) * static_cast<std::size_t>(plane.height), 0);
    }
    std::vector<scan::TextSize> sizes(blocks.size(), scan::TextSize{text.height, text.area, {}});
    std::vector<BlockPlaneInk> blockInk(blocks.size());
    std::vector<std::int32_t> local(ink.text->list.size(), -1);
    for (std::size_t i = 0; i < ink.text->list.size(); ++i) {
        const std::int32_t b = ink.blockOf[i];
        if (b < 0)
            continue;
        const scan::Component& c = ink.text->list[i];
        const CellBox& box = blocks[static_cast<std::size_t>(b)].box;
        const scan::Component moved{c.left - box.left, c.top - box.top, c.right - box.left, c.bottom - box.top, c.area};
        std::vector<scan::Component>& own = blockInk[static_cast<std::size_t>(b)].components;
        local[i] = static_cast<std::int32_t>(own.size());
        own.push_back(moved);
        if (c.Height() >= scan::LetterFraction * text.height && !(ink.underlines && (*ink.underlines)[i]))
            sizes[static_cast<std::size_t>(b)].letters.push_back(moved);
    }
    for (const scan::InkRun& run : ink.text->runs) {
        const std::int32_t b = ink.blockOf[static_cast<std::size_t>(run.component)];
        if (b < 0)
            continue;
        const CellBox& box = blocks[static_cast<std::size_t>(b)].box;
        std::uint8_t* row = planes[static_cast<std::size_t>(b)].Row(run.y - box.top);
        std::fill(row + run.x0 - box.left, row + run.x1 - box.left + 1, std::uint8_t{1});
        blockInk[static_cast<std::size_t>(b)].runs.push_back(
            {run.x0 - box.left, run.x1 - box.left, run.y - box.top, local[static_cast<std::size_t>(run.component)]});
    }
    const std::vector<std::int32_t> speckBlock = SpeckBlocks(*ink.specks, blocks, text.height);
    for (std::size_t i = 0; i < speckBlock.size(); ++i) {
        if (speckBlock[i] < 0)
            continue;
        const scan::Component& c = (*ink.specks)[i];
        const CellBox& box = blocks[static_cast<std::size_t>(speckBlock[i])].box;
        blockInk[static_cast<std::size_t>(speckBlock[i])].specks.push_back(
            {c.left - box.left, c.top - box.top, c.right - box.left, c.bottom - box.top, c.area});
    }

    // Each block's lines and their ink.
    struct Found {
        std::vector<scan::ScanLine> lines;
        std::vector<LinePath> paths;
        std::vector<LineInk> ink;
    };
    std::vector<Found> inked(blocks.size());
    std::vector<BlockLines> found(blocks.size());
    const int f = ink.factor;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const scan::InkGrid& plane = planes[b];
        const auto linesAlong = [&](double skew) {
            return scan::FindLines(plane, sizes[b], skew, threshold, plane.width * f, plane.height * f);
        };
        // A block's own skew is read from a profile of several lines (that
        // of a row or two, a handwritten register's, peaks where its leaders
        // and flourishes line up), and is not the block's where it breaks
        // the lines found along the page's skew into more pieces. A skew
        // parting from the page's by under a cell across the block finds
        // the lines the page's does, and is taken as it is.
        double skew = pageSkew;
        std::vector<scan::ScanLine> lines;
        bool read = false;
        if (plane.height >= OwnSkewHeight * text.height && plane.width >= OwnSkewWidth) {
            const double measured = scan::EstimateSkew(plane);
            const double own = std::abs(measured) >= scan::StraightenFrom ? measured : 0.0;
            const double parting = std::abs(std::tan(own * std::numbers::pi / 180.0) -
                                            std::tan(pageSkew * std::numbers::pi / 180.0)) *
                                   plane.width;
            if (parting < 1.0) {
                skew = own;
            } else {
                lines = linesAlong(pageSkew);
                read = true;
                if (static_cast<std::int32_t>(lines.size()) >= OwnSkewLines) {
                    std::vector<scan::ScanLine> along = linesAlong(own);
                    if (along.size() <= lines.size()) {
                        skew = own;
                        lines = std::move(along);
                    }
                }
            }
        }
        if (!read)
            lines = linesAlong(skew);
        found[b].skew = skew;
        found[b].straightened = skew != 0.0;
        std::vector<LinePath> paths;
        if (std::optional<BentLines> bent = FindBentLines(plane, sizes[b], lines, threshold)) {
            lines = std::move(bent->lines);
            paths = std::move(bent->paths);
        }
        // Each line's path as the profile found it (its baseline is read
        // along it), without the slivers.
        Found& kept = inked[b];
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (IsSliver(lines[l], text.height * f))
                continue;
            kept.paths.push_back(paths.empty() ? StraightPath(lines[l]) : std::move(paths[l]));
            kept.lines.push_back(std::move(lines[l]));
        }
        blockInk[b].plane = &plane;
        kept.ink = AssignLineInk(blockInk[b], kept.lines, kept.paths, f, text.height);
    }

    // The page's white between the ink of its lines tells its word spaces
    // from the white that parts two lines on one row.
    std::vector<std::int32_t> gaps;
    for (const Found& block : inked)
        for (const LineInk& line : block.ink) {
            const std::vector<std::int32_t> own = InkGaps(line);
            gaps.insert(gaps.end(), own.begin(), own.end());
        }
    const WideWhite wide = WideGap(std::move(gaps), text.height);

    // A block of a row or two was cut at its gaps against its own height
    // (RowGap): its lines stay whole.
    constexpr double Never = std::numeric_limits<double>::infinity();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const bool rows = blocks[b].box.Height() < ColumnHeight * text.height;
        SplitLines split = SplitAtWideGaps(planes[b], std::move(inked[b].lines), std::move(inked[b].paths),
                                           std::move(inked[b].ink), rows ? WideWhite{Never, Never} : wide, f);
        SetOutlines(split.lines, split.ink, split.row, f, static_cast<int>(std::lround(OutlineStep * text.height)),
                    OutlineTolerance * text.height * f);
        BlockLines& out = found[b];
        const double dx = blocks[b].box.left * f, dy = blocks[b].box.top * f;
        for (std::size_t l = 0; l < split.lines.size(); ++l) {
            for (PathKnot& k : split.paths[l]) {
                k.x += dx;
                k.top += dy;
                k.bottom += dy;
            }
            out.lines.push_back(
                Placed(split.lines[l], blocks[b].box.left * f, blocks[b].box.top * f, pageWidth, pageHeight));
            out.paths.push_back(std::move(split.paths[l]));
        }
        out.baselines = FindBaselines(split.ink, {blocks[b].box.left, blocks[b].box.top}, out.paths, f, text.height,
                                      pageWidth, pageHeight);
    }
    return found;
}

} // namespace page
