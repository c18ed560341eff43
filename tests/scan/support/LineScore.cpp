#include "scan/support/LineScore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace scantest {

Quad BoxQuad(int left, int top, int right, int bottom)
{
    const double l = left, t = top, r = right + 1.0, b = bottom + 1.0;
    return {{{{l, t}, {r, t}, {r, b}, {l, b}}}};
}

std::vector<Quad> ScanRegions(const scan::ScanResult& result)
{
    std::vector<Quad> quads;
    for (const scan::ScanLine& line : result.lines) {
        if (!line.hasPolygon) {
            quads.push_back(BoxQuad(line.left, line.top, line.right, line.bottom));
            continue;
        }
        Quad q;
        for (std::size_t k = 0; k < 4; ++k)
            q.corners[k] = {double(line.polygon[k].x), double(line.polygon[k].y)};
        quads.push_back(q);
    }
    return quads;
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
    return dr + ra > 0 ? 2 * dr * ra / (dr + ra) : 0.0;
}

namespace {

// Ink pixels of each truth line inside the quad, by label.
std::map<int, long> InkInside(const TruthPage& page, const Quad& quad)
{
    double minY = 1e300, maxY = -1e300, minX = 1e300, maxX = -1e300;
    for (const auto& c : quad.corners) {
        minX = std::min(minX, c[0]);
        maxX = std::max(maxX, c[0]);
        minY = std::min(minY, c[1]);
        maxY = std::max(maxY, c[1]);
    }
    // The sign of the quad's area orients its edges.
    double area = 0;
    for (int k = 0; k < 4; ++k) {
        const auto& a = quad.corners[static_cast<std::size_t>(k)];
        const auto& b = quad.corners[static_cast<std::size_t>((k + 1) % 4)];
        area += a[0] * b[1] - a[1] * b[0];
    }
    const double sense = area >= 0 ? 1.0 : -1.0;
    std::map<int, long> counts;
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(page.height - 1, static_cast<int>(std::ceil(maxY)));
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(page.width - 1, static_cast<int>(std::ceil(maxX)));
    for (int y = y0; y <= y1; ++y) {
        const std::uint8_t* labels = page.labels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width);
        for (int x = x0; x <= x1; ++x) {
            if (!labels[x])
                continue;
            const double px = x + 0.5, py = y + 0.5;
            bool inside = true;
            for (int k = 0; k < 4 && inside; ++k) {
                const auto& a = quad.corners[static_cast<std::size_t>(k)];
                const auto& b = quad.corners[static_cast<std::size_t>((k + 1) % 4)];
                inside = sense * ((b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0])) >= 0;
            }
            if (inside)
                ++counts[labels[x]];
        }
    }
    return counts;
}

} // namespace

LineScore ScoreLines(const TruthPage& page, const std::vector<Quad>& found, double accept)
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
            const double s = double(n) / double(truthInk[static_cast<std::size_t>(g)] + regionInk - n);
            best[static_cast<std::size_t>(g)] = std::max(best[static_cast<std::size_t>(g)], s);
            if (s >= accept)
                pairs.emplace_back(s, g, static_cast<int>(r));
        }
    }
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

void ClassScore::Add(const TruthPage& page, const std::vector<Quad>& found)
{
    strict.Add(ScoreLines(page, found, 0.95));
    loose.Add(ScoreLines(page, found, 0.75));
}

} // namespace scantest
