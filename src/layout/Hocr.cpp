#include "layout/LayoutFiles.h"

#include "layout/LineGeometry.h"
#include "layout/XmlText.h"
#include "layout/XmlWriter.h"

#include <algorithm>
#include <span>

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

bool HasBaselines(std::span<const std::vector<PlacedRegion>> pages)
{
    for (const std::vector<PlacedRegion>& regions : pages)
        for (const PlacedRegion& region : regions)
            for (const PlacedLine& line : region.lines)
                if (line.baseline.size() >= 2)
                    return true;
    return false;
}

bool HasKind(std::span<const std::vector<PlacedRegion>> pages, RegionKind kind)
{
    for (const std::vector<PlacedRegion>& regions : pages)
        for (const PlacedRegion& region : regions)
            if (region.kind == kind)
                return true;
    return false;
}

std::string CapabilitiesOf(std::span<const std::vector<PlacedRegion>> pages)
{
    std::string capabilities = Capabilities;
    if (HasKind(pages, RegionKind::Image))
        capabilities += " ocr_image";
    if (HasKind(pages, RegionKind::Separator))
        capabilities += " ocr_separator";
    if (HasBaselines(pages))
        capabilities += " ocrp_baseline";
    return capabilities;
}

// The pages' ink rules, each once, in page order, space-separated.
std::string InkMethodsOf(std::span<const HocrPage> pages)
{
    std::string methods;
    for (const HocrPage& page : pages) {
        const std::string& method = page.layout->inkMethod;
        if (method.empty() || (' ' + methods + ' ').find(' ' + method + ' ') != std::string::npos)
            continue;
        methods += (methods.empty() ? "" : " ") + method;
    }
    return methods;
}

void WriteMeta(XmlWriter& xml, const char* name, const std::string& content)
{
    xml.Start("meta");
    xml.Attribute("name", name);
    xml.Attribute("content", content);
    xml.End();
}

void WriteHead(XmlWriter& xml, std::span<const HocrPage> pages, std::span<const std::vector<PlacedRegion>> regions)
{
    const PageLayout& first = *pages.front().layout;
    xml.Start("head");
    WriteElement(xml, "title", first.facts.fileName);
    xml.Start("meta");
    xml.Attribute("http-equiv", "Content-Type");
    xml.Attribute("content", "text/html;charset=utf-8");
    xml.End();
    WriteMeta(xml, "ocr-system", CreatorText(first));
    WriteMeta(xml, "ocr-capabilities", CapabilitiesOf(regions));
    WriteMeta(xml, "ocr-number-of-pages", std::to_string(pages.size()));
    if (const std::string ink = InkMethodsOf(pages); !ink.empty())
        WriteMeta(xml, "linefinder-ink", ink);
    xml.End();
}

void WriteLine(XmlWriter& xml, const PlacedLine& line, const std::string& id)
{
    std::string title = BboxProperty(line.box);
    if (line.line->polygon || !line.line->outline.empty())
        title += "; " + PolyProperty(line.outline);
    if (line.baseline.size() >= 2)
        title += "; " + BaselineProperty(line);
    xml.Start("span");
    xml.Attribute("class", "ocr_line");
    xml.Attribute("id", "line_" + id);
    xml.Attribute("title", title);
    xml.EndWithTag();
}

// A text region as a text area holding one paragraph of its lines, numbered
// across the page from `lineNumber`; `idPrefix` tells the page's elements
// from the other pages' ones in a document of several.
void WriteTextArea(XmlWriter& xml, const PageLayout& page, const PlacedRegion& region, std::size_t index,
                   std::size_t& lineNumber, const std::string& idPrefix)
{
    const std::string regionBbox = BboxProperty(region.box);
    const std::string number = idPrefix + std::to_string(index + 1);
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
        WriteLine(xml, line, idPrefix + std::to_string(lineNumber++));
    xml.EndWithTag();
    xml.EndWithTag();
}

void WriteFloat(XmlWriter& xml, const PlacedRegion& region, std::size_t index, const std::string& idPrefix)
{
    xml.Start("div");
    xml.Attribute("class", region.kind == RegionKind::Image ? "ocr_image" : "ocr_separator");
    xml.Attribute("id", "block_" + idPrefix + std::to_string(index + 1));
    xml.Attribute("title", BboxProperty(region.box));
    xml.EndWithTag();
}

// The page's title; `number` > 0 is its page in a file of several.
std::string PageTitle(const PageLayout& page, int number)
{
    std::string title =
        ImageProperty(page.facts.fileName) + "; " + BboxProperty({0, 0, page.facts.width - 1, page.facts.height - 1});
    if (number > 0)
        title += "; ppageno " + std::to_string(number - 1);
    if (page.facts.xResolution || page.facts.yResolution) {
        const double x = page.facts.xResolution.value_or(*page.facts.yResolution);
        title += "; scan_res " + FormatDecimal(x) + ' ' + FormatDecimal(page.facts.yResolution.value_or(x));
    }
    return title;
}

void WritePage(XmlWriter& xml, const HocrPage& page, const std::vector<PlacedRegion>& regions)
{
    const std::string idPrefix = page.number > 0 ? std::to_string(page.number) + '_' : "";
    xml.Start("div");
    xml.Attribute("class", "ocr_page");
    xml.Attribute("id", "page_" + std::to_string(std::max(page.number, 1)));
    xml.Attribute("title", PageTitle(*page.layout, page.number));
    std::size_t lineNumber = 1;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].kind == RegionKind::Text)
            WriteTextArea(xml, *page.layout, regions[i], i, lineNumber, idPrefix);
        else
            WriteFloat(xml, regions[i], i, idPrefix);
    }
    xml.EndWithTag();
}

} // namespace

std::string FormatHocr(std::span<const HocrPage> pages)
{
    std::vector<std::vector<PlacedRegion>> regions;
    for (const HocrPage& page : pages)
        regions.push_back(PlaceRegions(*page.layout));
    XmlWriter xml;
    xml.Doctype("html", "-//W3C//DTD XHTML 1.0 Transitional//EN",
                "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd");
    xml.Start("html");
    xml.Attribute("xmlns", "http://www.w3.org/1999/xhtml");
    WriteHead(xml, pages, regions);
    xml.Start("body");
    for (std::size_t i = 0; i < pages.size(); ++i)
        WritePage(xml, pages[i], regions[i]);
    return xml.Finish();
}

std::string FormatHocr(const PageLayout& page)
{
    const HocrPage one{&page, 0};
    return FormatHocr(std::span(&one, 1));
}

} // namespace layout
