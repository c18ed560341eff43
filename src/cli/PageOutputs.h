#pragma once

// What the layout files and line images of one page are made from, apart
// from how the page was analysed: whatever analysis ran fills it.

#include "analysis/PageAnalysis.h"
#include "platform/graphics/Image.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct OutputPoint {
    double x = 0;
    double y = 0;
};

// One line: its box in inclusive page coordinates, and on a straightened
// page its outline on the original page (top-left, top-right, bottom-right,
// bottom-left of the straightened line).
struct OutputLine {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::optional<std::array<OutputPoint, 4>> polygon;
};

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
