#include "layout/LayoutFiles.h"

#include "layout/LineGeometry.h"
#include "layout/XmlText.h"
#include "layout/XmlWriter.h"

namespace layout {

namespace {

constexpr const char* Namespace = "http://www.loc.gov/standards/alto/ns-v4#";
constexpr const char* SchemaLocation =
    "http://www.loc.gov/standards/alto/ns-v4# http://www.loc.gov/standards/alto/v4/alto-4-4.xsd";
constexpr const char* ProcessingId = "processing_1";

// ALTO's positions count the right and bottom edges as exclusive.
void WritePosition(XmlWriter& xml, const Box& box)
{
    xml.Attribute("HPOS", box.left);
    xml.Attribute("VPOS", box.top);
    xml.Attribute("WIDTH", static_cast<long long>(box.right) - box.left + 1);
    xml.Attribute("HEIGHT", static_cast<long long>(box.bottom) - box.top + 1);
}

void WriteDescription(XmlWriter& xml, const PageLayout& page, std::chrono::system_clock::time_point created)
{
    xml.Start("Description");
    WriteElement(xml, "MeasurementUnit", "pixel");
    xml.Start("sourceImageInformation");
    WriteElement(xml, "fileName", page.imageFileName);
    xml.End();
    xml.Start("Processing");
    xml.Attribute("ID", ProcessingId);
    WriteElement(xml, "processingCategory", "contentGeneration");
    WriteElement(xml, "processingDateTime", FormatUtcDateTime(created));
    WriteElement(xml, "processingStepDescription", "text lines found");
    if (!page.inkMethod.empty())
        WriteElement(xml, "processingStepSettings", "ink: " + page.inkMethod);
    xml.Start("processingSoftware");
    WriteElement(xml, "softwareName", page.creatorName);
    if (!page.creatorVersion.empty())
        WriteElement(xml, "softwareVersion", page.creatorVersion);
    xml.End();
    xml.End();
    xml.End();
}

void WriteTextBlock(XmlWriter& xml, const std::vector<PlacedLine>& lines)
{
    xml.Start("TextBlock");
    xml.Attribute("ID", "block_1");
    WritePosition(xml, RegionBox(lines));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        xml.Start("TextLine");
        xml.Attribute("ID", "line_" + number);
        WritePosition(xml, lines[i].box);
        if (lines[i].line->polygon) {
            xml.Start("Shape");
            xml.Start("Polygon");
            xml.Attribute("POINTS", PointsText(lines[i].outline));
            xml.End();
            xml.End();
        }
        // A line must hold a String; no text was recognised, so it is empty.
        xml.Start("String");
        xml.Attribute("ID", "string_" + number);
        WritePosition(xml, lines[i].box);
        xml.Attribute("CONTENT", "");
        xml.End();
        xml.End();
    }
    xml.End();
}

} // namespace

std::string FormatAlto(const PageLayout& page, std::chrono::system_clock::time_point created)
{
    const std::vector<PlacedLine> lines = PlaceLines(page);
    XmlWriter xml;
    xml.StartRoot("alto", Namespace, SchemaLocation);
    xml.Attribute("SCHEMAVERSION", "4.4");
    WriteDescription(xml, page, created);

    xml.Start("Layout");
    xml.Start("Page");
    xml.Attribute("ID", "page_1");
    xml.Attribute("PHYSICAL_IMG_NR", 1);
    xml.Attribute("WIDTH", page.imageWidth);
    xml.Attribute("HEIGHT", page.imageHeight);
    xml.Attribute("PROCESSING", ProcessingId);
    // ROTATION is the text's anticlockwise turn on the page: the skew.
    if (const auto skew = NormalisedSkew(page))
        xml.Attribute("ROTATION", FormatDecimal(*skew));
    xml.Start("PrintSpace");
    WritePosition(xml, {0, 0, page.imageWidth - 1, page.imageHeight - 1});
    if (!lines.empty())
        WriteTextBlock(xml, lines);
    return xml.Finish();
}

} // namespace layout
