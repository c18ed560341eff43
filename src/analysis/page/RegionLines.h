#pragma once

#include "analysis/page/Blocks.h"
#include "analysis/page/LinePath.h"
#include "analysis/scan/Components.h"
#include "analysis/scan/DirtFilter.h"
#include "analysis/scan/ScanAnalysis.h"

#include <cstdint>
#include <vector>

namespace page {

// The lines of one text block, found on the block's own ink.
struct BlockLines {
    std::vector<scan::ScanLine> lines; // top to bottom, in the page's pixels
    std::vector<LinePath> paths;       // each line's band, in the page's pixels
    std::vector<std::vector<scan::Point>> baselines; // each line's, in the page's pixels
    double skew = 0.0;                 // degrees, as scan::ScanResult::skew
    bool straightened = false;
};

// Where the blocks come from: the text components of the plane, and for
// each component the block holding it (-1: none).
struct BlockInk {
    const scan::Components* text = nullptr;
    std::vector<std::int32_t> blockOf;
    // The specks the dirt filter cleared, which join the lines they sit on.
    const std::vector<scan::Component>* specks = nullptr;
    int factor = 1;
    // By component of `text`: an underline, part of its line's ink but no
    // letter (on a skewed line its box is as tall as a letter's, and a band
    // of it alone would be a line).
    const std::vector<bool>* underlines = nullptr;
};

// The lines of every block: the block's components copied to a plane of
// their own, its skew measured there when the block is at least
// OwnSkewHeight text heights tall and OwnSkewWidth cells wide and holds at
// least OwnSkewLines lines along `pageSkew`, and kept where it finds no
// more lines than `pageSkew` does (else `pageSkew`; a skew parting from
// `pageSkew` by under a cell across the block is taken as it is), then
// the scan analysis's profile, bands and extents along that skew, without slivers (SliverHeight); or where the lines bend, the
// lines found strip by strip (FindBentLines); then each line's ink
// (AssignLineInk, with the specks near the block); each line parted at
// white wider than the page's spaces (SplitAtWideGaps, its thresholds from
// the white along all the page's lines); each line's ink gives both its
// outline (SetOutlines) and its baseline (FindBaselines). Lines are clipped to the page (pageWidth x pageHeight),
// their bands not.
std::vector<BlockLines> FindBlockLines(const BlockInk& ink, const std::vector<Block>& blocks,
                                       const scan::TextSize& text, double pageSkew, std::int32_t threshold,
                                       int pageWidth, int pageHeight);

} // namespace page
