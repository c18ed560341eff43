#pragma once

#include "linefinder/Geometry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace linefinder {

// One text line: its box, and on a straightened page its rotated rectangle
// (top-left, top-right, bottom-right, bottom-left as displayed).
struct Line {
    Box box;
    std::optional<std::array<Point, 4>> polygon;
    // The line's baseline, left to right (empty where none was found).
    Polyline baseline;
    // The index in the page's regions of the text region holding the line.
    std::size_t region = 0;
    // The page analysis's outline of the line's ink: a polygon around its
    // letters (pixel edges, clockwise from the top-left), its box the
    // outline's bounds. Empty where the analysis traced none (the exact
    // analysis).
    Polygon outline = {};
};

// What a region of the page holds.
enum class RegionKind {
    Text,      // text lines
    Image,     // a picture, woodcut or decorated initial
    Separator, // a rule: a column separator or a line between blocks
};

// The role of a text region, where the analysis can tell it.
enum class TextType {
    Unknown,
    Paragraph,
    Heading,
    Header,        // running header
    PageNumber,
    Marginalia,
    Footnote,
    CatchWord,
    SignatureMark,
};

// One region of the page, in reading order among the page's regions.
struct Region {
    RegionKind kind = RegionKind::Text;
    TextType type = TextType::Unknown; // text regions only
    Box box;
    // The region's outline where it is not its box; empty: the box.
    Polygon outline;
    // Text regions: the indices in the page's lines of its lines, in
    // reading order.
    std::vector<std::size_t> lines;
};

} // namespace linefinder
