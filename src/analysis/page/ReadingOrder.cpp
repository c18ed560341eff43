#include "analysis/page/ReadingOrder.h"

#include <algorithm>

namespace page {

namespace {

// Whether `text` is read after `other` as it stands: below it in its
// column, or to its right beside it.
bool ReadAfter(const PixelBox& other, const PixelBox& text)
{
    const bool across = other.left <= text.right && text.left <= other.right;
    const bool down = other.top <= text.bottom && text.top <= other.bottom;
    return (across && other.top < text.top) || (down && text.left > other.right);
}

} // namespace

void PlaceInReadingOrder(PageResult& result, std::vector<PageRegion> others)
{
    std::stable_sort(others.begin(), others.end(), [](const PageRegion& a, const PageRegion& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    const std::size_t count = result.regions.size();
    // The text region each other region comes before (count: after all).
    std::vector<std::size_t> before(others.size(), count);
    for (std::size_t o = 0; o < others.size(); ++o)
        for (std::size_t t = 0; t < count && before[o] == count; ++t)
            if (ReadAfter(others[o].box, result.regions[t].box))
                before[o] = t;
    std::vector<PageRegion> ordered;
    ordered.reserve(count + others.size());
    for (std::size_t t = 0; t <= count; ++t) {
        for (std::size_t o = 0; o < others.size(); ++o)
            if (before[o] == t)
                ordered.push_back(std::move(others[o]));
        if (t == count)
            break;
        for (const std::size_t i : result.regions[t].lines)
            result.lines[i].region = ordered.size();
        ordered.push_back(std::move(result.regions[t]));
    }
    result.regions = std::move(ordered);
}

} // namespace page
