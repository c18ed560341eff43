#pragma once

#include "linefinder/PageContent.h"
#include "linefinder/Version.h"

#include <optional>
#include <string>
#include <vector>

namespace layout {

// The writers take the page's content in the vocabulary's terms.
using linefinder::Box;
using linefinder::Line;
using linefinder::PageFacts;
using linefinder::Point;
using linefinder::Region;
using linefinder::RegionKind;
using linefinder::TextType;
using linefinder::TextTypeName;

// Everything the layout files say about one page.
struct PageLayout {
    // The image named (its file name need not be valid UTF-8), its size and
    // resolution.
    PageFacts facts;
    std::vector<Line> lines;
    // The regions in reading order, each text region with its lines. Empty:
    // every line in one text region, top to bottom whatever the order of
    // `lines`.
    std::vector<Region> regions;
    // The part of the page holding its content; absent where not looked for.
    std::optional<Box> printSpace;
    // The angle in degrees by which the text lines are turned anticlockwise
    // on the image as seen (a line rising to the right is positive); absent
    // when the page was not measured for skew.
    std::optional<double> skewDegrees;
    std::string inkMethod;     // how ink was told from paper, e.g. "exact"
    std::string creatorName = "linefinder";
    std::string creatorVersion = LINEFINDER_VERSION_STRING;
};

// "name version" of the program that found the lines.
std::string CreatorText(const PageLayout& page);

} // namespace layout
