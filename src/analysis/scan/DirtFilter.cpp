#include "analysis/scan/DirtFilter.h"

#include "analysis/scan/Components.h"

#include <algorithm>
#include <vector>

namespace scan {

namespace {

// The value at which half the total weight lies below.
template <typename Value>
Value WeightedMedian(std::vector<std::pair<Value, std::int64_t>> values)
{
    if (values.empty())
        return Value{};
    std::sort(values.begin(), values.end());
    std::int64_t total = 0;
    for (const auto& v : values)
        total += v.second;
    std::int64_t seen = 0;
    for (const auto& v : values) {
        seen += v.second;
        if (2 * seen >= total)
            return v.first;
    }
    return values.back().first;
}

} // namespace

TextSize RemoveSpecks(InkPlane& plane)
{
    const Components found = FindComponents(plane);
    std::vector<std::pair<std::int32_t, std::int64_t>> heights;
    std::vector<std::pair<std::int64_t, std::int64_t>> areas;
    heights.reserve(found.list.size());
    areas.reserve(found.list.size());
    for (const Component& c : found.list) {
        heights.emplace_back(c.Height(), c.area);
        areas.emplace_back(c.area, c.area);
    }
    TextSize size{WeightedMedian(std::move(heights)), WeightedMedian(std::move(areas)), {}};
    // Weighted by area, letters that touch across lines weigh heavily; of the
    // components that are no specks, the median by count is the letters'.
    std::vector<std::pair<std::int32_t, std::int64_t>> letterHeights;
    for (const Component& c : found.list)
        if (c.Height() >= SpeckFraction * size.height)
            letterHeights.emplace_back(c.Height(), 1);
    size.height = std::max(1, WeightedMedian(std::move(letterHeights)));
    for (const Component& c : found.list)
        if (c.Height() >= LetterFraction * size.height)
            size.letters.push_back(c);

    const double limit = SpeckFraction * size.height;
    for (const InkRun& run : found.runs) {
        const Component& c = found.list[static_cast<std::size_t>(run.component)];
        if (c.Width() < limit && c.Height() < limit)
            std::fill(plane.Row(run.y) + run.x0, plane.Row(run.y) + run.x1 + 1, std::uint8_t{0});
    }
    return size;
}

} // namespace scan
