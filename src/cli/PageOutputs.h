#pragma once

// What the layout files and line images of one page are made from, apart
// from how the page was analysed: whatever analysis ran fills it.

#include "analysis/PageAnalysis.h"
#include "layout/PageLayout.h"
#include "platform/graphics/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// One line: its box in inclusive page coordinates, and on a straightened
// page its outline on the original page (layout::Line).
using OutputLine = layout::Line;

struct PageOutputs {
    std::string fileName;
    int pageNumber = 0; // 1-based within a file of several pages; 0 for a single page
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<OutputLine> lines; // in reading order, top to bottom
    std::optional<double> skewDegrees; // anticlockwise; absent when not measured
    std::string inkMethod;
};

// The outputs of the analysis the command line runs today: boxes, no skew,
// the palette-index ink rule ("exact").
PageOutputs OutputsOf(const std::string& fileName, const Image& page, const analysis::PageAnalysis& analysis);

} // namespace cli
