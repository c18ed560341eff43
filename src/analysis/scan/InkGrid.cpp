/*
 * Turns a grey page into an ink grid at a chosen reduction, and tallies its pixels as pure white,
 * light or dark. The exact rule takes ink from the reduced page directly. The normalised rule
 * divides cell means by the paper level and thresholds them by Otsu's method, retrying on the
 * counted cells alone when the first threshold mostly inks cells outside them.
 */
#include "analysis/scan/InkGrid.h"

#include "analysis/scan/ByteLanes.h"
#include "analysis/scan/Otsu.h"
#include "analysis/scan/PaperLevel.h"
#include "analysis/scan/Reduction.h"
#include "analysis/scan/Tuning.h"

#include <algorithm>

namespace scan {

const char* InkRuleName(InkRule rule)
{
    return rule == InkRule::Exact ? "exact" : "normalised-otsu";
}

double PaperCensus::PureFraction() const
{
    const std::size_t total = pure + light + dark;
    return total ? static_cast<double>(pure) / static_cast<double>(total) : 0.0;
}

bool PaperCensus::PureBackground() const
{
    // Compares light / dark against a ratio given in tenths without dividing, so no dark pixels at
    // all means the test fails.
    return PureFraction() >= PurePaperFraction && 10 * light < LightToDarkTenths * dark;
}

PaperCensus TakeCensus(const GreyView& page)
{
    PaperCensus census;
    std::size_t paperLike = 0;
    for (int y = 0; y < page.height; ++y) {
        const std::span<const std::uint8_t> row(page.Row(y), static_cast<std::size_t>(page.width));
        // Pure pixels also pass the paperLike test, so light is the difference and dark is the
        // rest of the page.
        census.pure += CountBytes(row, [](std::uint8_t v) { return v == 255; });
        paperLike += CountBytes(row, [](std::uint8_t v) { return v >= LightGreyFrom; });
    }
    census.light = paperLike - census.pure;
    census.dark = static_cast<std::size_t>(std::max(page.width, 0)) * static_cast<std::size_t>(std::max(page.height, 0)) - paperLike;
    return census;
}

int ReductionFor(const GreyView& page)
{
    // Integer division: the shorter side over PixelsPerReduction, floored, but never below 1.
    return std::max(1, std::min(page.width, page.height) / PixelsPerReduction);
}

InkGrid FindInk(const GreyView& page, int factor, InkRule rule)
{
    InkGrid plane;
    plane.width = ReducedLength(page.width, factor);
    plane.height = ReducedLength(page.height, factor);
    plane.factor = factor;
    plane.rule = rule;
    if (rule == InkRule::Exact) {
        plane.ink = AnyInkReduce(page, factor);
        return plane;
    }
    return InkFromMeans(MeanReduce(page, factor), plane.width, plane.height, factor);
}

InkGrid InkFromMeans(std::vector<std::uint8_t> means, int width, int height, int factor,
                     std::span<const std::uint8_t> counted)
{
    InkGrid plane;
    plane.width = width;
    plane.height = height;
    plane.factor = factor;
    plane.rule = InkRule::Normalised;
    plane.ink = std::move(means);
    NormaliseByPaper(plane.ink, plane.width, plane.height);
    // Every other row is plenty for the threshold.
    Histogram all{}, inside{};
    // When counted is empty, inside stays all zero and the retry below is never taken.
    for (int y = 0; y < plane.height; y += 2) {
        const std::uint8_t* row = plane.Row(y);
        const std::uint8_t* count =
            counted.empty() ? nullptr : counted.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(plane.width);
        for (int x = 0; x < plane.width; ++x) {
            ++all[row[x]];
            inside[row[x]] += count != nullptr && count[x] != 0;
        }
    }
    int threshold = OtsuThreshold(all);
    std::uint64_t inkedInside = 0, inked = 0;
    for (int v = 0; v <= threshold; ++v) {
        inkedInside += inside[static_cast<std::size_t>(v)];
        inked += all[static_cast<std::size_t>(v)];
    }
    // For example, 900 sampled cells at or below the threshold with 300 of them counted leaves 600
    // outside, more than 300, so the threshold is taken from the counted cells alone.
    if (!counted.empty() && inked - inkedInside > inkedInside)
        threshold = OtsuThreshold(inside);
    // Cells at or below the threshold are dark enough to be ink and become 1; all others become 0.
    for (std::uint8_t& v : plane.ink)
        v = static_cast<std::uint8_t>(v <= threshold);
    return plane;
}

} // namespace scan
