#pragma once

#include "layout/PageLayout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace layout {

// `point` clipped to the image (0..width-1, 0..height-1): a pixel of the page.
Point PagePixel(Point point, int imageWidth, int imageHeight);

// A line's outline as page pixels, clockwise from the top-left: its traced
// outline when it has one (its corners moved onto the centres of the rim's
// pixels, so that its bounds are the line's box), else its polygon, else
// the corners of its box. Every point is clipped to the image.
std::vector<Point> LineOutline(const Line& line, int imageWidth, int imageHeight);

// The corners of `box` clipped to the image, clockwise from the top-left.
std::array<Point, 4> BoxCorners(const Box& box, int imageWidth, int imageHeight);

// The points as "x,y x,y ...".
std::string PointsText(const std::vector<Point>& points);
std::string PointsText(const std::array<Point, 4>& outline);

// The smallest box holding every point.
Box BoundingBox(const std::vector<Point>& points);

// A line as the files write it: its outline, the outline's bounding box and
// its baseline in page pixels (empty where it has none).
struct PlacedLine {
    const Line* line = nullptr;
    std::vector<Point> outline;
    Box box; // bounding box of the outline
    std::vector<Point> baseline;
};

// The page's lines top to bottom (then left to right; equal lines keep their
// order), with their outlines.
std::vector<PlacedLine> PlaceLines(const PageLayout& page);

// A region as the files write it, in reading order.
struct PlacedRegion {
    RegionKind kind = RegionKind::Text;
    TextType type = TextType::Unknown;
    std::vector<Point> outline; // clockwise; the box's four corners where it is a rectangle
    bool rectangle = true;      // whether `outline` is the box's corners
    Box box;                    // bounding box of the outline
    std::vector<PlacedLine> lines;
};

// The page's regions in reading order, each text region's lines in theirs
// (a line index past the page's lines is skipped). A page without regions
// has one text region holding every line top to bottom, boxed by them, or
// none when it has no lines.
std::vector<PlacedRegion> PlaceRegions(const PageLayout& page);

// The page's print space clipped to the image; the whole image where the
// page has none.
Box PrintSpaceBox(const PageLayout& page);

// The box holding every placed line (meaningless for no lines).
Box RegionBox(const std::vector<PlacedLine>& lines);

// The skew as an angle in (-180, 180], or nothing when absent or not finite.
std::optional<double> NormalisedSkew(const PageLayout& page);

} // namespace layout
