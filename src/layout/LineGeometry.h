#pragma once

#include "layout/PageLayout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace layout {

// A pixel of the page: whole, non-negative coordinates inside the image.
struct Pixel {
    int x = 0;
    int y = 0;
};

// A line's outline as four page pixels: its polygon when it has one, else the
// corners of its box, clockwise from the top-left. Every point is rounded to
// the nearest pixel and clipped to the image (0..width-1, 0..height-1).
std::array<Pixel, 4> LineOutline(const Line& line, int imageWidth, int imageHeight);

// The outline as "x,y x,y x,y x,y".
std::string PointsText(const std::array<Pixel, 4>& outline);

// The smallest box holding every point.
Box BoundingBox(const std::vector<Pixel>& points);

// The page's lines top to bottom (then left to right; equal lines keep their
// order), with their outlines.
struct PlacedLine {
    const Line* line = nullptr;
    std::array<Pixel, 4> outline;
    Box box; // bounding box of the outline
};
std::vector<PlacedLine> PlaceLines(const PageLayout& page);

// The box holding every placed line (meaningless for no lines).
Box RegionBox(const std::vector<PlacedLine>& lines);

// The skew as an angle in (-180, 180], or nothing when absent or not finite.
std::optional<double> NormalisedSkew(const PageLayout& page);

} // namespace layout
