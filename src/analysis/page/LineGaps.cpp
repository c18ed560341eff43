#include "analysis/page/LineGaps.h"

#include "analysis/page/PageTuning.h"
#include "analysis/scan/OrderStatistics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace page {

namespace {

// The runs of inked columns of a line (first .. last, plane columns) that
// no wide white parts, each holding a letter.
struct Piece {
    std::int32_t first, last;
};

// Whether the plane is white over columns x0 .. x1 across the line's band
// there: the line's own white, not its ink given to the lines above and
// below it (a band run between two lines of handwriting).
bool White(const scan::InkGrid& plane, const LineInk& ink, std::int32_t x0, std::int32_t x1)
{
    std::int64_t cells = 0, inked = 0;
    for (std::int32_t x = std::max(x0, 0); x <= std::min(x1, plane.width - 1); ++x) {
        const ColumnInk& c = ink.columns[static_cast<std::size_t>(x - ink.first)];
        for (std::int32_t y = std::max(c.bandTop, 0); y <= std::min(c.bandBottom, plane.height - 1); ++y) {
            ++cells;
            inked += plane.Row(y)[x];
        }
    }
    return static_cast<double>(inked) <= WideGapInk * static_cast<double>(cells);
}

// The median of the block's lines' first and last inked columns: where
// its column of text starts and ends.
struct ColumnEdges {
    std::int32_t left, right;
};

ColumnEdges Edges(const std::vector<LineInk>& lines)
{
    std::vector<std::int32_t> lefts, rights;
    for (const LineInk& ink : lines)
        for (std::int32_t x = ink.first; x <= ink.last; ++x)
            if (HasInk(ink.columns[static_cast<std::size_t>(x - ink.first)])) {
                lefts.push_back(x);
                break;
            }
    for (const LineInk& ink : lines)
        for (std::int32_t x = ink.last; x >= ink.first; --x)
            if (HasInk(ink.columns[static_cast<std::size_t>(x - ink.first)])) {
                rights.push_back(x);
                break;
            }
    if (lefts.empty())
        return {0, -1};
    return {scan::Median(std::move(lefts)), scan::Median(std::move(rights))};
}

std::vector<Piece> Pieces(const scan::InkGrid& plane, const LineInk& ink, WideWhite white, ColumnEdges edges)
{
    // White as wide as the line's own spaces (a heading set letter-spaced)
    // parts nothing, nor white under WideGapRatio times the line's widest
    // space narrower than the threshold (a line whose words stand far
    // apart).
    const std::vector<std::int32_t> gaps = InkGaps(ink);
    const double letterSpaced = gaps.empty() ? 0.0 : WideGapFactor * scan::Median(gaps);
    const auto above = [&](double threshold) {
        std::int32_t spaces = 0;
        for (const std::int32_t g : gaps)
            if (g < threshold)
                spaces = std::max(spaces, g);
        return std::max({threshold, letterSpaced, WideGapRatio * spaces});
    };
    const double wide = above(white.inside), atEdge = above(white.atEdge);
    std::vector<Piece> pieces;
    bool letter = false;
    std::int32_t lastInk = ink.first - 1;
    for (std::int32_t x = ink.first; x <= ink.last; ++x) {
        const ColumnInk& c = ink.columns[static_cast<std::size_t>(x - ink.first)];
        if (!HasInk(c))
            continue;
        if (pieces.empty()) {
            pieces.push_back({x, x});
        } else if (const std::int32_t gap = x - lastInk - 1;
                   letter && (gap >= wide || (gap >= atEdge && (lastInk < edges.left || x > edges.right))) &&
                   White(plane, ink, lastInk + 1, x - 1)) {
            pieces.push_back({x, x});
            letter = false;
        }
        pieces.back().last = x;
        letter = letter || HasLetter(c);
        lastInk = x;
    }
    // A last piece without a letter (a speck, a flourish) stays with the
    // piece before it.
    if (pieces.size() > 1 && !letter) {
        pieces[pieces.size() - 2].last = pieces.back().last;
        pieces.pop_back();
    }
    return pieces;
}

// The line's ink over columns first .. last.
LineInk Part(const LineInk& ink, std::int32_t first, std::int32_t last)
{
    LineInk part;
    part.first = first;
    part.last = last;
    part.columns.assign(ink.columns.begin() + (first - ink.first), ink.columns.begin() + (last - ink.first + 1));
    return part;
}

scan::Point Between(scan::Point a, scan::Point b, double t)
{
    return {static_cast<std::int32_t>(std::lround(a.x + (b.x - a.x) * t)),
            static_cast<std::int32_t>(std::lround(a.y + (b.y - a.y) * t))};
}

// The line's box, or its rotated rectangle, over pixel columns x0 .. x1
// (edges) of its top edge.
scan::ScanLine Cut(scan::ScanLine line, double x0, double x1)
{
    line.outline.clear();
    if (!line.hasPolygon) {
        line.left = static_cast<std::int32_t>(x0);
        line.right = static_cast<std::int32_t>(x1) - 1;
        return line;
    }
    const std::array<scan::Point, 4> p = line.polygon;
    const double span = p[1].x - p[0].x;
    const double t0 = span > 0 ? std::clamp((x0 - p[0].x) / span, 0.0, 1.0) : 0.0;
    const double t1 = span > 0 ? std::clamp((x1 - p[0].x) / span, 0.0, 1.0) : 1.0;
    line.polygon = {Between(p[0], p[1], t0), Between(p[0], p[1], t1), Between(p[3], p[2], t1),
                    Between(p[3], p[2], t0)};
    const auto [minX, maxX] = std::minmax({line.polygon[0].x, line.polygon[1].x, line.polygon[2].x, line.polygon[3].x});
    line.left = std::max(line.left, minX);
    line.right = std::min(line.right, maxX - 1);
    return line;
}

} // namespace

std::vector<std::int32_t> InkGaps(const LineInk& ink)
{
    std::vector<std::int32_t> gaps;
    std::int32_t lastInk = ink.last + 1;
    for (std::int32_t x = ink.first; x <= ink.last; ++x) {
        if (!HasInk(ink.columns[static_cast<std::size_t>(x - ink.first)]))
            continue;
        if (x > lastInk + 1)
            gaps.push_back(x - lastInk - 1);
        lastInk = x;
    }
    return gaps;
}

namespace {

double Quantile(std::vector<std::int32_t>& gaps, double q)
{
    return scan::NthSmallest(gaps, static_cast<std::size_t>(q * static_cast<double>(gaps.size() - 1)));
}

} // namespace

WideWhite WideGap(std::vector<std::int32_t> gaps, double textHeight)
{
    const double floor = WideGapFloor * textHeight;
    if (gaps.empty())
        return {floor, floor};
    return {std::max(floor, WideGapFactor * Quantile(gaps, WideGapQuantile)),
            std::max(floor, EdgeGapFactor * Quantile(gaps, EdgeGapQuantile))};
}

SplitLines SplitAtWideGaps(const scan::InkGrid& plane, std::vector<scan::ScanLine> lines, std::vector<LinePath> paths,
                           std::vector<LineInk> ink, WideWhite wide, int factor)
{
    SplitLines out;
    const ColumnEdges edges = Edges(ink);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::vector<Piece> pieces =
            ink[l].first <= ink[l].last ? Pieces(plane, ink[l], wide, edges) : std::vector<Piece>{};
        if (pieces.size() < 2) {
            out.lines.push_back(std::move(lines[l]));
            out.paths.push_back(std::move(paths[l]));
            out.ink.push_back(std::move(ink[l]));
            out.row.push_back(static_cast<std::int32_t>(l));
            continue;
        }
        // The first piece keeps the line's columns before its ink, the
        // last those after.
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const std::int32_t first = p == 0 ? ink[l].first : pieces[p].first;
            const std::int32_t last = p + 1 == pieces.size() ? ink[l].last : pieces[p].last;
            const double x0 = p == 0 ? lines[l].left : static_cast<double>(first) * factor;
            const double x1 = p + 1 == pieces.size() ? lines[l].right + 1.0 : (last + 1.0) * factor;
            out.lines.push_back(Cut(lines[l], x0, x1));
            out.paths.push_back(paths[l]);
            out.ink.push_back(Part(ink[l], first, last));
            out.row.push_back(static_cast<std::int32_t>(l));
        }
    }
    return out;
}

} // namespace page
