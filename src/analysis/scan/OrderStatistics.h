#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace scan {

// The value of rank `rank` (0 the least) among `values` (more than `rank`
// of them), which it reorders.
template <class T>
T NthSmallest(std::vector<T>& values, std::size_t rank)
{
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(rank);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The median of `values` (not empty): of an even count, the upper middle.
template <class T>
T Median(std::vector<T> values)
{
    return NthSmallest(values, values.size() / 2);
}

} // namespace scan
