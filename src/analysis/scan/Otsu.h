#pragma once

#include <array>
#include <cstdint>

namespace scan {

using Histogram = std::array<std::uint32_t, 256>;

// Otsu's threshold: the value t that best separates the histogram into
// values <= t and values > t (largest between-class variance).
int OtsuThreshold(const Histogram& histogram);

} // namespace scan
