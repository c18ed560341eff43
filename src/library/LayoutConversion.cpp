#include "LayoutConversion.h"

namespace linefinder::detail {

namespace {

layout::Point ToLayout(Point point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

layout::Box ToLayout(const Box& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

std::vector<layout::Point> ToLayout(const std::vector<Point>& points)
{
    std::vector<layout::Point> out;
    out.reserve(points.size());
    for (const Point& point : points)
        out.push_back(ToLayout(point));
    return out;
}

layout::RegionKind ToLayout(RegionKind kind)
{
    switch (kind) {
    case RegionKind::Image:
        return layout::RegionKind::Image;
    case RegionKind::Separator:
        return layout::RegionKind::Separator;
    default:
        return layout::RegionKind::Text;
    }
}

} // namespace

layout::TextType ToLayout(TextType type)
{
    switch (type) {
    case TextType::Paragraph:
        return layout::TextType::Paragraph;
    case TextType::Heading:
        return layout::TextType::Heading;
    case TextType::Header:
        return layout::TextType::Header;
    case TextType::PageNumber:
        return layout::TextType::PageNumber;
    case TextType::Marginalia:
        return layout::TextType::Marginalia;
    case TextType::Footnote:
        return layout::TextType::Footnote;
    case TextType::CatchWord:
        return layout::TextType::CatchWord;
    case TextType::SignatureMark:
        return layout::TextType::SignatureMark;
    default:
        return layout::TextType::Unknown;
    }
}

layout::PageLayout ToLayout(const PageLines& page)
{
    layout::PageLayout out;
    out.imageFileName = page.fileName;
    out.imageWidth = page.width;
    out.imageHeight = page.height;
    out.skewDegrees = page.skew;
    out.inkMethod = page.ink;
    out.xResolution = page.xResolution;
    out.yResolution = page.yResolution;
    if (page.printSpace)
        out.printSpace = ToLayout(*page.printSpace);
    out.lines.reserve(page.lines.size());
    for (const Line& line : page.lines) {
        layout::Line l;
        l.box = {line.left, line.top, line.right, line.bottom};
        if (line.polygon) {
            std::array<layout::Point, 4> corners;
            for (std::size_t i = 0; i < corners.size(); ++i)
                corners[i] = ToLayout((*line.polygon)[i]);
            l.polygon = corners;
        }
        l.baseline = ToLayout(line.baseline);
        out.lines.push_back(std::move(l));
    }
    for (const Region& region : page.regions)
        out.regions.push_back({ToLayout(region.kind), ToLayout(region.type), ToLayout(region.box),
                               ToLayout(region.outline), region.lines});
    return out;
}

} // namespace linefinder::detail
