/*
 * Checks the PAGE XML writer on the shared layout cases: metadata, line and region coordinates,
 * orientation, escaping and the empty page. PageXml formats a page with TestTime, so Created and
 * LastChange can be compared as literals. Unlike ALTO and hOCR, PAGE XML keeps inclusive pixel
 * corners. The last test checks that all three writers sort lines by their top.
 */
#include "layout/LayoutCases.h"
#include "layout/LayoutFiles.h"
#include "layout/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

using layout_test::LayoutCaseNamed;
using layout_test::TestTime;
using layout_test::XmlDocument;

XmlDocument PageXml(const layout::PageLayout& page)
{
    return XmlDocument(layout::FormatPageXml(page, TestTime()));
}

TEST(PageXml, BoxLineAndPageDescription)
{
    const XmlDocument doc = PageXml(LayoutCaseNamed("OneLine"));
    EXPECT_EQ(doc.Value("/pc:PcGts/pc:Metadata/pc:Creator"), "linefinder " LINEFINDER_TEST_VERSION);
    EXPECT_EQ(doc.Value("/pc:PcGts/pc:Metadata/pc:Created"), "2026-03-14T15:09:26Z");
    // Created and LastChange both come from the same TestTime, so they are equal.
    EXPECT_EQ(doc.Value("/pc:PcGts/pc:Metadata/pc:LastChange"), "2026-03-14T15:09:26Z");
    EXPECT_EQ(doc.Value("//pc:MetadataItem[@type='processingStep' and @name='ink']/@value"), "exact");
    EXPECT_EQ(doc.Value("//pc:Page/@imageFilename"), "testing.bmp");
    EXPECT_EQ(doc.Value("//pc:Page/@imageWidth"), "640");
    EXPECT_EQ(doc.Value("//pc:Page/@imageHeight"), "480");
    EXPECT_EQ(doc.Count("//pc:Page/@orientation"), 0u) << "no skew measured, none written";
    // Inclusive pixel corners, clockwise from the top-left.
    EXPECT_EQ(doc.Value("//pc:TextLine[@id='line_1']/pc:Coords/@points"), "24,66 563,66 563,138 24,138");
    // With no regions on the page, one text region is made around the lines, so with a single line
    // its points equal that line's points.
    EXPECT_EQ(doc.Value("//pc:TextRegion/pc:Coords/@points"), "24,66 563,66 563,138 24,138");
    // The reading order refers to the region made for the lines by that region's id.
    EXPECT_EQ(doc.Value("//pc:ReadingOrder//pc:RegionRefIndexed/@regionRef"), doc.Value("//pc:TextRegion/@id"));
}

TEST(PageXml, PolygonsAreRoundedAndClippedToThePage)
{
    const XmlDocument doc = PageXml(LayoutCaseNamed("PolygonLines")); // 1000 x 800
    // The points are clipped to the page: -3 and -2 become 0, and 1004 becomes 999, the last
    // column of the 1000-wide page.
    EXPECT_EQ(doc.Values("//pc:TextLine/pc:Coords/@points"),
              (std::vector<std::string>{"0,41 900,20 900,61 0,81", "10,120 999,99 999,139 10,160"}));
    // The region encloses both clipped polygons: x runs from 0 to 999 and y from 20 to 160.
    EXPECT_EQ(doc.Value("//pc:TextRegion/pc:Coords/@points"), "0,20 999,20 999,160 0,160");
    EXPECT_EQ(doc.Value("//pc:Page/@orientation"), "1.25");
}

TEST(PageXml, LinesOnThePageEdges)
{
    const XmlDocument doc = PageXml(LayoutCaseNamed("PageEdges")); // 320 x 200
    EXPECT_EQ(doc.Values("//pc:TextLine/pc:Coords/@points"),
              (std::vector<std::string>{"0,0 319,0 319,9 0,9", "0,50 0,50 0,60 0,60", "5,190 319,190 319,199 5,199"}));
    EXPECT_EQ(doc.Value("//pc:Page/@orientation"), "-0.5");
}

TEST(PageXml, NoLinesNoRegion)
{
    const XmlDocument doc = PageXml(LayoutCaseNamed("NoLines"));
    // A page with no lines gets no text region and no reading order, so Page has no children.
    EXPECT_EQ(doc.Count("//pc:Page/*"), 0u);
}

TEST(PageXml, FileNameSurvivesEscapingAndInvalidBytesBecomeReplacementCharacters)
{
    const XmlDocument doc = PageXml(LayoutCaseNamed("FileNameNeedingEscapes"));
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(doc.Value("//pc:Page/@imageFilename"),
              "scans/a&b <\"c\">'d' \xC3\xA9 " + r + r + r + " " + r + " tab\tend.bmp");
    EXPECT_EQ(doc.Value("//pc:Page/@orientation"), "-0.5") << "359.5 degrees is half a degree clockwise";
}

TEST(PageXml, EmptyCreatorVersionLeavesTheName)
{
    layout::PageLayout page = LayoutCaseNamed("NoLines");
    // Clearing creatorVersion leaves only the name in Creator, and clearing inkMethod leaves no
    // ink MetadataItem.
    page.creatorVersion.clear();
    page.inkMethod.clear();
    const XmlDocument doc = PageXml(page);
    EXPECT_EQ(doc.Value("//pc:Creator"), "linefinder");
    EXPECT_EQ(doc.Count("//pc:MetadataItem"), 0u);
}

// The files list the lines top to bottom whatever order they come in.
TEST(LayoutFiles, LinesAreWrittenTopToBottom)
{
    layout::PageLayout page = LayoutCaseNamed("NoLines");
    // The lines are given with tops 300, 10 and 150, out of order.
    page.lines = {layout::Line{{5, 300, 90, 320}, std::nullopt, {}, 0}, layout::Line{{7, 10, 80, 30}, std::nullopt, {}, 0},
                  layout::Line{{3, 150, 70, 170}, std::nullopt, {}, 0}};
    const std::vector<std::string> tops{"10", "150", "300"};

    const XmlDocument pageXml = PageXml(page);
    EXPECT_EQ(pageXml.Values("//pc:TextLine/pc:Coords/@points"),
              (std::vector<std::string>{"7,10 80,10 80,30 7,30", "3,150 70,150 70,170 3,170", "5,300 90,300 90,320 5,320"}));
    EXPECT_EQ(XmlDocument(layout::FormatAlto(page, TestTime())).Values("//alto:TextLine/@VPOS"), tops);
    // hOCR boxes are exclusive: 7,10..80,30 is written as bbox 7 10 81 31.
    EXPECT_EQ(XmlDocument(layout::FormatHocr(page)).Values("//h:span[@class='ocr_line']/@title"),
              (std::vector<std::string>{"bbox 7 10 81 31", "bbox 3 150 71 171", "bbox 5 300 91 321"}));
}

} // namespace
