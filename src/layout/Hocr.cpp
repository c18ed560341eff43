#include "layout/LayoutFiles.h"

#include "layout/LineGeometry.h"
#include "layout/XmlText.h"
#include "layout/XmlWriter.h"

namespace layout {

namespace {

// Every element and property this writer can produce, whether or not the
// page at hand has it: lines get "poly" on straightened pages.
constexpr const char* Capabilities = "ocr_page ocr_carea ocr_par ocr_line ocrp_poly";

// hOCR's bbox counts the right and bottom edges as exclusive.
std::string BboxProperty(const Box& box)
{
    return "bbox " + std::to_string(box.left) + ' ' + std::to_string(box.top) + ' '
        + std::to_string(static_cast<long long>(box.right) + 1) + ' '
        + std::to_string(static_cast<long long>(box.bottom) + 1);
}

std::string PolyProperty(const std::array<Pixel, 4>& outline)
{
    std::string text = "poly";
    for (const Pixel& p : outline)
        text += ' ' + std::to_string(p.x) + ' ' + std::to_string(p.y);
    return text;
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

void WriteMeta(XmlWriter& xml, const char* name, const std::string& content)
{
    xml.Start("meta");
    xml.Attribute("name", name);
    xml.Attribute("content", content);
    xml.End();
}

void WriteHead(XmlWriter& xml, const PageLayout& page)
{
    xml.Start("head");
    WriteElement(xml, "title", page.imageFileName);
    xml.Start("meta");
    xml.Attribute("http-equiv", "Content-Type");
    xml.Attribute("content", "text/html;charset=utf-8");
    xml.End();
    WriteMeta(xml, "ocr-system", CreatorText(page));
    WriteMeta(xml, "ocr-capabilities", Capabilities);
    WriteMeta(xml, "ocr-number-of-pages", "1");
    if (!page.inkMethod.empty())
        WriteMeta(xml, "linefinder-ink", page.inkMethod);
    xml.End();
}

void WriteTextArea(XmlWriter& xml, const PageLayout& page, const std::vector<PlacedLine>& lines)
{
    const std::string regionBbox = BboxProperty(RegionBox(lines));
    xml.Start("div");
    xml.Attribute("class", "ocr_carea");
    xml.Attribute("id", "block_1");
    // textangle: the anticlockwise turn of the text against the page, the skew.
    const auto skew = NormalisedSkew(page);
    xml.Attribute("title", skew ? regionBbox + "; textangle " + FormatDecimal(*skew) : regionBbox);
    xml.Start("p");
    xml.Attribute("class", "ocr_par");
    xml.Attribute("id", "par_1");
    xml.Attribute("title", regionBbox);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string title = BboxProperty(lines[i].box);
        if (lines[i].line->polygon)
            title += "; " + PolyProperty(lines[i].outline);
        xml.Start("span");
        xml.Attribute("class", "ocr_line");
        xml.Attribute("id", "line_" + std::to_string(i + 1));
        xml.Attribute("title", title);
        xml.EndWithTag();
    }
    xml.End();
    xml.End();
}

} // namespace

std::string FormatHocr(const PageLayout& page)
{
    const std::vector<PlacedLine> lines = PlaceLines(page);
    XmlWriter xml;
    xml.Doctype("html", "-//W3C//DTD XHTML 1.0 Transitional//EN",
                "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd");
    xml.Start("html");
    xml.Attribute("xmlns", "http://www.w3.org/1999/xhtml");
    WriteHead(xml, page);

    xml.Start("body");
    xml.Start("div");
    xml.Attribute("class", "ocr_page");
    xml.Attribute("id", "page_1");
    xml.Attribute("title", ImageProperty(page.imageFileName) + "; "
                               + BboxProperty({0, 0, page.imageWidth - 1, page.imageHeight - 1}));
    if (!lines.empty())
        WriteTextArea(xml, page, lines);
    xml.EndWithTag();
    return xml.Finish();
}

} // namespace layout
