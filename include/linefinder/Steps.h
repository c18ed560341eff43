#pragma once

// The exact analysis one step at a time, for a program that shows each step
// before it takes the next (the window plots the row profile, then reads
// the threshold, then finds the bands, and their extents on another
// command). On a page whose region is at least half background these are
// the steps FindLines runs for Method::Exact in one call; on any other page
// AnalysisBytes gives the region binarised as the scan analysis binarises
// it, which FindLines' exact analysis does not (it reads the page's own
// analysis bytes, and Method::Auto runs the page analysis instead).

#include "linefinder/Export.h"
#include "linefinder/Geometry.h"
#include "linefinder/Image.h"

#include <cstdint>
#include <vector>

namespace linefinder {

// Analysis bytes: one byte a pixel, `height` rows top first, `stride` bytes
// apart; 255 is background and every other value ink (IsInk). Not owned.
struct InkView {
    const std::uint8_t* bytes = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// A line band: its inclusive box, top and bottom its first and last ink
// rows, left and right its first and last ink columns.
using Band = Box;

struct BandScan {
    std::int32_t lineCount = 0;
    bool dropped = false; // the page has more bands than the table holds
};

// The analysis bytes of the page as the exact analysis reads them in its
// top-left `width` x `height` region. Where at least half of that region is
// background by the ink rule (the auto rule of Method::Auto), the page's
// own analysis bytes (InkBytes' rule) over the whole page; else the region
// binarised and despeckled as the scan analysis does it, 0 for ink. Either
// a view of the page's bytes (an 8-bit indexed page with nothing skipped)
// or of `buffer`. Throws Error.
LINEFINDER_API InkView AnalysisBytes(const ImageView& page, int width, int height, std::vector<std::uint8_t>& buffer);

// Fills counts[r] with the ink count of row r over the first `width`
// columns (columns past the page's right edge count as background) and
// returns the largest count. A row the page does not have throws Error
// "Scan line index out of range"; the rows above it are counted.
LINEFINDER_API std::int32_t CountRowInk(const InkView& ink, Span<std::int32_t> counts, int width);

// Groups the rows of `counts` into bands of ink rows joined across blank
// gaps of at most `threshold` rows, writing top and bottom of the table's
// entries. The first ink row always opens band 0; bands past the table's
// size are not written and make `dropped` true.
LINEFINDER_API BandScan FindLineBands(Span<const std::int32_t> counts, std::int32_t threshold,
                                      Span<Band> table);

// For each band sets left and right to the first and last columns (among
// the first colCounts.size()) holding ink in its rows; a band whose rows
// hold none keeps them. `colCounts` is scratch. Throws Error as CountRowInk;
// the bands measured before the failure keep their edges.
LINEFINDER_API void FindBandExtents(const InkView& ink, Span<std::int32_t> colCounts, Span<Band> bands);

} // namespace linefinder
