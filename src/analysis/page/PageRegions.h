#pragma once

#include "analysis/scan/ScanAnalysis.h"
#include "linefinder/Geometry.h"
#include "linefinder/PageContent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace page {

// An inclusive box in the page's pixels, a region's kind and a text
// region's role, where the page shows it: the vocabulary's.
using PixelBox = linefinder::Box;
using linefinder::RegionKind;
using TextRole = linefinder::TextType;

struct PageRegion {
    RegionKind kind = RegionKind::Text;
    TextRole role = TextRole::Unknown;
    PixelBox box;
    std::vector<std::size_t> lines; // text: indices into PageResult::lines
    // Text: a rectilinear polygon around its lines in pixel edges, clockwise;
    // empty where it is the box (RegionOutline.h).
    std::vector<scan::Point> outline = {};
};

struct PageLine {
    scan::ScanLine line;
    std::vector<scan::Point> baseline; // left to right, in the page's pixels
    std::size_t region = 0;            // index into PageResult::regions
};

// The page analysis's result: regions in reading order, and the lines in
// reading order across them (each region's lines top to bottom).
struct PageResult {
    std::vector<PageLine> lines;
    std::vector<PageRegion> regions;
    std::optional<PixelBox> printSpace;
    double skew = 0.0;         // the page's, degrees, as scan::ScanResult::skew
    bool straightened = false; // some region's lines carry polygons
    scan::InkRule ink = scan::InkRule::Exact;
};

} // namespace page
