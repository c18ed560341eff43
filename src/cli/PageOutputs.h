#pragma once

// What the layout files and line images of one page are made from, apart
// from how the page was analysed: whatever analysis ran fills it.

#include "analysis/PageAnalysis.h"
#include "analysis/scan/ScanAnalysis.h"
#include "layout/PageLayout.h"
#include "platform/graphics/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// One line: its box in inclusive page coordinates, and on a straightened
// page its outline on the original page (layout::Line).
using OutputLine = layout::Line;

// What the layout files say (lines in reading order, top to bottom; skew
// anticlockwise, absent when not measured), and which page of its file it is.
struct PageOutputs : layout::PageLayout {
    int pageNumber = 0; // 1-based within a file of several pages; 0 for a single page
};

// The outputs of the exact analysis: boxes, no skew, the ink rule "exact".
PageOutputs OutputsOf(const std::string& fileName, int pageNumber, const Image& page,
                      const analysis::PageAnalysis& analysis);

// The outputs of the scan analysis: boxes, and on a straightened page each
// line's polygon and the page's skew; its binarisation as the ink rule.
PageOutputs OutputsOf(const std::string& fileName, int pageNumber, const Image& page, const scan::ScanResult& result);

} // namespace cli
