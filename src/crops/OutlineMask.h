#pragma once

// The page pixels a line's outline holds.

#include "linefinder/Geometry.h"

#include <cstdint>
#include <vector>

namespace crops {

class OutlineMask {
public:
    // Holds every pixel.
    OutlineMask() = default;
    // The pixels of a page of the given size whose centres (x + 0.5,
    // y + 0.5) lie inside `outline` (corners in pixel edges, by the even-odd
    // rule); fewer than three corners hold every pixel.
    OutlineMask(const linefinder::Polygon& outline, int pageWidth, int pageHeight);

    bool Holds(int x, int y) const;

private:
    bool everything_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> inside_;
};

} // namespace crops
