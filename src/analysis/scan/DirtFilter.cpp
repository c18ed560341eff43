#include "analysis/scan/DirtFilter.h"

#include "analysis/scan/Components.h"

#include <algorithm>
#include <vector>

namespace scan {

namespace {

// The value at which half the total weight lies below, of values tallied
// by weight: weights[v] is the weight of value v.
std::int32_t WeightedMedian(const std::vector<std::int64_t>& weights)
{
    std::int64_t total = 0;
    for (const std::int64_t w : weights)
        total += w;
    std::int64_t seen = 0;
    for (std::size_t v = 0; v < weights.size(); ++v) {
        seen += weights[v];
        if (seen > 0 && 2 * seen >= total)
            return static_cast<std::int32_t>(v);
    }
    return 0;
}

// The median of the components' areas, each weighted by itself.
std::int64_t AreaWeightedMedianArea(const std::vector<Component>& list)
{
    std::vector<std::int64_t> areas;
    areas.reserve(list.size());
    std::int64_t total = 0;
    for (const Component& c : list) {
        areas.push_back(c.area);
        total += c.area;
    }
    std::sort(areas.begin(), areas.end());
    std::int64_t seen = 0;
    for (const std::int64_t area : areas) {
        seen += area;
        if (2 * seen >= total)
            return area;
    }
    return 0;
}

} // namespace

TextSize RemoveSpecks(InkGrid& plane, std::vector<Component>* specks)
{
    Components found = FindComponents(plane);
    return RemoveSpecks(plane, found, specks);
}

TextSize RemoveSpecks(InkGrid& plane, Components& found, std::vector<Component>* specks)
{
    // Heights are at most the plane's: tallied by height, no sort needed.
    std::vector<std::int64_t> heights(static_cast<std::size_t>(plane.height) + 1, 0);
    std::vector<Component> sized;
    for (const Component& c : found.list)
        if (c.Height() <= PictureFraction * plane.height) {
            heights[static_cast<std::size_t>(c.Height())] += c.area;
            sized.push_back(c);
        }
    TextSize size{WeightedMedian(heights), AreaWeightedMedianArea(sized), {}};
    // Weighted by area, letters that touch across lines weigh heavily; of the
    // components that are no specks, the median by count is the letters'.
    const auto CountedMedian = [&](std::int32_t estimate) {
        std::fill(heights.begin(), heights.end(), 0);
        for (const Component& c : found.list)
            if (c.Height() >= SpeckFraction * estimate)
                ++heights[static_cast<std::size_t>(c.Height())];
        return std::max(1, WeightedMedian(heights));
    };
    size.height = CountedMedian(size.height);
    // Where chains of touching letters hold most of the ink and most of the
    // components past the first estimate's speck limit, the median is a
    // chain's and the letters lie under that limit: taken again over the
    // components that are no specks by it, it collapses (under
    // ChainedHeightFall of itself), where a letters' median stays. It is
    // then taken again until it falls no further.
    if (std::int32_t again = CountedMedian(size.height); again < ChainedHeightFall * size.height) {
        while (again < size.height) {
            size.height = again;
            again = CountedMedian(size.height);
        }
        // The typical area likewise is the letters', not the chains'.
        std::erase_if(sized, [&](const Component& c) { return c.Height() > ChainHeight * size.height; });
        size.area = AreaWeightedMedianArea(sized);
    }
    for (const Component& c : found.list)
        if (c.Height() >= LetterFraction * size.height)
            size.letters.push_back(c);

    const double limit = SpeckFraction * size.height;
    std::vector<bool> speck(found.list.size());
    for (std::size_t c = 0; c < found.list.size(); ++c)
        speck[c] = found.list[c].Width() < limit && found.list[c].Height() < limit;
    for (const InkRun& run : found.runs)
        if (speck[static_cast<std::size_t>(run.component)])
            std::fill(plane.Row(run.y) + run.x0, plane.Row(run.y) + run.x1 + 1, std::uint8_t{0});
    if (specks)
        for (std::size_t c = 0; c < found.list.size(); ++c)
            if (speck[c])
                specks->push_back(found.list[c]);
    found = WithoutComponents(found, speck);
    return size;
}

} // namespace scan
