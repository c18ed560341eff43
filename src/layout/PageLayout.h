#pragma once

#include "linefinder/Version.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace layout {

// A point in page coordinates (pixels, origin at the top-left corner, y down).
struct Point {
    double x = 0;
    double y = 0;
};

// Inclusive page coordinates: columns left..right, rows top..bottom.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One text line found on the page.
struct Line {
    Box box; // the outline when there is no polygon
    // On a straightened page, the line's outline in the original page's
    // coordinates, corners in order (top-left, top-right, bottom-right,
    // bottom-left of the straightened line); the files then give the
    // polygon's bounding box, not `box`, where a format wants a box.
    std::optional<std::array<Point, 4>> polygon;
    // The line's baseline, left to right; empty where none was found.
    std::vector<Point> baseline;
};

enum class RegionKind { Text, Image, Separator };

// A text region's role; Unknown writes none.
enum class TextType { Unknown, Paragraph, Heading, Header, PageNumber, Marginalia, Footnote, CatchWord, SignatureMark };

// The role's name in PAGE's TextRegion@type and the JSON ("page-number"),
// nullptr for Unknown.
const char* TextTypeName(TextType type);

// One region of the page.
struct Region {
    RegionKind kind = RegionKind::Text;
    TextType type = TextType::Unknown;
    Box box;
    std::vector<Point> outline;     // where it is not `box`; empty: the box
    std::vector<std::size_t> lines; // text regions: indices in PageLayout::lines, in reading order
};

// Everything the layout files say about one page.
struct PageLayout {
    std::string imageFileName; // the image named, bytes as given; need not be valid UTF-8
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<Line> lines;
    // The regions in reading order, each text region with its lines. Empty:
    // every line in one text region, top to bottom whatever the order of
    // `lines`.
    std::vector<Region> regions;
    // The part of the page holding its content; absent where not looked for.
    std::optional<Box> printSpace;
    // The image's resolution in dots per inch, where the file states it.
    std::optional<double> xResolution;
    std::optional<double> yResolution;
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
