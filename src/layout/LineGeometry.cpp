#include "layout/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace layout {

namespace {

int ClipToRange(double value, int size)
{
    const double limit = std::max(size - 1, 0);
    return static_cast<int>(std::clamp(std::round(value), 0.0, limit));
}

Pixel PagePixel(Point point, int imageWidth, int imageHeight)
{
    return {ClipToRange(point.x, imageWidth), ClipToRange(point.y, imageHeight)};
}

} // namespace

std::array<Pixel, 4> LineOutline(const Line& line, int imageWidth, int imageHeight)
{
    std::array<Point, 4> corners;
    if (line.polygon)
        corners = *line.polygon;
    else
        corners = {{{double(line.box.left), double(line.box.top)},
                    {double(line.box.right), double(line.box.top)},
                    {double(line.box.right), double(line.box.bottom)},
                    {double(line.box.left), double(line.box.bottom)}}};
    std::array<Pixel, 4> outline;
    for (std::size_t i = 0; i < corners.size(); ++i)
        outline[i] = PagePixel(corners[i], imageWidth, imageHeight);
    return outline;
}

Box BoundingBox(const std::vector<Pixel>& points)
{
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Pixel& p : points) {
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
    for (const Line& line : page.lines) {
        PlacedLine p{&line, LineOutline(line, page.imageWidth, page.imageHeight), {}};
        p.box = BoundingBox({p.outline.begin(), p.outline.end()});
        placed.push_back(p);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedLine& a, const PlacedLine& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    return placed;
}

std::string PointsText(const std::array<Pixel, 4>& outline)
{
    std::string text;
    for (const Pixel& p : outline) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return text;
}

Box RegionBox(const std::vector<PlacedLine>& lines)
{
    std::vector<Pixel> corners;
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
