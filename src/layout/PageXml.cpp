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
constexpr const char* RegionId = "region_1";

// Inclusive pixel coordinates, as PAGE's points name pixels.
void WriteCoords(XmlWriter& xml, const std::array<Pixel, 4>& outline)
{
    xml.Start("Coords");
    xml.Attribute("points", PointsText(outline));
    xml.End();
}

void WriteMetadata(XmlWriter& xml, const PageLayout& page, std::chrono::system_clock::time_point created)
{
    const std::string time = FormatUtcDateTime(created);
    xml.Start("Metadata");
    WriteElement(xml, "Creator", CreatorText(page));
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

void WriteReadingOrder(XmlWriter& xml)
{
    xml.Start("ReadingOrder");
    xml.Start("OrderedGroup");
    xml.Attribute("id", "reading_order");
    xml.Start("RegionRefIndexed");
    xml.Attribute("index", 0);
    xml.Attribute("regionRef", RegionId);
    xml.End();
    xml.End();
    xml.End();
}

void WriteTextRegion(XmlWriter& xml, const std::vector<PlacedLine>& lines)
{
    const Box region = RegionBox(lines);
    xml.Start("TextRegion");
    xml.Attribute("id", RegionId);
    WriteCoords(xml, {{{region.left, region.top},
                       {region.right, region.top},
                       {region.right, region.bottom},
                       {region.left, region.bottom}}});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        xml.Start("TextLine");
        xml.Attribute("id", "line_" + std::to_string(i + 1));
        WriteCoords(xml, lines[i].outline);
        xml.End();
    }
    xml.End();
}

} // namespace

std::string FormatPageXml(const PageLayout& page, std::chrono::system_clock::time_point created)
{
    const std::vector<PlacedLine> lines = PlaceLines(page);
    XmlWriter xml;
    xml.StartRoot("PcGts", Namespace, SchemaLocation);
    WriteMetadata(xml, page, created);

    xml.Start("Page");
    xml.Attribute("imageFilename", page.imageFileName);
    xml.Attribute("imageWidth", page.imageWidth);
    xml.Attribute("imageHeight", page.imageHeight);
    // PAGE's orientation is the clockwise turn that corrects the skew, which
    // is the skew itself as measured here (text turned anticlockwise).
    if (const auto skew = NormalisedSkew(page))
        xml.Attribute("orientation", FormatDecimal(*skew));
    if (!lines.empty()) {
        WriteReadingOrder(xml);
        WriteTextRegion(xml, lines);
    }
    return xml.Finish();
}

} // namespace layout
