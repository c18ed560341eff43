/*
 * Writes one page as a PAGE XML document: Metadata first, then a Page element with the image's
 * facts, the skew, the print space as a Border, a reading order, and the regions with their lines.
 * Regions and lines come from PlaceRegions. Region ids are built by RegionId from each region's
 * position in that list, which ties every RegionRefIndexed in the reading order to its region.
 * Lines are numbered once across the whole page, and the counter passes through WriteRegion from
 * region to region.
 */
#include "layout/LayoutFiles.h"

#include "layout/LineGeometry.h"
#include "layout/XmlText.h"
#include "layout/XmlWriter.h"

namespace layout {

namespace {

constexpr const char* Namespace = "http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15";
constexpr const char* SchemaLocation =
    "http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15 "
    "http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15/pagecontent.xsd";

std::string RegionId(std::size_t index)
{
    // Ids are 1-based while reading-order indexes are 0-based, so the region at index 0 is
    // region_1 with index 0.
    return "region_" + std::to_string(index + 1);
}

const char* RegionElement(RegionKind kind)
{
    switch (kind) {
    case RegionKind::Image:
        return "ImageRegion";
    case RegionKind::Separator:
        return "SeparatorRegion";
    // Every kind other than Image and Separator, including Text, is written as a TextRegion.
    default:
        return "TextRegion";
    }
}

// Inclusive pixel coordinates, as PAGE's points name pixels.
void WritePoints(XmlWriter& xml, const char* element, const std::vector<Point>& points)
{
    xml.Start(element);
    xml.Attribute("points", PointsText(points));
    xml.End();
}

void WriteCoords(XmlWriter& xml, const std::vector<Point>& outline) { WritePoints(xml, "Coords", outline); }

void WriteMetadata(XmlWriter& xml, const PageLayout& page, std::chrono::system_clock::time_point created)
{
    const std::string time = FormatUtcDateTime(created);
    xml.Start("Metadata");
    WriteElement(xml, "Creator", CreatorText(page));
    // Created and LastChange carry the same time string.
    WriteElement(xml, "Created", time);
    WriteElement(xml, "LastChange", time);
    if (!page.inkMethod.empty()) {
        xml.Start("MetadataItem");
        xml.Attribute("type", "processingStep");
        xml.Attribute("name", "ink");
        xml.Attribute("value", page.inkMethod);
        xml.End();
    }
    xml.End();
}

void WriteResolution(XmlWriter& xml, const PageLayout& page)
{
    if (!page.facts.xResolution && !page.facts.yResolution)
        return;
    // When only one resolution is known, it stands for both axes: a y resolution of 300 alone
    // gives 300 for x and y.
    const double x = page.facts.xResolution.value_or(*page.facts.yResolution);
    xml.Attribute("imageXResolution", FormatDecimal(x));
    xml.Attribute("imageYResolution", FormatDecimal(page.facts.yResolution.value_or(x)));
    xml.Attribute("imageResolutionUnit", "PPI");
}

void WriteBorder(XmlWriter& xml, const PageLayout& page)
{
    if (!page.printSpace)
        return;
    const Box box = PrintSpaceBox(page);
    xml.Start("Border");
    WriteCoords(xml, {{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}});
    xml.End();
}

void WriteReadingOrder(XmlWriter& xml, std::size_t regions)
{
    xml.Start("ReadingOrder");
    xml.Start("OrderedGroup");
    xml.Attribute("id", "reading_order");
    for (std::size_t i = 0; i < regions; ++i) {
        xml.Start("RegionRefIndexed");
        xml.Attribute("index", static_cast<long long>(i));
        xml.Attribute("regionRef", RegionId(i));
        xml.End();
    }
    xml.End();
    xml.End();
}

void WriteLine(XmlWriter& xml, const PlacedLine& line, std::size_t number)
{
    xml.Start("TextLine");
    xml.Attribute("id", "line_" + std::to_string(number));
    WriteCoords(xml, line.outline);
    // A baseline needs at least two points to form a line, so a one-point baseline is left out.
    if (line.baseline.size() >= 2)
        WritePoints(xml, "Baseline", line.baseline);
    xml.End();
}

// Lines are numbered across the page in reading order, from `lineNumber`.
void WriteRegion(XmlWriter& xml, const PlacedRegion& region, std::size_t index, std::size_t& lineNumber)
{
    xml.Start(RegionElement(region.kind));
    xml.Attribute("id", RegionId(index));
    if (region.type != TextType::Unknown)
        xml.Attribute("type", TextTypeName(region.type));
    WritePoints(xml, "Coords", region.outline);
    // lineNumber is shared by reference, so numbering carries on across regions: two regions of
    // three lines give line_1 to line_6.
    for (const PlacedLine& line : region.lines)
        WriteLine(xml, line, lineNumber++);
    xml.End();
}

} // namespace

std::string FormatPageXml(const PageLayout& page, std::chrono::system_clock::time_point created)
{
    const std::vector<PlacedRegion> regions = PlaceRegions(page);
    XmlWriter xml;
    xml.StartRoot("PcGts", Namespace, SchemaLocation);
    WriteMetadata(xml, page, created);

    xml.Start("Page");
    xml.Attribute("imageFilename", page.facts.fileName);
    xml.Attribute("imageWidth", page.facts.width);
    xml.Attribute("imageHeight", page.facts.height);
    // Every Page attribute must be written before its first child, because the libxml2 text writer
    // can only add attributes while the start tag is open; that is why resolution and orientation
    // come before WriteBorder.
    WriteResolution(xml, page);
    // PAGE's orientation is the clockwise turn that corrects the skew, which
    // is the skew itself as measured here (text turned anticlockwise).
    if (const auto skew = NormalisedSkew(page))
        xml.Attribute("orientation", FormatDecimal(*skew));
    WriteBorder(xml, page);
    if (!regions.empty())
        WriteReadingOrder(xml, regions.size());
    std::size_t lineNumber = 1;
    for (std::size_t i = 0; i < regions.size(); ++i)
        WriteRegion(xml, regions[i], i, lineNumber);
    // Finish closes the Page and PcGts elements that are still open.
    return xml.Finish();
}

} // namespace layout
