/*
 * Scores found text-line regions against a labelled truth page by ink pixels. Each found region
 * becomes an outline: a traced outline, a rotated rectangle, or a pixel box. InkInside counts each
 * truth line's ink inside an outline. ScoreLines turns those counts into an ink-based
 * intersection-over-union per line and region, then pairs lines and regions one to one. LineScore
 * and ClassScore add the counts up across pages.
 */
#include "scan/support/LineScore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace scantest {

Outline BoxOutline(int left, int top, int right, int bottom)
{
    // Bounds are inclusive pixel indices, so the right and bottom edges move one past the last
    // pixel; this keeps that pixel's centre inside the outline.
    const double l = left, t = top, r = right + 1.0, b = bottom + 1.0;
    return {{{l, t}, {r, t}, {r, b}, {l, b}}};
}

std::vector<Outline> ScanRegions(const scan::ScanResult& result)
{
    std::vector<Outline> regions;
    for (const scan::ScanLine& line : result.lines) {
        Outline region;
        // A traced outline is used first, then the rotated rectangle, and only then the
        // axis-aligned box.
        if (!line.outline.empty()) {
            for (const scan::Point& p : line.outline)
                region.corners.push_back({double(p.x), double(p.y)});
        } else if (line.hasPolygon) {
            for (const scan::Point& p : line.polygon)
                region.corners.push_back({double(p.x), double(p.y)});
        } else {
            region = BoxOutline(line.left, line.top, line.right, line.bottom);
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

void LineScore::Add(const LineScore& other)
{
    truth += other.truth;
    missed.insert(missed.end(), other.missed.begin(), other.missed.end());
    found += other.found;
    matches += other.matches;
}

double LineScore::FMeasure() const
{
    const double dr = DetectionRate(), ra = RecognitionAccuracy();
    // The harmonic mean of detection rate and recognition accuracy. It is zero when both are zero,
    // so the division never runs on 0/0.
    return dr + ra > 0 ? 2 * dr * ra / (dr + ra) : 0.0;
}

namespace {

// Ink pixels of each truth line inside the outline, by label: row by row,
// the pixel centres between the outline's crossings of the row's centre
// line (even-odd), so a box, a slanted rectangle and a traced outline are
// read alike.
std::map<int, long> InkInside(const TruthPage& page, const Outline& outline)
{
    std::map<int, long> counts;
    const std::size_t n = outline.corners.size();
    if (n < 3)
        return counts;
    double minY = 1e300, maxY = -1e300;
    for (const auto& c : outline.corners) {
        minY = std::min(minY, c[1]);
        maxY = std::max(maxY, c[1]);
    }
    // Rows are clipped to the page, so outlines reaching past an edge read only the ink on the
    // page.
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(page.height - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const auto& a = outline.corners[k];
            const auto& b = outline.corners[(k + 1) % n];
            // The half-open test counts a vertex lying exactly on a row's centre line for only one
            // of its two edges. A horizontal edge is never counted and never divides by zero.
            if ((a[1] <= py) != (b[1] <= py))
                crossings.push_back(a[0] + (py - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
        }
        std::sort(crossings.begin(), crossings.end());
        const std::uint8_t* labels = page.labels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width);
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Centres x + 0.5 in [from, to).
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
            // A centre x + 0.5 in [from, to) gives x from ceil(from - 0.5) to ceil(to - 0.5) - 1.
            // For edges at 0 and 30, the columns are 0 to 29.
            const int x1 = std::min(page.width - 1, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)) - 1);
            for (int x = x0; x <= x1; ++x)
                if (labels[x])
                    ++counts[labels[x]];
        }
    }
    return counts;
}

} // namespace

LineScore ScoreLines(const TruthPage& page, const std::vector<Outline>& found, double accept)
{
    std::vector<long> truthInk(256, 0);
    for (const std::uint8_t label : page.labels)
        ++truthInk[label];
    LineScore score;
    for (int g = 1; g < 256; ++g)
        score.truth += truthInk[static_cast<std::size_t>(g)] > 0;
    score.found = static_cast<int>(found.size());

    std::vector<std::tuple<double, int, int>> pairs; // score, truth, found
    std::vector<double> best(256, 0.0);
    for (std::size_t r = 0; r < found.size(); ++r) {
        const std::map<int, long> inside = InkInside(page, found[r]);
        long regionInk = 0;
        for (const auto& [g, n] : inside)
            regionInk += n;
        for (const auto& [g, n] : inside) {
            // This is ink intersection over union; other lines' ink inside the region enlarges the
            // union. For a box over columns 0 to 22 on a line inked in columns 5 to 24 across 3
            // rows, 54 of 60 pixels fall inside, giving 54 / (60 + 54 - 54) = 0.9.
            const double s = double(n) / double(truthInk[static_cast<std::size_t>(g)] + regionInk - n);
            best[static_cast<std::size_t>(g)] = std::max(best[static_cast<std::size_t>(g)], s);
            if (s >= accept)
                pairs.emplace_back(s, g, static_cast<int>(r));
        }
    }
    // Pairs are taken greedily from the highest score down, and each truth line and each region is
    // used at most once. A region found twice therefore matches only once, and the extra region
    // lowers recognition accuracy.
    std::sort(pairs.rbegin(), pairs.rend());
    std::vector<bool> truthUsed(256, false), foundUsed(found.size(), false);
    for (const auto& [s, g, r] : pairs) {
        if (truthUsed[static_cast<std::size_t>(g)] || foundUsed[static_cast<std::size_t>(r)])
            continue;
        truthUsed[static_cast<std::size_t>(g)] = true;
        foundUsed[static_cast<std::size_t>(r)] = true;
        ++score.matches;
    }
    for (int g = 1; g < 256; ++g)
        if (truthInk[static_cast<std::size_t>(g)] > 0 && !truthUsed[static_cast<std::size_t>(g)])
            score.missed.emplace_back(g, best[static_cast<std::size_t>(g)]);
    return score;
}

void ClassScore::Add(const TruthPage& page, const std::vector<Outline>& found)
{
    strict.Add(ScoreLines(page, found, 0.95));
    loose.Add(ScoreLines(page, found, 0.75));
}

} // namespace scantest
