#include "layout/LayoutCases.h"
#include "layout/LayoutFiles.h"
#include "layout/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>
#include <sstream>

namespace {

using layout_test::LayoutCase;
using layout_test::LayoutCaseNamed;
using layout_test::XmlDocument;

struct Bbox {
    long x0, y0, x1, y1;
};

// The bbox property of an hOCR title ("bbox x0 y0 x1 y1" among properties
// separated by "; "); fails the test when there is none.
Bbox BboxOf(const std::string& title)
{
    std::size_t start = 0;
    while (start <= title.size()) {
        const std::size_t end = std::min(title.find("; ", start), title.size());
        const std::string property = title.substr(start, end - start);
        if (property.starts_with("bbox ")) {
            std::istringstream in(property.substr(5));
            Bbox box{};
            std::string rest;
            if (in >> box.x0 >> box.y0 >> box.x1 >> box.y1 && !(in >> rest) && box.x0 >= 0 && box.y0 >= 0)
                return box;
        }
        start = end + 2;
    }
    ADD_FAILURE() << "no bbox in title \"" << title << '"';
    return {};
}

std::set<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

class HocrRules : public testing::TestWithParam<LayoutCase> {};

// The hOCR 1.2 rules a reader relies on, for every page of the table.
TEST_P(HocrRules, HoldForEveryPage)
{
    const layout::PageLayout& page = GetParam().page;
    const std::string text = layout::FormatHocr(page);
    const XmlDocument doc(text);

    EXPECT_EQ(doc.Value("//h:head/h:meta[@name='ocr-system']/@content"), "linefinder " LINEFINDER_TEST_VERSION);
    const std::set<std::string> capabilities = Words(doc.Value("//h:head/h:meta[@name='ocr-capabilities']/@content"));
    // Every ocr_ class used is declared, and so is "poly" where a line has one.
    for (const std::string& cls : doc.Values("//*[starts-with(@class, 'ocr')]/@class"))
        EXPECT_TRUE(capabilities.count(cls)) << cls << " used but not in ocr-capabilities";
    if (doc.Count("//*[contains(@title, 'poly ')]") > 0) {
        EXPECT_TRUE(capabilities.count("ocrp_poly"));
    }

    ASSERT_EQ(doc.Count("//h:body//*[@class='ocr_page']"), 1u);
    const std::string pageTitle = doc.Value("//*[@class='ocr_page']/@title");
    EXPECT_EQ(pageTitle.rfind("image \"", 0), 0u) << pageTitle;
    const Bbox pageBox = BboxOf(pageTitle);
    EXPECT_EQ(pageBox.x0, 0);
    EXPECT_EQ(pageBox.y0, 0);
    EXPECT_EQ(pageBox.x1, page.facts.width);
    EXPECT_EQ(pageBox.y1, page.facts.height);

    // Lines are spans inside the page, with non-empty boxes in it, top to
    // bottom where the page has no regions (in their reading order else).
    EXPECT_EQ(doc.Count("//*[@class='ocr_line']"), page.lines.size());
    EXPECT_EQ(doc.Count("//*[@class='ocr_page']//h:span[@class='ocr_line']"), page.lines.size());
    long previousTop = -1;
    for (const std::string& title : doc.Values("//h:span[@class='ocr_line']/@title")) {
        const Bbox box = BboxOf(title);
        EXPECT_TRUE(0 <= box.x0 && box.x0 < box.x1 && box.x1 <= pageBox.x1) << title;
        EXPECT_TRUE(0 <= box.y0 && box.y0 < box.y1 && box.y1 <= pageBox.y1) << title;
        if (page.regions.empty()) {
            EXPECT_LE(previousTop, box.y0) << title;
        }
        previousTop = box.y0;
    }

    // An HTML parser reads the same structure: no element closed as <span/>,
    // which HTML would take as an open span swallowing the next lines.
    const XmlDocument html(text, XmlDocument::Parser::Html);
    EXPECT_EQ(html.Count("//span[@class='ocr_line']"), page.lines.size());
    EXPECT_EQ(html.Count("//span[@class='ocr_line']/*"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, HocrRules, testing::ValuesIn(layout_test::LayoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// The pages of a file as one document: an ocr_page each in the order given,
// numbered by their page in the file, the ids unique across the document,
// the head's capabilities those of all the pages.
TEST(Hocr, PagesOfAFileAreOneDocument)
{
    const layout::PageLayout& plain = LayoutCaseNamed("OneLine");
    const layout::PageLayout& regions = LayoutCaseNamed("Regions");
    const layout::HocrPage pages[] = {{&plain, 1}, {&regions, 3}, {&plain, 4}};
    const std::string text = layout::FormatHocr(std::span<const layout::HocrPage>(pages));
    const XmlDocument doc(text);

    EXPECT_EQ(doc.Value("//h:head/h:meta[@name='ocr-number-of-pages']/@content"), "3");
    EXPECT_EQ(doc.Values("//*[@class='ocr_page']/@id"), (std::vector<std::string>{"page_1", "page_3", "page_4"}));
    const std::vector<std::string> titles = doc.Values("//*[@class='ocr_page']/@title");
    ASSERT_EQ(titles.size(), 3u);
    for (std::size_t i = 0; i < titles.size(); ++i)
        EXPECT_NE(titles[i].find("; ppageno " + std::to_string(std::vector<int>{0, 2, 3}[i])), std::string::npos)
            << titles[i];
    const std::vector<std::string> ids = doc.Values("//*[@id]/@id");
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "an id is used twice";
    EXPECT_EQ(doc.Count("//*[@class='ocr_line']"), 2 * plain.lines.size() + regions.lines.size());
    // The lines of page 3 are the regions page's, in its order.
    EXPECT_EQ(doc.Values("//*[@id='page_3']//h:span[@class='ocr_line']/@title"),
              XmlDocument(layout::FormatHocr(regions)).Values("//h:span[@class='ocr_line']/@title"));
    const std::set<std::string> capabilities = Words(doc.Value("//h:head/h:meta[@name='ocr-capabilities']/@content"));
    for (const std::string& cls : doc.Values("//*[starts-with(@class, 'ocr')]/@class"))
        EXPECT_TRUE(capabilities.count(cls)) << cls << " used but not in ocr-capabilities";

    // A file of one page has no ppageno.
    EXPECT_EQ(XmlDocument(layout::FormatHocr(plain)).Value("//*[@class='ocr_page']/@title").find("ppageno"),
              std::string::npos);
}

TEST(Hocr, ExclusiveBoxesOfLinesAreaAndPage)
{
    const XmlDocument doc(layout::FormatHocr(LayoutCaseNamed("PageEdges"))); // 320 x 200
    EXPECT_EQ(doc.Value("//*[@class='ocr_page']/@title"), "image \"edges.bmp\"; bbox 0 0 320 200");
    EXPECT_EQ(doc.Value("//*[@class='ocr_carea']/@title"), "bbox 0 0 320 200; textangle -0.5");
    EXPECT_EQ(doc.Value("//*[@class='ocr_par']/@title"), "bbox 0 0 320 200");
    EXPECT_EQ(doc.Values("//*[@class='ocr_line']/@title"),
              (std::vector<std::string>{"bbox 0 0 320 10", "bbox 0 50 1 61", "bbox 5 190 320 200"}));
    EXPECT_EQ(doc.Value("//h:meta[@name='linefinder-ink']/@content"), "exact");
}

TEST(Hocr, OneLineBoxAndNoSkew)
{
    const XmlDocument doc(layout::FormatHocr(LayoutCaseNamed("OneLine")));
    EXPECT_EQ(doc.Value("//*[@class='ocr_line']/@title"), "bbox 24 66 564 139");
    EXPECT_EQ(doc.Value("//*[@class='ocr_carea']/@title"), "bbox 24 66 564 139");
}

TEST(Hocr, PolygonLineHasPolyBesideItsBbox)
{
    const XmlDocument doc(layout::FormatHocr(LayoutCaseNamed("PolygonLines")));
    EXPECT_EQ(doc.Values("//*[@class='ocr_line']/@title"),
              (std::vector<std::string>{"bbox 0 20 901 82; poly 0 41 900 20 900 61 0 81",
                                        "bbox 10 99 1000 161; poly 10 120 999 99 999 139 10 160"}));
    EXPECT_EQ(doc.Value("//*[@class='ocr_carea']/@title"), "bbox 0 20 1000 161; textangle 1.25");
}

TEST(Hocr, NoLinesLeavesAnEmptyPage)
{
    const XmlDocument doc(layout::FormatHocr(LayoutCaseNamed("NoLines")));
    EXPECT_EQ(doc.Count("//*[@class='ocr_page']/*"), 0u);
}

TEST(Hocr, FileNameIsQuotedInTheImagePropertyAndEscapedInXml)
{
    const XmlDocument doc(layout::FormatHocr(LayoutCaseNamed("FileNameNeedingEscapes")));
    const std::string r = "\xEF\xBF\xBD";
    const std::string name = "scans/a&b <\"c\">'d' \xC3\xA9 " + r + r + r + " " + r + " tab\tend.bmp";
    EXPECT_EQ(doc.Value("//h:head/h:title"), name);
    EXPECT_EQ(doc.Value("//*[@class='ocr_page']/@title"),
              "image \"scans/a&b <\\\"c\\\">'d' \xC3\xA9 " + r + r + r + " " + r + " tab\tend.bmp\"; bbox 0 0 640 480");
}

} // namespace
