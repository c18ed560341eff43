/*
 * Checks the ALTO writer on the shared layout cases by parsing its output and querying it with
 * XPath. Alto formats a page with the fixed TestTime, so the processing timestamp can be compared
 * as a literal. Positions joins each node's four position attributes into an "h v w h" string, so
 * a whole layout compares as one vector. The tests cover the turn from inclusive boxes to width
 * and height, the description metadata, lines on the page edges, polygon shapes and the escaping
 * of the file name.
 */
#include "layout/LayoutCases.h"
#include "layout/LayoutFiles.h"
#include "layout/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

using layout_test::LayoutCaseNamed;
using layout_test::XmlDocument;

XmlDocument Alto(const layout::PageLayout& page)
{
    return XmlDocument(layout::FormatAlto(page, layout_test::TestTime()));
}

// HPOS VPOS WIDTH HEIGHT of every node `xpath` selects, as "h v w h".
std::vector<std::string> Positions(const XmlDocument& doc, const std::string& xpath)
{
    std::vector<std::string> positions;
    // The four lists are paired by index, so they must all be the same length, which the next line
    // checks.
    const auto h = doc.Values(xpath + "/@HPOS"), v = doc.Values(xpath + "/@VPOS"), w = doc.Values(xpath + "/@WIDTH"),
               ht = doc.Values(xpath + "/@HEIGHT");
    EXPECT_TRUE(h.size() == v.size() && v.size() == w.size() && w.size() == ht.size()) << xpath;
    for (std::size_t i = 0; i < h.size(); ++i)
        positions.push_back(h[i] + ' ' + v[i] + ' ' + w[i] + ' ' + ht[i]);
    return positions;
}

TEST(Alto, InclusiveBoxBecomesExclusiveWidthAndHeight)
{
    const XmlDocument doc = Alto(LayoutCaseNamed("OneLine")); // 24,66 .. 563,138 inclusive
    // Width and height count both end pixels: 563 - 24 + 1 = 540 and 138 - 66 + 1 = 73.
    EXPECT_EQ(Positions(doc, "//alto:TextLine"), std::vector<std::string>{"24 66 540 73"});
    EXPECT_EQ(Positions(doc, "//alto:TextLine/alto:String"), std::vector<std::string>{"24 66 540 73"});
    EXPECT_EQ(doc.Value("//alto:String/@CONTENT"), "");
    EXPECT_EQ(Positions(doc, "//alto:TextBlock"), std::vector<std::string>{"24 66 540 73"});
    EXPECT_EQ(Positions(doc, "//alto:PrintSpace"), std::vector<std::string>{"0 0 640 480"});
    EXPECT_EQ(doc.Value("//alto:Page/@WIDTH"), "640");
    EXPECT_EQ(doc.Value("//alto:Page/@HEIGHT"), "480");
    // OneLine has no skew, so no ROTATION attribute is written.
    EXPECT_EQ(doc.Count("//alto:Page/@ROTATION"), 0u);
    EXPECT_EQ(doc.Count("//alto:Shape"), 0u) << "a box line needs no polygon";
}

TEST(Alto, DescriptionNamesUnitImageSoftwareAndInkRule)
{
    const XmlDocument doc = Alto(LayoutCaseNamed("OneLine"));
    EXPECT_EQ(doc.Value("/alto:alto/alto:Description/alto:MeasurementUnit"), "pixel");
    EXPECT_EQ(doc.Value("//alto:sourceImageInformation/alto:fileName"), "testing.bmp");
    EXPECT_EQ(doc.Value("//alto:Processing/alto:processingDateTime"), "2026-03-14T15:09:26Z");
    EXPECT_EQ(doc.Value("//alto:Processing/alto:processingStepSettings"), "ink: exact");
    EXPECT_EQ(doc.Value("//alto:processingSoftware/alto:softwareName"), "linefinder");
    EXPECT_EQ(doc.Value("//alto:processingSoftware/alto:softwareVersion"), LINEFINDER_TEST_VERSION);
    // The page refers to its processing step by that step's ID.
    EXPECT_EQ(doc.Value("//alto:Page/@PROCESSING"), doc.Value("//alto:Processing/@ID"));
}

TEST(Alto, LinesOnThePageEdges)
{
    const XmlDocument doc = Alto(LayoutCaseNamed("PageEdges")); // 320 x 200
    EXPECT_EQ(Positions(doc, "//alto:TextLine"),
              (std::vector<std::string>{"0 0 320 10", "0 50 1 11", "5 190 315 10"}));
    EXPECT_EQ(Positions(doc, "//alto:TextBlock"), std::vector<std::string>{"0 0 320 200"});
    EXPECT_EQ(doc.Value("//alto:Page/@ROTATION"), "-0.5");
}

TEST(Alto, PolygonLineHasItsShapeAndEnclosingBox)
{
    const XmlDocument doc = Alto(LayoutCaseNamed("PolygonLines")); // 1000 x 800
    // The points -3 and -2 come out as 0 and 1004 as 999, clipped to the 1000-wide page.
    EXPECT_EQ(doc.Values("//alto:TextLine/alto:Shape/alto:Polygon/@POINTS"),
              (std::vector<std::string>{"0,41 900,20 900,61 0,81", "10,120 999,99 999,139 10,160"}));
    // The box encloses the clipped polygon, not the line's stored box: x 0..900 and y 20..81 give
    // 901 by 62.
    EXPECT_EQ(Positions(doc, "//alto:TextLine"), (std::vector<std::string>{"0 20 901 62", "10 99 990 62"}));
    EXPECT_EQ(doc.Value("//alto:Page/@ROTATION"), "1.25");
}

TEST(Alto, FileNameSurvivesEscaping)
{
    const XmlDocument doc = Alto(LayoutCaseNamed("FileNameNeedingEscapes"));
    // Invalid bytes in the name come out as r, the replacement character, while the markup
    // characters, quotes and tab come back unchanged after parsing.
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(doc.Value("//alto:fileName"), "scans/a&b <\"c\">'d' \xC3\xA9 " + r + r + r + " " + r + " tab\tend.bmp");
}

} // namespace
