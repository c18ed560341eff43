#pragma once

#include "analysis/page/LinePath.h"
#include "analysis/scan/Components.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <span>
#include <vector>

namespace page {

// The baseline of each of a block's lines (their bands, `paths`, in the
// page's pixels), left to right in the page's pixels: the bottom of its
// letters without descenders. Each of the block's components (`members`,
// indices into found.list, in plane cells of `factor` pixels; `runs`, the
// found runs of those components) belongs to
// the line whose band holds its centre; the letters among them (at least
// LetterFraction of the text height tall, so not commas or dots) give,
// column by column, the lowest ink cell within the line's band. Along the
// line, in pieces of BaselinePiece text heights, the most frequent of those
// bottoms (read from the band's bottom edge, so along its slope or bend)
// is the baseline there, where most
// columns end, while descenders reach lower in few; a piece far off its
// neighbours (BaselineStray) takes theirs. The points are the pieces'
// centres and the line's ends, with the points that lie on a straight run
// left out. A line without letters gets the bottom edge of its band.
std::vector<std::vector<scan::Point>> FindBaselines(const scan::Components& found,
                                                    std::span<const std::int32_t> members,
                                                    std::span<const scan::InkRun> runs,
                                                    std::span<const LinePath> paths, int factor,
                                                    std::int32_t textHeight, int pageWidth, int pageHeight);

} // namespace page
