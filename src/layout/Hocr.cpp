#include "layout/LayoutFiles.h"

#include "layout/LineGeometry.h"
#include "layout/XmlText.h"
#include "layout/XmlWriter.h"

namespace layout {

namespace {

// The elements and properties of the line finding, whether or not the page
// at hand has them (lines get "poly" on straightened pages); those of
// regions and baselines follow where the document has them.
constexpr const char* Capabilities = "ocr_page ocr_carea ocr_par ocr_line ocrp_poly";

// hOCR's bbox counts the right and bottom edges as exclusive.
std::string BboxProperty(const Box& box)
{
    return "bbox " + std::to_string(box.left) + ' ' + std::to_string(box.top) + ' '
        + std::to_string(static_cast<long long>(box.right) + 1) + ' '
        + std::to_string(static_cast<long long>(box.bottom) + 1);
}

std::string PolyProperty(const std::vector<Point>& outline)
{
    std::string text = "poly";
    for (const Point& p : outline)
        text += ' ' + std::to_string(p.x) + ' ' + std::to_string(p.y);
    return text;
}

// hOCR's baseline is a straight line y = slope * x + offset with x and y
// from the bottom-left corner of the line's bbox (y down): the one through
// the baseline's ends.
std::string BaselineProperty(const PlacedLine& line)
{
    const Point first = line.baseline.front(), last = line.baseline.back();
    const double slope = last.x == first.x ? 0.0 : double(last.y - first.y) / double(last.x - first.x);
    const double bottom = double(line.box.bottom) + 1.0;
    const double offset = first.y + slope * (line.box.left - first.x) - bottom;
    return "baseline " + FormatDecimal(slope) + ' ' + FormatDecimal(offset);
}

// The image name as a double-quoted property value; a quote or backslash in
// it is preceded by a backslash.
std::string ImageProperty(const std::string& fileName)
{
    std::string text = "image \"";
    for (const char c : fileName) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + '"';
}

bool HasBaselines(const std::vector<PlacedRegion>& regions)
{
    for (const PlacedRegion& region : regions)
        for (const PlacedLine& line : region.lines)
            if (line.baseline.size() >= 2)
                return true;
    return false;
}

bool HasKind(const std::vector<PlacedRegion>& regions, RegionKind kind)
{
    for (const PlacedRegion& region : regions)
        if (region.kind == kind)
            return true;
    return false;
}

std::string CapabilitiesOf(const std::vector<PlacedRegion>& regions)
{
    std::string capabilities = Capabilities;
    if (HasKind(regions, RegionKind::Image))
        capabilities += " ocr_image";
    if (HasKind(regions, RegionKind::Separator))
        capabilities += " ocr_separator";
    if (HasBaselines(regions))
        capabilities += " ocrp_baseline";
    return capabilities;
}

void WriteMeta(XmlWriter& xml, const char* name, const std::string& content)
{
    xml.Start("meta");
    xml.Attribute("name", name);
    xml.Attribute("content", content);
    xml.End();
}

void WriteHead(XmlWriter& xml, const PageLayout& page, const std::vector<PlacedRegion>& regions)
{
    xml.Start("head");
    WriteElement(xml, "title", page.imageFileName);
    xml.Start("meta");
    xml.Attribute("http-equiv", "Content-Type");
    xml.Attribute("content", "text/html;charset=utf-8");
    xml.End();
    WriteMeta(xml, "ocr-system", CreatorText(page));
    WriteMeta(xml, "ocr-capabilities", CapabilitiesOf(regions));
    WriteMeta(xml, "ocr-number-of-pages", "1");
    if (!page.inkMethod.empty())
        WriteMeta(xml, "linefinder-ink", page.inkMethod);
    xml.End();
}

void WriteLine(XmlWriter& xml, const PlacedLine& line, std::size_t number)
{
    std::string title = BboxProperty(line.box);
    if (line.line->polygon || !line.line->outline.empty())
        title += "; " + PolyProperty(line.outline);
    if (line.baseline.size() >= 2)
        title += "; " + BaselineProperty(line);
    xml.Start("span");
    xml.Attribute("class", "ocr_line");
    xml.Attribute("id", "line_" + std::to_string(number));
    xml.Attribute("title", title);
    xml.EndWithTag();
}

// A text region as a text area holding one paragraph of its lines, numbered
// across the page from `lineNumber`.
void WriteTextArea(XmlWriter& xml, const PageLayout& page, const PlacedRegion& region, std::size_t index,
                   std::size_t& lineNumber)
{
    const std::string regionBbox = BboxProperty(region.box);
    const std::string number = std::to_string(index + 1);
    xml.Start("div");
    xml.Attribute("class", "ocr_carea");
    xml.Attribute("id", "block_" + number);
    // textangle: the anticlockwise turn of the text against the page, the skew.
    const auto skew = NormalisedSkew(page);
    xml.Attribute("title", skew ? regionBbox + "; textangle " + FormatDecimal(*skew) : regionBbox);
    xml.Start("p");
    xml.Attribute("class", "ocr_par");
    xml.Attribute("id", "par_" + number);
    xml.Attribute("title", regionBbox);
    for (const PlacedLine& line : region.lines)
        WriteLine(xml, line, lineNumber++);
    xml.EndWithTag();
    xml.EndWithTag();
}

void WriteFloat(XmlWriter& xml, const PlacedRegion& region, std::size_t index)
{
    xml.Start("div");
    xml.Attribute("class", region.kind == RegionKind::Image ? "ocr_image" : "ocr_separator");
    xml.Attribute("id", "block_" + std::to_string(index + 1));
    xml.Attribute("title", BboxProperty(region.box));
    xml.EndWithTag();
}

std::string PageTitle(const PageLayout& page)
{
    std::string title =
        ImageProperty(page.imageFileName) + "; " + BboxProperty({0, 0, page.imageWidth - 1, page.imageHeight - 1});
    if (page.xResolution || page.yResolution) {
        const double x = page.xResolution.value_or(*page.yResolution);
        title += "; scan_res " + FormatDecimal(x) + ' ' + FormatDecimal(page.yResolution.value_or(x));
    }
    return title;
}

} // namespace

std::string FormatHocr(const PageLayout& page)
{
    const std::vector<PlacedRegion> regions = PlaceRegions(page);
    XmlWriter xml;
    xml.Doctype("html", "-//W3C//DTD XHTML 1.0 Transitional//EN",
                "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd");
    xml.Start("html");
    xml.Attribute("xmlns", "http://www.w3.org/1999/xhtml");
    WriteHead(xml, page, regions);

    xml.Start("body");
    xml.Start("div");
    xml.Attribute("class", "ocr_page");
    xml.Attribute("id", "page_1");
    xml.Attribute("title", PageTitle(page));
    std::size_t lineNumber = 1;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].kind == RegionKind::Text)
            WriteTextArea(xml, page, regions[i], i, lineNumber);
        else
            WriteFloat(xml, regions[i], i);
    }
    xml.EndWithTag();
    return xml.Finish();
}

} // namespace layout
