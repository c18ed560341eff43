#include "analysis/scan/Skew.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace scan {

namespace {


// Ink counts of each row within vertical strips SkewStripWidth cells wide,
// rows grouped `binning` at a time, and each strip's inked rows, first ..
// last (none: first > last). The counts and the profiles made of them are
// whole numbers below 2^24 (see Score), which floats hold exactly; as
// floats they are multiplied four at a time.
struct StripProfiles {
    int strips = 0;
    int rows = 0;
    int binning = 1;
    std::vector<float> counts; // strip-major: counts[s * rows + r]
    std::vector<std::pair<int, int>> inked;

    const float* Strip(int s) const
    {
        return counts.data() + static_cast<std::size_t>(s) * static_cast<std::size_t>(rows);
    }
    void FindInked()
    {
        inked.assign(static_cast<std::size_t>(strips), {rows, -1});
        for (int s = 0; s < strips; ++s)
            for (int r = 0; r < rows; ++r)
                if (Strip(s)[r]) {
                    std::pair<int, int>& span = inked[static_cast<std::size_t>(s)];
                    span.first = std::min(span.first, r);
                    span.second = r;
                }
    }
};

// The profiles of columns x0 .. x1 - 1.
StripProfiles Profiles(const InkGrid& plane, int x0, int x1)
{
    StripProfiles p;
    p.strips = (x1 - x0 + SkewStripWidth - 1) / SkewStripWidth;
    p.rows = plane.height;
    p.counts.assign(static_cast<std::size_t>(p.strips) * static_cast<std::size_t>(p.rows), 0);
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.Row(y);
        for (int s = 0; s < p.strips; ++s) {
            const int from = x0 + s * SkewStripWidth, to = std::min(x1, from + SkewStripWidth);
            std::int32_t n = 0;
            for (int x = from; x < to; ++x)
                n += row[x];
            p.counts[static_cast<std::size_t>(s) * static_cast<std::size_t>(p.rows) + static_cast<std::size_t>(y)] =
                static_cast<float>(n);
        }
    }
    p.FindInked();
    return p;
}

// The profiles with every two rows summed.
StripProfiles Binned(const StripProfiles& fine)
{
    StripProfiles p;
    p.strips = fine.strips;
    p.binning = 2 * fine.binning;
    p.rows = (fine.rows + 1) / 2;
    p.counts.assign(static_cast<std::size_t>(p.strips) * static_cast<std::size_t>(p.rows), 0);
    for (int s = 0; s < p.strips; ++s) {
        float* out = p.counts.data() + static_cast<std::size_t>(s) * static_cast<std::size_t>(p.rows);
        for (int r = 0; r < fine.rows; ++r)
            out[r / 2] += fine.Strip(s)[r];
    }
    p.FindInked();
    return p;
}

// Sum of squares of the profile along lines of the given angle: strip s is
// shifted by its centre's x times tan(angle), in binned rows, its counts
// shared between the two rows next to the shift (in 1/16ths) so that the
// score changes smoothly with the angle. A row's total is at most 16 x the
// page's width in cells x binning (2^16 x 2 x 16 = 2^21), so a float holds
// it and every sum on the way exactly; the squares are summed exactly in 64
// bits.
double Score(const StripProfiles& p, double degrees, std::vector<float>& profile)
{
    const double slope = std::tan(degrees * std::numbers::pi / 180.0);
    const int margin = static_cast<int>(std::ceil(std::abs(slope) * p.strips * SkewStripWidth / p.binning)) + 2;
    profile.assign(static_cast<std::size_t>(p.rows + 2 * margin), 0);
    for (int s = 0; s < p.strips; ++s) {
        const auto [first, last] = p.inked[static_cast<std::size_t>(s)];
        if (first > last)
            continue;
        const double shift = (s + 0.5) * SkewStripWidth * slope / p.binning + margin;
        const int whole = static_cast<int>(std::floor(shift));
        const auto upper = static_cast<float>(std::lround((shift - whole) * 16));
        const float* counts = p.Strip(s);
        float* out = profile.data() + whole;
        // Each output row takes its own share of one count and the upper
        // share of the count above it: one pass over the strip's inked rows
        // with no row written twice.
        const float lower = 16 - upper;
        out[first] += lower * counts[first];
        for (int r = first + 1; r <= last; ++r)
            out[r] += lower * counts[r] + upper * counts[r - 1];
        out[last + 1] += upper * counts[last];
    }
    std::uint64_t sum = 0;
    for (const float v : profile) {
        const auto u = static_cast<std::uint64_t>(v);
        sum += u * u;
    }
    return static_cast<double>(sum);
}

// The best angle of `count` steps of `step` degrees from `first`, refined
// between its neighbours by a parabola.
double Search(const StripProfiles& p, double first, double step, int count)
{
    std::vector<float> profile;
    std::vector<double> scores(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scores[static_cast<std::size_t>(i)] = Score(p, first + i * step, profile);
    // Of equal scores, the angle nearest to none.
    int best = 0;
    for (int i = 1; i < count; ++i) {
        const double angle = first + i * step, bestAngle = first + best * step;
        if (scores[static_cast<std::size_t>(i)] > scores[static_cast<std::size_t>(best)] ||
            (scores[static_cast<std::size_t>(i)] == scores[static_cast<std::size_t>(best)] &&
             std::abs(angle) < std::abs(bestAngle)))
            best = i;
    }
    double offset = 0;
    if (best > 0 && best + 1 < count) {
        const double a = scores[static_cast<std::size_t>(best - 1)], b = scores[static_cast<std::size_t>(best)],
                     c = scores[static_cast<std::size_t>(best + 1)];
        const double curvature = a - 2 * b + c;
        if (curvature < 0)
            offset = 0.5 * (a - c) / curvature;
    }
    return first + (best + offset) * step;
}

} // namespace

double EstimateSkew(const InkGrid& plane) { return EstimateSkew(plane, 0, plane.width); }

double EstimateSkew(const InkGrid& plane, int x0, int x1)
{
    if (x1 - x0 < 2 * SkewStripWidth || plane.height < 8)
        return 0.0;
    // Profiles count rows downwards and shift strips by x tan(angle); lines
    // rising to the right need the shift +x tan(skew).
    const StripProfiles fine = Profiles(plane, x0, x1);
    if (std::all_of(fine.inked.begin(), fine.inked.end(), [](std::pair<int, int> s) { return s.first > s.second; }))
        return 0.0;
    const int steps = static_cast<int>(2 * MaxSkew / CoarseSkewStep) + 1;
    const double rough = Search(Binned(fine), -MaxSkew, CoarseSkewStep, steps);
    const double angle = Search(fine, rough - FineSkewStep * (FineSkewSteps / 2), FineSkewStep, FineSkewSteps);
    return std::clamp(angle, -MaxSkew, MaxSkew);
}

} // namespace scan
