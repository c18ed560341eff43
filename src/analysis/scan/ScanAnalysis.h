#pragma once

#include "analysis/scan/GreyView.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/Tuning.h"
#include "linefinder/Geometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace scan {

// A point in the page's pixel edges: the vocabulary's.
using linefinder::Point;

// One line of text, in the original page's pixels.
struct ScanLine {
    // Inclusive axis-aligned box, clipped to the page.
    std::int32_t left, top, right, bottom;
    // When the page was straightened: the line's rotated rectangle, corners
    // top-left, top-right, bottom-right, bottom-left as displayed (pixel
    // edges, so a pixel (x, y) is inside when (x + 0.5, y + 0.5) is). May
    // reach past the page's edges.
    bool hasPolygon = false;
    std::array<Point, 4> polygon{};
    // Where the page analysis traced the line's ink: the polygon around it
    // (pixel edges, as `polygon`), clockwise from its top-left; the box is
    // then its bounds, clipped to the page.
    std::vector<Point> outline = {};
};

struct ScanResult {
    std::vector<ScanLine> lines;  // top to bottom as read along the lines
    double skew = 0.0;            // degrees, positive: lines rise to the right
    bool straightened = false;    // lines carry polygons
    const char* ink = "exact";    // the binarisation: "exact" or "normalised-otsu"
};

// The scan analysis of a whole page: ink, specks, skew, then the lines along
// the page's skew. `threshold` is the number of blank page rows (empty or a
// deep valley of the profile, measured across the lines) allowed inside a
// line.
ScanResult AnalyseScan(const GreyView& page, std::int32_t threshold);

// The stages after the ink: specks, skew and lines of a plane found on a
// page of pageWidth x pageHeight pixels (AnalyseScan with an ink of one's
// own; `ink` names it in the result).
ScanResult AnalyseInk(InkGrid plane, int pageWidth, int pageHeight, std::int32_t threshold, const char* ink);

// The window's ink bytes of a region (a GreyView::Region of the page, or the
// page): 255 paper, 0 ink, width x height without padding, at full
// resolution and not straightened, specks removed.
std::vector<std::uint8_t> InkBytes(const GreyView& region);

} // namespace scan
