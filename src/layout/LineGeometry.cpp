/*
 * Turns a page's lines and regions into the pixel outlines, boxes and baselines the layout writers
 * print, and formats points and skew for them. Every point passes through PagePixel, so nothing
 * lies outside the image. Traced outlines, given on pixel edges, go through RimPixels to land on
 * the centres of their rim pixels; polygons and boxes are only clipped. PlaceRegions is the entry
 * for a page: it places each region's lines through Placed, or, when there are no regions, sorts
 * all lines with PlaceLines and boxes them with RegionBox.
 */
#include "layout/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace layout {

namespace {

// A size of zero or less clamps to 0 rather than to -1, which would give std::clamp a high bound
// below its low one.
std::int32_t ClipToRange(std::int32_t value, int size)
{
    return std::clamp(value, std::int32_t{0}, std::int32_t{std::max(size - 1, 0)});
}

// A polygon of horizontal and vertical edges in pixel edges, clockwise, as
// the pixels it holds: each corner moved half a pixel inwards along both
// its edges, onto the centre of the pixel at the outline's rim. Corners of
// slanting edges are kept.
std::vector<Point> RimPixels(const std::vector<Point>& edges, int imageWidth, int imageHeight)
{
    // Example: the clockwise rectangle (0,0) (10,0) (10,5) (0,5) holds pixels 0..9 by 0..4; its
    // corners' normal sums are (1,1), (-1,1), (-1,-1) and (1,-1), so the result is (0,0) (9,0)
    // (9,4) (0,4).
    const std::size_t n = edges.size();
    std::vector<Point> pixels;
    pixels.reserve(n);
    // The inward normal of edge a -> b (the inside lies to its right).
    const auto inward = [](const Point& a, const Point& b) {
        const std::int32_t dx = b.x - a.x, dy = b.y - a.y;
        // A rightward edge gives (0,1) and a downward one (-1,0); with y growing downwards, both
        // point into a clockwise outline.
        return Point{dy == 0 ? 0 : dy < 0 ? 1 : -1, dx == 0 ? 0 : dx > 0 ? 1 : -1};
    };
    // A corner at pixel edge e whose inward normals sum to s lies on pixel
    // e - 1 when the inside is below e (s < 0), else on pixel e.
    const auto onRim = [](std::int32_t edge, std::int32_t normals) { return normals < 0 ? edge - 1 : edge; };
    for (std::size_t i = 0; i < n; ++i) {
        const Point& before = edges[(i + n - 1) % n];
        const Point& at = edges[i];
        const Point& after = edges[(i + 1) % n];
        // A point in the middle of a straight edge also passes; its normals add to 2 on one axis
        // and 0 on the other, which moves it onto the same rim as the edge.
        const bool straight = (before.x == at.x || before.y == at.y) && (after.x == at.x || after.y == at.y);
        if (!straight) {
            pixels.push_back(PagePixel(at, imageWidth, imageHeight));
            continue;
        }
        const Point a = inward(before, at), b = inward(at, after);
        pixels.push_back(PagePixel({onRim(at.x, a.x + b.x), onRim(at.y, a.y + b.y)}, imageWidth, imageHeight));
    }
    return pixels;
}

PlacedLine Placed(const Line& line, int imageWidth, int imageHeight)
{
    // The line pointer refers into page.lines, so a PlacedLine is only usable while that page and
    // its vector of lines stay as they are.
    PlacedLine p{&line, LineOutline(line, imageWidth, imageHeight), {}, {}};
    p.box = BoundingBox(p.outline);
    for (const Point& point : line.baseline)
        p.baseline.push_back(PagePixel(point, imageWidth, imageHeight));
    return p;
}

PlacedRegion PlaceRegion(const PageLayout& page, const Region& region)
{
    PlacedRegion placed;
    placed.kind = region.kind;
    placed.type = region.kind == RegionKind::Text ? region.type : TextType::Unknown;
    placed.rectangle = region.outline.size() < 3; // fewer points outline nothing
    if (placed.rectangle) {
        const auto corners = BoxCorners(region.box, page.facts.width, page.facts.height);
        placed.outline.assign(corners.begin(), corners.end());
    } else {
        placed.outline = RimPixels(region.outline, page.facts.width, page.facts.height);
    }
    placed.box = BoundingBox(placed.outline);
    // Only text regions carry lines; any indices held by a region of another kind are ignored.
    if (region.kind == RegionKind::Text)
        for (const std::size_t index : region.lines)
            if (index < page.lines.size())
                placed.lines.push_back(Placed(page.lines[index], page.facts.width, page.facts.height));
    return placed;
}

} // namespace

Point PagePixel(Point point, int imageWidth, int imageHeight)
{
    return {ClipToRange(point.x, imageWidth), ClipToRange(point.y, imageHeight)};
}

std::vector<Point> LineOutline(const Line& line, int imageWidth, int imageHeight)
{
    // Three points are the fewest that outline an area. A shorter trace falls back to the polygon
    // or box, whose corners are clipped but not moved onto rim pixels, so a box's right and bottom
    // stay as given.
    if (line.outline.size() >= 3)
        return RimPixels(line.outline, imageWidth, imageHeight);
    std::array<Point, 4> corners;
    if (line.polygon)
        corners = *line.polygon;
    else
        corners = {{{line.box.left, line.box.top},
                    {line.box.right, line.box.top},
                    {line.box.right, line.box.bottom},
                    {line.box.left, line.box.bottom}}};
    std::vector<Point> outline;
    for (const Point& corner : corners)
        outline.push_back(PagePixel(corner, imageWidth, imageHeight));
    return outline;
}

std::array<Point, 4> BoxCorners(const Box& box, int imageWidth, int imageHeight)
{
    const Point topLeft = PagePixel({box.left, box.top}, imageWidth, imageHeight);
    const Point bottomRight = PagePixel({box.right, box.bottom}, imageWidth, imageHeight);
    return {{topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}}};
}

Box BoundingBox(const std::vector<Point>& points)
{
    // Starting from the first point avoids sentinel extremes, but it requires points to be
    // non-empty, because front() on an empty vector is undefined.
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

std::vector<PlacedLine> PlaceLines(const PageLayout& page)
{
    std::vector<PlacedLine> placed;
    placed.reserve(page.lines.size());
    for (const Line& line : page.lines)
        placed.push_back(Placed(line, page.facts.width, page.facts.height));
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedLine& a, const PlacedLine& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    return placed;
}

std::vector<PlacedRegion> PlaceRegions(const PageLayout& page)
{
    std::vector<PlacedRegion> regions;
    // With no regions, the page gets a single region boxed by its lines; its kind, type and
    // rectangle flag keep the PlacedRegion defaults (Text, Unknown, true).
    if (page.regions.empty()) {
        PlacedRegion all;
        all.lines = PlaceLines(page);
        if (all.lines.empty())
            return regions;
        // Example: lines boxed (10,20)-(50,30) and (5,40)-(60,48) give the region (5,20)-(60,48).
        all.box = RegionBox(all.lines);
        const auto corners = BoxCorners(all.box, page.facts.width, page.facts.height);
        all.outline.assign(corners.begin(), corners.end());
        regions.push_back(std::move(all));
        return regions;
    }
    for (const Region& region : page.regions)
        regions.push_back(PlaceRegion(page, region));
    return regions;
}

Box PrintSpaceBox(const PageLayout& page)
{
    const Box whole{0, 0, page.facts.width - 1, page.facts.height - 1};
    if (!page.printSpace)
        return whole;
    const auto corners = BoxCorners(*page.printSpace, page.facts.width, page.facts.height);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

std::string PointsText(const std::vector<Point>& points)
{
    std::string text;
    for (const Point& p : points) {
        if (!text.empty())
            text += ' ';
        // Example: (3,4) and (10,2) give "3,4 10,2"; no points give an empty string.
        text += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return text;
}

std::string PointsText(const std::array<Point, 4>& outline)
{
    return PointsText(std::vector<Point>(outline.begin(), outline.end()));
}

Box RegionBox(const std::vector<PlacedLine>& lines)
{
    std::vector<Point> corners;
    for (const PlacedLine& line : lines) {
        corners.push_back({line.box.left, line.box.top});
        corners.push_back({line.box.right, line.box.bottom});
    }
    return corners.empty() ? Box{} : BoundingBox(corners);
}

std::optional<double> NormalisedSkew(const PageLayout& page)
{
    if (!page.skewDegrees || !std::isfinite(*page.skewDegrees))
        return std::nullopt;
    // Rounded to the thousandths written, so that no angle prints as -180.
    double angle = std::fmod(std::round(*page.skewDegrees * 1000.0) / 1000.0, 360.0); // (-360, 360)
    if (angle > 180.0)
        angle -= 360.0;
    else if (angle <= -180.0)
        angle += 360.0;
    return angle;
}

} // namespace layout
