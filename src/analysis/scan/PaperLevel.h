#pragma once

#include <cstdint>
#include <span>

namespace scan {

// Background normalisation: divides every value of the width x height plane
// (no padding) by the local paper level and scales to 0..255, so paper reads
// about 255 however grey or unevenly lit it is. The paper level of a place is
// the brightest 4 x 4 mean within about 18 cells of it, smoothed: paper
// shows between letters and lines, ink never fills such a window.
void NormaliseByPaper(std::span<std::uint8_t> plane, int width, int height);

} // namespace scan
