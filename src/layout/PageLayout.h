#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace layout {

// The version of this build (the CMake project version).
const char* LinefinderVersion();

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
};

// Everything the layout files say about one page.
struct PageLayout {
    std::string imageFileName; // bytes as given; need not be valid UTF-8
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<Line> lines;   // written top to bottom whatever the order here
    // The angle in degrees by which the text lines are turned anticlockwise
    // on the image as seen (a line rising to the right is positive); absent
    // when the page was not measured for skew.
    std::optional<double> skewDegrees;
    std::string inkMethod;     // how ink was told from paper, e.g. "exact"
    std::string creatorName = "linefinder";
    std::string creatorVersion = LinefinderVersion();
};

// "name version" of the program that found the lines.
std::string CreatorText(const PageLayout& page);

} // namespace layout
