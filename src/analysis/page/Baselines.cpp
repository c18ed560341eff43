#include "analysis/page/Baselines.h"

#include "analysis/page/PageTuning.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace page {

namespace {

// The most frequent of a piece's bottoms (cells, read across the line):
// the peak of their histogram by whole cells, smoothed over its neighbours
// so that bottoms split by rounding still count together, refined to the
// mean of the bottoms in the peak's cell and those beside it.
double MostFrequent(const std::vector<double>& bottoms)
{
    const auto [low, high] = std::minmax_element(bottoms.begin(), bottoms.end());
    const double origin = std::floor(*low);
    std::vector<std::int32_t> counts(static_cast<std::size_t>(*high - origin) + 1, 0);
    for (const double b : bottoms)
        ++counts[static_cast<std::size_t>(b - origin)];
    std::size_t peak = 0;
    std::int32_t best = -1;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const std::int32_t smoothed = 2 * counts[k] + (k > 0 ? counts[k - 1] : 0) +
                                      (k + 1 < counts.size() ? counts[k + 1] : 0);
        if (smoothed > best) {
            best = smoothed;
            peak = k;
        }
    }
    double sum = 0.0;
    std::int32_t n = 0;
    for (const double b : bottoms) {
        const double k = std::floor(b - origin);
        if (std::abs(k - static_cast<double>(peak)) <= 1.0) {
            sum += b;
            ++n;
        }
    }
    return sum / n;
}

// Gaps (pieces without enough ink) take the nearest pieces' values, read
// linearly between them.
void FillGaps(std::vector<std::optional<double>>& values)
{
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i])
            continue;
        for (std::size_t j = previous ? *previous + 1 : 0; j < i; ++j)
            values[j] = previous ? *values[*previous] + (*values[i] - *values[*previous]) *
                                                           static_cast<double>(j - *previous) /
                                                           static_cast<double>(i - *previous)
                                 : *values[i];
        previous = i;
    }
    if (previous)
        for (std::size_t j = *previous + 1; j < values.size(); ++j)
            values[j] = values[*previous];
}

// A piece far from the median of itself and its neighbours (a piece of
// descenders) takes that median; an end far from its mended neighbour
// takes the neighbour's. Of two pieces that disagree, the higher holds
// (descenders only ever pull a piece down).
void MendStrays(std::vector<double>& values, double stray)
{
    const std::size_t n = values.size();
    if (n < 2)
        return;
    if (n == 2) {
        if (std::abs(values[0] - values[1]) > stray)
            values[0] = values[1] = std::min(values[0], values[1]);
        return;
    }
    std::vector<double> mended = values;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        double three[3] = {values[i - 1], values[i], values[i + 1]};
        std::sort(three, three + 3);
        if (std::abs(values[i] - three[1]) > stray)
            mended[i] = three[1];
    }
    if (std::abs(mended[0] - mended[1]) > stray)
        mended[0] = mended[1];
    if (std::abs(mended[n - 1] - mended[n - 2]) > stray)
        mended[n - 1] = mended[n - 2];
    values = std::move(mended);
}

struct Place {
    double x, y;
};

// The points of a polyline that keep it within `tolerance` (Douglas and
// Peucker's simplification).
void Simplify(const std::vector<Place>& points, std::size_t from, std::size_t to, double tolerance,
              std::vector<bool>& keep)
{
    if (to <= from + 1)
        return;
    const Place a = points[from], b = points[to];
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    double farthest = -1.0;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
        const double d = length > 0.0 ? std::abs(dy * (points[i].x - a.x) - dx * (points[i].y - a.y)) / length
                                       : std::hypot(points[i].x - a.x, points[i].y - a.y);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    if (farthest <= tolerance)
        return;
    keep[at] = true;
    Simplify(points, from, at, tolerance, keep);
    Simplify(points, at, to, tolerance, keep);
}

std::int32_t Clip(double v, int size)
{
    return std::clamp(static_cast<std::int32_t>(std::lround(v)), 0, size - 1);
}

// The baseline of one line from the lowest letter cell of each of its
// columns (cells from `first`, -1 where none).
std::vector<scan::Point> Baseline(const std::vector<std::int32_t>& lowest, const std::vector<std::int32_t>& lean,
                                  std::int32_t first,
                                  const LinePath& path, int factor, double textHeight, int pageWidth,
                                  int pageHeight)
{
    const auto n = static_cast<std::int32_t>(lowest.size());
    std::int32_t inkFirst = -1, inkLast = -1;
    for (std::int32_t i = 0; i < n; ++i)
        if (lowest[static_cast<std::size_t>(i)] >= 0) {
            if (inkFirst < 0)
                inkFirst = i;
            inkLast = i;
        }
    const double f = factor;
    // The band's bottom edge at cell column x (fractional), in cell rows,
    // moved as far as the ink leans off it there.
    const auto edge = [&](double x) {
        const auto i = std::clamp(static_cast<std::int32_t>(std::floor(x)) - first, 0, std::max(0, n - 1));
        return PathAt(path, x * f).bottom / f + (n > 0 ? lean[static_cast<std::size_t>(i)] : 0);
    };
    std::vector<Place> places;
    if (inkFirst < 0) { // no letters: the band's bottom edge
        for (const PathKnot& k : path)
            places.push_back({k.x, k.bottom - 1.0});
        places.back().x -= 1.0;
    } else {
        const std::int32_t span = inkLast - inkFirst + 1;
        const auto pieces =
            std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(span / (BaselinePiece * textHeight))));
        // A bottom read across the line: its row above the band's bottom
        // edge at its column's centre, so that a sloping or bent band's
        // bottoms line up.
        const auto across = [&](std::int32_t i) {
            return lowest[static_cast<std::size_t>(i)] - edge(first + i + 0.5);
        };
        // The whole line's most frequent bottom, and each piece's among the
        // bottoms within BaselineWindow of it: a piece with few letters and
        // several descenders keeps to the line.
        std::vector<double> bottoms;
        for (std::int32_t i = inkFirst; i <= inkLast; ++i)
            if (lowest[static_cast<std::size_t>(i)] >= 0)
                bottoms.push_back(across(i));
        const double whole = MostFrequent(bottoms), window = BaselineWindow * textHeight;
        std::vector<std::optional<double>> values(static_cast<std::size_t>(pieces), whole);
        std::vector<double> centres(static_cast<std::size_t>(pieces));
        for (std::int32_t p = 0; p < pieces; ++p) {
            const std::int32_t a = inkFirst + span * p / pieces, b = inkFirst + span * (p + 1) / pieces;
            centres[static_cast<std::size_t>(p)] = first + (a + b) * 0.5;
            bottoms.clear();
            for (std::int32_t i = a; i < b; ++i)
                if (lowest[static_cast<std::size_t>(i)] >= 0 && std::abs(across(i) - whole) <= window)
                    bottoms.push_back(across(i));
            if (static_cast<double>(bottoms.size()) >= std::max(2.0, BaselinePieceInk * textHeight))
                values[static_cast<std::size_t>(p)] = MostFrequent(bottoms);
            else
                values[static_cast<std::size_t>(p)].reset();
        }
        if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); }))
            std::fill(values.begin(), values.end(), whole);
        FillGaps(values);
        std::vector<double> level(values.size());
        std::transform(values.begin(), values.end(), level.begin(), [](const auto& v) { return *v; });
        MendStrays(level, BaselineStray * textHeight);

        // The ends: the nearest two pieces carried on, at most BaselineStray
        // from the end piece.
        const auto extend = [&](std::size_t end, std::size_t inner, double x) {
            if (level.size() < 2)
                return level[end];
            const double step = (level[end] - level[inner]) / (centres[end] - centres[inner]);
            const double limit = BaselineStray * textHeight;
            return level[end] + std::clamp(step * (x - centres[end]), -limit, limit);
        };
        const double leftX = first + inkFirst, rightX = first + inkLast + 1.0;
        const auto toPixels = [&](double x, double across) {
            // Cell row r covers pixel rows r f .. r f + f - 1: its middle.
            return Place{x * f, (across + edge(x) + 0.5) * f - 0.5};
        };
        places.push_back(toPixels(leftX, extend(0, 1, leftX)));
        for (std::size_t p = 0; p < level.size(); ++p)
            places.push_back(toPixels(centres[p], level[p]));
        const std::size_t last = level.size() - 1;
        places.push_back(toPixels(rightX, extend(last, last > 0 ? last - 1 : 0, rightX)));
        places.back().x -= 1.0; // the last column's pixel, not its right edge
    }
    std::vector<bool> keep(places.size(), false);
    keep.front() = keep.back() = true;
    Simplify(places, 0, places.size() - 1, std::max(1.0, 0.5 * f), keep);
    std::vector<scan::Point> line;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!keep[i])
            continue;
        const scan::Point p{Clip(places[i].x, pageWidth), Clip(places[i].y, pageHeight)};
        if (line.empty() || p.x > line.back().x)
            line.push_back(p);
    }
    if (line.size() < 2)
        line.push_back({std::min(line.front().x + 1, pageWidth - 1), line.front().y});
    return line;
}

} // namespace

std::vector<std::vector<scan::Point>> FindBaselines(std::span<const LineInk> ink, CellOrigin origin,
                                                    std::span<const LinePath> paths, int factor,
                                                    std::int32_t textHeight, int pageWidth, int pageHeight)
{
    // The lowest letter cell of each line's columns, in the page's cells.
    std::vector<std::int32_t> firsts(paths.size());
    std::vector<std::vector<std::int32_t>> lowest(paths.size()), lean(paths.size());
    for (std::size_t l = 0; l < paths.size(); ++l) {
        const LineInk& line = ink[l];
        firsts[l] = line.first + origin.x;
        for (const ColumnInk& c : line.columns) {
            lowest[l].push_back(HasLetter(c) ? c.letterBottom + origin.y : -1);
            lean[l].push_back(c.lean);
        }
    }

    std::vector<std::vector<scan::Point>> baselines;
    baselines.reserve(paths.size());
    for (std::size_t l = 0; l < paths.size(); ++l)
        baselines.push_back(Baseline(lowest[l], lean[l], firsts[l], paths[l], factor, std::max(1, textHeight), pageWidth,
                                     pageHeight));
    return baselines;
}

} // namespace page
