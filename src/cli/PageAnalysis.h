#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <vector>

namespace cli {

struct AnalysisSettings {
    std::int32_t threshold = 10;
    // false: the window's analysis (top-left 640 x 480, at most 32 lines);
    // true: every row and column of the page, as many lines as it has.
    bool wholePage = false;
};

// What "Button1" then "Button2" compute for one page.
struct PageAnalysis {
    int regionWidth = 0;
    int regionHeight = 0;
    std::vector<std::int32_t> rowCounts; // one per analysed row
    std::int32_t maxRowCount = 0;
    std::vector<TRect> lines;            // inclusive page coordinates, top to bottom
    bool dropped = false;                // more lines than the table holds
};

// The most bands a page of `height` rows can hold: each band but the last
// needs an ink row and at least one blank row below it.
std::size_t BandCapacity(int height);

// Throws Exception where row access fails (a page shorter than the region).
PageAnalysis AnalysePage(const TBitmap& page, const AnalysisSettings& settings);

} // namespace cli
