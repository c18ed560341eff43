#pragma once

#include "analysis/scan/GreyView.h"

#include <cstdint>
#include <vector>

namespace scan {

// The page on a grid reduced by `factor`: each cell the mean of its pixels
// (cells at the right and bottom edges average the pixels they have). Row
// length ceil(width / factor), no padding.
std::vector<std::uint8_t> MeanReduce(const GreyView& page, int factor);

// The exact rule on the reduced grid: 1 where any pixel of the cell is not
// 255, else 0.
std::vector<std::uint8_t> AnyInkReduce(const GreyView& page, int factor);

// Cells of the grid reduced by `factor` along a side of `length` pixels.
constexpr int ReducedLength(int length, int factor) { return (length + factor - 1) / factor; }

} // namespace scan
