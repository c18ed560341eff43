#pragma once

// A page's whole analysis in one call, as the command line runs it: the row
// profile, the bands, then their extents. The window runs the same three
// steps (LineBands.h) from its two buttons, drawing between them.

#include "analysis/InkBytes.h"
#include "platform/graphics/Image.h"
#include "linefinder/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace analysis {

struct AnalysisSettings {
    std::int32_t threshold = 10;
    // false: the window's analysis (the top-left PageWidth x PageHeight, at
    // most MaxLines lines); true: every row and column of the page, as many
    // lines as it has.
    bool wholePage = false;
};

// What "Button1" then "Button2" compute for one page.
struct PageAnalysis {
    int regionWidth = 0;
    int regionHeight = 0;
    std::vector<std::int32_t> rowCounts; // one per analysed row
    std::int32_t maxRowCount = 0;
    std::vector<linefinder::Box> lines;           // bands: inclusive page coordinates, top to bottom
    bool dropped = false;                // more lines than the table holds
};

// The most bands a page of `height` rows can hold: each band but the last
// needs an ink row and at least one blank row below it.
std::size_t BandCapacity(int height);

// Throws Exception where row access fails (a page shorter than the region).
PageAnalysis AnalysePage(const AnalysisBytes& page, const AnalysisSettings& settings);

// The same in two steps, for a caller that looks at the row profile before
// it goes on: the region and its row profile ("Button1"'s counts), then the
// bands and their extents on them.
PageAnalysis CountRegion(const AnalysisBytes& page, const AnalysisSettings& settings);
void FindCountedLines(const AnalysisBytes& page, const AnalysisSettings& settings, PageAnalysis& counted);

// Whether the page covers the whole region the settings analyse, so that
// the region's row counts are also the auto rule's.
bool CoversRegion(const AnalysisBytes& page, const AnalysisSettings& settings);

// The same on the image's analysis bytes (InkBytes), made in a buffer kept
// per thread and reused from page to page.
PageAnalysis AnalysePage(const ImageView& page, const AnalysisSettings& settings);

} // namespace analysis
