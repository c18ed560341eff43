#include "analysis/page/BentLines.h"

#include "analysis/page/PageTuning.h"
#include "analysis/scan/LineGeometry.h"
#include "analysis/scan/OrderStatistics.h"
#include "analysis/scan/Skew.h"

#include <algorithm>
#include <cmath>

namespace page {

namespace {

struct Piece {
    scan::ScanLine line;
    LinePath path;
};

// A band's thickness across it, at its middle.
double Thickness(const LinePath& path)
{
    const PathSpan span = PathAt(path, (path.front().x + path.back().x) * 0.5);
    return span.bottom - span.top;
}

// Columns x0 .. x1 - 1 of a block's plane, their letters and their skew.
struct Strip {
    std::int32_t x0 = 0, x1 = 0;
    scan::TextSize text;
    double skew = 0.0;
};

Strip CutStrip(const scan::InkGrid& plane, const scan::TextSize& text, std::int32_t x0, std::int32_t x1)
{
    Strip strip;
    strip.x0 = x0;
    strip.x1 = x1;
    strip.text = {text.height, text.area, {}};
    for (const scan::Component& c : text.letters) {
        const std::int32_t centre = (c.left + c.right) / 2;
        if (centre >= x0 && centre < x1)
            strip.text.letters.push_back(
                {std::max(c.left, x0) - x0, c.top, std::min(c.right, x1 - 1) - x0, c.bottom, c.area});
    }
    strip.skew = scan::EstimateSkew(plane, x0, x1);
    return strip;
}

// A strip's lines along its own skew, in the block plane's pixels.
std::vector<Piece> StripLines(const scan::InkGrid& plane, const Strip& strip, std::int32_t threshold)
{
    scan::InkGrid cut;
    cut.width = strip.x1 - strip.x0;
    cut.height = plane.height;
    cut.factor = plane.factor;
    cut.rule = plane.rule;
    cut.ink.resize(static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(plane.height));
    for (int y = 0; y < plane.height; ++y)
        std::copy(plane.Row(y) + strip.x0, plane.Row(y) + strip.x1, cut.Row(y));
    const double skew = std::abs(strip.skew) < scan::StraightenFrom ? 0.0 : strip.skew;
    const int f = plane.factor;
    std::vector<Piece> pieces;
    for (scan::ScanLine line : scan::FindLines(cut, strip.text, skew, threshold, cut.width * f, cut.height * f)) {
        const std::int32_t dx = strip.x0 * f;
        line.left += dx;
        line.right += dx;
        for (scan::Point& p : line.polygon)
            p.x += dx;
        pieces.push_back({line, StraightPath(line)});
    }
    return pieces;
}

// How far the strips' skews spread, the highest and lowest left out (a
// strip of a few words or an initial tells its angle badly).
double SkewSpread(std::vector<double> skews)
{
    std::sort(skews.begin(), skews.end());
    return skews[skews.size() - 2] - skews[1];
}

// For each piece of `left`, the piece of `right` it continues into across
// the strips' edge at pixel column `edge` (-1: none): the pair overlapping
// most there, each the other's best, by at least BentOverlap of the
// thinner, both reaching within `reach` pixels of the edge.
std::vector<std::int32_t> Joins(const std::vector<Piece>& left, const std::vector<Piece>& right, double edge,
                                double reach)
{
    const auto overlap = [&](const Piece& a, const Piece& b) {
        if (a.path.back().x < edge - reach || b.path.front().x > edge + reach)
            return 0.0;
        const PathSpan sa = PathAt(a.path, edge), sb = PathAt(b.path, edge);
        const double thinner = std::min(sa.Height(), sb.Height());
        return thinner > 0.0 ? Shared(sa, sb) / thinner : 0.0;
    };
    std::vector<std::int32_t> bestRight(left.size(), -1), bestLeft(right.size(), -1);
    std::vector<double> scoreRight(left.size(), 0.0), scoreLeft(right.size(), 0.0);
    for (std::size_t i = 0; i < left.size(); ++i)
        for (std::size_t j = 0; j < right.size(); ++j) {
            const double s = overlap(left[i], right[j]);
            if (s > scoreRight[i]) {
                scoreRight[i] = s;
                bestRight[i] = static_cast<std::int32_t>(j);
            }
            if (s > scoreLeft[j]) {
                scoreLeft[j] = s;
                bestLeft[j] = static_cast<std::int32_t>(i);
            }
        }
    std::vector<std::int32_t> joins(left.size(), -1);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::int32_t j = bestRight[i];
        if (j >= 0 && bestLeft[static_cast<std::size_t>(j)] == static_cast<std::int32_t>(i) &&
            scoreRight[i] >= BentOverlap)
            joins[i] = j;
    }
    return joins;
}

// The line of a chain of pieces, left to right.
void Join(BentLines& out, const std::vector<const Piece*>& chain)
{
    scan::ScanLine line = chain.front()->line;
    LinePath path;
    for (const Piece* p : chain) {
        line.left = std::min(line.left, p->line.left);
        line.top = std::min(line.top, p->line.top);
        line.right = std::max(line.right, p->line.right);
        line.bottom = std::max(line.bottom, p->line.bottom);
        for (const PathKnot& k : p->path)
            if (path.empty() || k.x > path.back().x)
                path.push_back(k);
    }
    // A line of several pieces has no one rectangle: its box and its band.
    line.hasPolygon = chain.size() == 1 && line.hasPolygon;
    out.lines.push_back(line);
    out.paths.push_back(std::move(path));
}

} // namespace

std::optional<BentLines> FindBentLines(const scan::InkGrid& plane, const scan::TextSize& text,
                                       const std::vector<scan::ScanLine>& straight, std::int32_t threshold)
{
    const double height = std::max(1, text.height);
    const auto strips = static_cast<std::int32_t>(plane.width / (BentStrip * height));
    if (strips < 3 || straight.empty() || plane.height < OwnSkewHeight * height)
        return std::nullopt;
    const int f = plane.factor;
    std::vector<Strip> cut;
    std::vector<double> skews;
    for (std::int32_t s = 0; s < strips; ++s) {
        cut.push_back(CutStrip(plane, text, plane.width * s / strips, plane.width * (s + 1) / strips));
        skews.push_back(cut.back().skew);
    }
    if (SkewSpread(skews) < BentSkewSpread)
        return std::nullopt;
    std::vector<std::vector<Piece>> pieces;
    std::vector<double> thicknesses;
    for (const Strip& strip : cut) {
        pieces.push_back(StripLines(plane, strip, threshold));
        for (const Piece& p : pieces.back())
            thicknesses.push_back(Thickness(p.path));
    }
    if (thicknesses.empty())
        return std::nullopt;
    std::vector<double> straightThickness;
    for (const scan::ScanLine& line : straight)
        straightThickness.push_back(Thickness(StraightPath(line)));
    if (scan::Median(straightThickness) < BentThicker * scan::Median(thicknesses))
        return std::nullopt;

    std::vector<std::vector<std::int32_t>> joins(static_cast<std::size_t>(strips));
    std::vector<std::vector<bool>> joined(static_cast<std::size_t>(strips));
    for (std::int32_t s = 0; s < strips; ++s)
        joined[static_cast<std::size_t>(s)].assign(pieces[static_cast<std::size_t>(s)].size(), false);
    for (std::int32_t s = 0; s + 1 < strips; ++s) {
        const double edge = static_cast<double>(plane.width * (s + 1) / strips) * f;
        joins[static_cast<std::size_t>(s)] = Joins(pieces[static_cast<std::size_t>(s)],
                                                   pieces[static_cast<std::size_t>(s) + 1], edge,
                                                   BentReach * height * f);
        for (const std::int32_t j : joins[static_cast<std::size_t>(s)])
            if (j >= 0)
                joined[static_cast<std::size_t>(s) + 1][static_cast<std::size_t>(j)] = true;
    }
    BentLines out;
    for (std::int32_t s = 0; s < strips; ++s)
        for (std::size_t i = 0; i < pieces[static_cast<std::size_t>(s)].size(); ++i) {
            if (joined[static_cast<std::size_t>(s)][i])
                continue; // continues a chain begun further left
            std::vector<const Piece*> chain;
            std::int32_t at = static_cast<std::int32_t>(i);
            for (std::int32_t t = s; at >= 0; ++t) {
                chain.push_back(&pieces[static_cast<std::size_t>(t)][static_cast<std::size_t>(at)]);
                at = t + 1 < strips ? joins[static_cast<std::size_t>(t)][static_cast<std::size_t>(at)] : -1;
            }
            Join(out, chain);
        }

    // Bent lines run on through the strips; lines that break up at every
    // other strip (handwriting, whose strokes tilt its pieces) are not
    // bent but read badly in pieces.
    std::size_t joinedPieces = 0;
    for (const std::vector<Piece>& strip : pieces)
        joinedPieces += strip.size();
    if (static_cast<double>(joinedPieces) < BentChained * strips * static_cast<double>(out.lines.size()))
        return std::nullopt;

    // Top to bottom by each band's middle at the block's middle column.
    const double middle = plane.width * f * 0.5;
    std::vector<std::size_t> order(out.lines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto level = [&](std::size_t i) {
        const PathSpan span = PathAt(out.paths[i], middle);
        return span.top + span.bottom;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return level(a) < level(b); });
    BentLines sorted;
    for (const std::size_t i : order) {
        sorted.lines.push_back(out.lines[i]);
        sorted.paths.push_back(std::move(out.paths[i]));
    }
    return sorted;
}

} // namespace page
