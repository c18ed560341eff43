#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <span>

namespace analysis {

// The ink rule: the byte 255 is background, every other byte is ink.
constexpr bool IsInk(std::uint8_t value) { return value != 255; }

// Fills rowCounts[r] with the ink count of row r of the page, over its first
// `width` columns (columns past the page's right edge count as background),
// for r = 0 .. rowCounts.size() - 1, and returns the largest count. A row
// the page does not have throws at that row; the rows above it are counted.
std::int32_t CountRowInk(const TBitmap& page, std::span<std::int32_t> rowCounts, int width);

struct BandScan {
    std::int32_t lineCount = 0;
    bool dropped = false; // the page has more bands than the table holds
};

// Groups the rows of rowCounts into bands of ink rows joined across blank
// gaps of at most `threshold` rows, writing Top and Bottom of lineRects'
// entries. The first ink row always opens band 0. Bands beyond the table's
// size are not written and make `dropped` true.
BandScan FindLineBands(std::span<const std::int32_t> rowCounts, std::int32_t threshold,
                       std::span<TRect> lineRects);

// For each of the first lineCount entries, sets Left and Right to the first
// and last columns (among the first colCounts.size()) holding ink within the
// entry's rows Top to Bottom. An entry whose rows hold no ink keeps them.
void FindBandExtents(const TBitmap& page, std::span<std::int32_t> colCounts,
                     std::span<TRect> lineRects, std::int32_t lineCount);

} // namespace analysis
