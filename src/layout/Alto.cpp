/*
 * Writes one page's layout as an ALTO 4.4 document. It holds a Description of the source and
 * processing, a RoleTag for each text role in use, then the page's PrintSpace. The PrintSpace
 * holds one block per placed region, in PlaceRegions' order, and each text block holds its lines.
 * Blocks are numbered by their place in that list, and line numbers run on from block to block, so
 * identifiers are unique on the page.
 */
#include "layout/LayoutFiles.h"

#include "layout/LineGeometry.h"
#include "layout/XmlText.h"
#include "layout/XmlWriter.h"

#include <set>

namespace layout {

namespace {

constexpr const char* Namespace = "http://www.loc.gov/standards/alto/ns-v4#";
constexpr const char* SchemaLocation =
    "http://www.loc.gov/standards/alto/ns-v4# http://www.loc.gov/standards/alto/v4/alto-4-4.xsd";
constexpr const char* ProcessingId = "processing_1";

// ALTO's positions count the right and bottom edges as exclusive.
void WritePosition(XmlWriter& xml, const Box& box)
{
    // Example: a box from column 10 to 19 gives HPOS 10 and WIDTH 10. Widening to long long keeps
    // right - left + 1 from overflowing int.
    xml.Attribute("HPOS", box.left);
    xml.Attribute("VPOS", box.top);
    xml.Attribute("WIDTH", static_cast<long long>(box.right) - box.left + 1);
    xml.Attribute("HEIGHT", static_cast<long long>(box.bottom) - box.top + 1);
}

void WriteShape(XmlWriter& xml, const std::vector<Point>& outline)
{
    xml.Start("Shape");
    xml.Start("Polygon");
    xml.Attribute("POINTS", PointsText(outline));
    xml.End();
    xml.End();
}

// The tag naming a text region's role: "role_marginalia".
std::string RoleTagId(TextType type)
{
    return std::string("role_") + TextTypeName(type);
}

void WriteDescription(XmlWriter& xml, const PageLayout& page, std::chrono::system_clock::time_point created)
{
    xml.Start("Description");
    WriteElement(xml, "MeasurementUnit", "pixel");
    xml.Start("sourceImageInformation");
    WriteElement(xml, "fileName", page.facts.fileName);
    xml.End();
    xml.Start("Processing");
    xml.Attribute("ID", ProcessingId);
    WriteElement(xml, "processingCategory", "contentGeneration");
    WriteElement(xml, "processingDateTime", FormatUtcDateTime(created));
    WriteElement(xml, "processingStepDescription", "text lines found");
    // Settings are written only when an ink method was recorded.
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

// One RoleTag for each text region role on the page, for TAGREFS.
void WriteRoleTags(XmlWriter& xml, const std::vector<PlacedRegion>& regions)
{
    // The set drops duplicate roles and sorts them, so each RoleTag ID appears once. Unknown gets
    // no tag, and with no role at all no Tags element is written.
    std::set<TextType> types;
    for (const PlacedRegion& region : regions)
        if (region.type != TextType::Unknown)
            types.insert(region.type);
    if (types.empty())
        return;
    xml.Start("Tags");
    for (const TextType type : types) {
        xml.Start("RoleTag");
        xml.Attribute("ID", RoleTagId(type));
        xml.Attribute("LABEL", TextTypeName(type));
        xml.End();
    }
    xml.End();
}

void WriteLine(XmlWriter& xml, const PlacedLine& line, std::size_t index)
{
    const std::string number = std::to_string(index);
    xml.Start("TextLine");
    xml.Attribute("ID", "line_" + number);
    WritePosition(xml, line.box);
    // A baseline needs two points to form a line, so shorter ones are left out.
    if (line.baseline.size() >= 2)
        xml.Attribute("BASELINE", PointsText(line.baseline));
    // A Shape is written only where the line finder gave a polygon or a traced outline; a plain
    // box is already given by the position.
    if (line.line->polygon || !line.line->outline.empty())
        WriteShape(xml, line.outline);
    // A line must hold a String; no text was recognised, so it is empty.
    xml.Start("String");
    xml.Attribute("ID", "string_" + number);
    WritePosition(xml, line.box);
    xml.Attribute("CONTENT", "");
    xml.End();
    xml.End();
}

// Lines are numbered across the page in reading order, from `lineNumber`.
void WriteBlock(XmlWriter& xml, const PlacedRegion& region, std::size_t index, std::size_t& lineNumber)
{
    xml.Start(region.kind == RegionKind::Image ? "Illustration"
              : region.kind == RegionKind::Separator ? "GraphicalElement"
                                                     : "TextBlock");
    // Block IDs count from 1 in region order.
    xml.Attribute("ID", "block_" + std::to_string(index + 1));
    if (region.type != TextType::Unknown)
        xml.Attribute("TAGREFS", RoleTagId(region.type));
    WritePosition(xml, region.box);
    // A rectangular region is fully given by its position, so only other outlines get a Shape.
    if (!region.rectangle)
        WriteShape(xml, region.outline);
    for (const PlacedLine& line : region.lines)
        WriteLine(xml, line, lineNumber++);
    xml.End();
}

} // namespace

std::string FormatAlto(const PageLayout& page, std::chrono::system_clock::time_point created)
{
    const std::vector<PlacedRegion> regions = PlaceRegions(page);
    XmlWriter xml;
    xml.StartRoot("alto", Namespace, SchemaLocation);
    xml.Attribute("SCHEMAVERSION", "4.4");
    // Description and Tags come before Layout, the order the ALTO schema's sequence requires.
    WriteDescription(xml, page, created);
    WriteRoleTags(xml, regions);

    xml.Start("Layout");
    xml.Start("Page");
    xml.Attribute("ID", "page_1");
    xml.Attribute("PHYSICAL_IMG_NR", 1);
    // WIDTH and HEIGHT are the page image's size in pixels.
    xml.Attribute("WIDTH", page.facts.width);
    xml.Attribute("HEIGHT", page.facts.height);
    xml.Attribute("PROCESSING", ProcessingId);
    // ROTATION is the text's anticlockwise turn on the page: the skew.
    if (const auto skew = NormalisedSkew(page))
        xml.Attribute("ROTATION", FormatDecimal(*skew));
    xml.Start("PrintSpace");
    WritePosition(xml, PrintSpaceBox(page));
    // One counter is shared by all blocks, so line numbers run on across the page from line_1.
    std::size_t lineNumber = 1;
    for (std::size_t i = 0; i < regions.size(); ++i)
        WriteBlock(xml, regions[i], i, lineNumber);
    return xml.Finish();
}

} // namespace layout
