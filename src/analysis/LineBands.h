#pragma once

#include "analysis/InkBytes.h"
#include "linefinder/Geometry.h"

#include <cstdint>
#include <span>

// The line analysis on a page's analysis bytes (InkBytes.h).
//
//   CountRowInk      the row profile
//   FindLineBands    groups the profile's rows into bands
//   FindBandExtents  the first and last ink columns of each band
//   FindBandEdges    the same without the column counts, for callers that
//                    do not show them: fewer bytes read
//
// A band is an inclusive linefinder::Box: top and bottom are its first and
// last ink rows, left and right its first and last ink columns (the JSON
// report's coordinates). Drawing takes exclusive rectangles: convert with
// BandOutline (platform/graphics/Rect.h).

namespace analysis {

// Fills rowCounts[r] with the ink count of row r of the page, over its first
// `width` columns (columns past the page's right edge count as background),
// for r = 0 .. rowCounts.size() - 1, and returns the largest count. A row
// the page does not have throws at that row; the rows above it are counted.
std::int32_t CountRowInk(const AnalysisBytes& page, std::span<std::int32_t> rowCounts, int width);

struct BandScan {
    std::int32_t lineCount = 0;
    bool dropped = false; // the page has more bands than the table holds
};

// Groups the rows of rowCounts into bands of ink rows joined across blank
// gaps of at most `threshold` rows, writing top and bottom (inclusive) of
// lineRects' entries. The first ink row always opens band 0. Bands beyond the table's
// size are not written and make `dropped` true.
BandScan FindLineBands(std::span<const std::int32_t> rowCounts, std::int32_t threshold,
                       std::span<linefinder::Box> lineRects);

// For each of the first lineCount entries, sets left and right (inclusive)
// to the first and last columns (among the first colCounts.size()) holding ink within the
// entry's rows top to bottom. An entry whose rows hold no ink keeps them.
void FindBandExtents(const AnalysisBytes& page, std::span<std::int32_t> colCounts,
                     std::span<linefinder::Box> lineRects, std::int32_t lineCount);

// left and right as FindBandExtents sets them, over the first `width`
// columns. Each row is read only where it can move an edge outwards: from
// the left up to the leftmost ink found so far, from the right down to the
// rightmost.
void FindBandEdges(const AnalysisBytes& page, int width, std::span<linefinder::Box> lineRects, std::int32_t lineCount);

} // namespace analysis
