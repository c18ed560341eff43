/*
 * Builds the fixed table of page layouts that the ALTO, hOCR, PAGE XML and schema tests run
 * against. Page makes a page with a file name, a size and the "exact" ink method. Box makes a line
 * from its rectangle alone, and WithBaseline adds a baseline to a line. LayoutCases rebuilds the
 * whole table on each call, so LayoutCaseNamed searches a fresh copy, and a caller may change the
 * page it gets back. TestTime is a fixed instant, so timestamps in the written files can be
 * compared as literals.
 */
#include "layout/LayoutCases.h"

#include <stdexcept>

namespace layout_test {

namespace {

using layout::Line;
using layout::PageLayout;

PageLayout Page(std::string fileName, int width, int height)
{
    PageLayout page;
    page.facts.fileName = std::move(fileName);
    page.facts.width = width;
    page.facts.height = height;
    // The writers' tests expect "exact" as the ink method of most cases; ManyLines and Regions
    // override it.
    page.inkMethod = "exact";
    return page;
}

Line Box(int left, int top, int right, int bottom)
{
    // The corners are inclusive: Box(24, 66, 563, 138) is written as 540 by 73 in ALTO. The line
    // has no polygon.
    return Line{{left, top, right, bottom}, std::nullopt, {}, 0};
}

Line WithBaseline(Line line, std::vector<layout::Point> baseline)
{
    line.baseline = std::move(baseline);
    return line;
}

// Two columns under a running header and a page number on one row, a
// marginal note beside the left column, a woodcut, a column rule and a
// footnote, in reading order; lines with baselines (one curved, one on a
// polygon line, one without), an empty text region, the print space and the
// resolution.
PageLayout RegionsPage()
{
    using layout::Region;
    using layout::RegionKind;
    using layout::TextType;
    PageLayout page = Page("regions.tif", 2000, 3000);
    page.inkMethod = "normalised-otsu";
    page.printSpace = layout::Box{80, 60, 1950, 2900};
    page.facts.xResolution = 300;
    page.facts.yResolution = 300;
    page.lines = {
        WithBaseline(Box(400, 100, 1500, 150), {{400, 140}, {1500, 140}}),          // 0 header
        WithBaseline(Box(1800, 100, 1900, 150), {{1800, 141}, {1900, 141}}),        // 1 page number
        WithBaseline(Box(200, 300, 950, 350), {{200, 340}, {575, 336}, {950, 340}}), // 2 left column
        Box(200, 400, 950, 450),                                                     // 3 left column
        WithBaseline(Line{{1050, 300, 1800, 360},
                          std::array<layout::Point, 4>{{{1050, 310}, {1800, 300}, {1800, 350}, {1050, 360}}}, {}, 0},
                     {{1050, 350}, {1800, 340}}),                                    // 4 right column
        WithBaseline(Box(90, 320, 180, 360), {{90, 355}, {180, 355}}),               // 5 marginalia
        WithBaseline(Box(200, 2700, 1800, 2740), {{200, 2734}, {1800, 2734}}),       // 6 footnote
    };
    // The regions are listed in reading order. The separator and the image hold no lines, and the
    // heading is a text region with none, so TextRegions counts it but it adds no lines.
    page.regions = {
        Region{RegionKind::Text, TextType::Header, {400, 100, 1500, 150}, {}, {0}},
        Region{RegionKind::Text, TextType::PageNumber, {1800, 100, 1900, 150}, {}, {1}},
        Region{RegionKind::Text, TextType::Paragraph, {200, 300, 950, 450}, {}, {2, 3}},
        Region{RegionKind::Text, TextType::Marginalia, {90, 320, 180, 360},
               {{90, 320}, {180, 320}, {180, 340}, {170, 360}, {90, 360}}, {5}},
        Region{RegionKind::Separator, TextType::Unknown, {995, 300, 1004, 2600}, {}, {}},
        Region{RegionKind::Text, TextType::Unknown, {1050, 300, 1800, 360}, {}, {4}},
        Region{RegionKind::Image, TextType::Unknown, {1050, 500, 1800, 1200},
               {{1050, 500}, {1800, 500}, {1800, 1200}, {1400, 1250}, {1050, 1200}}, {}},
        Region{RegionKind::Text, TextType::Heading, {1050, 1300, 1800, 1350}, {}, {}},
        Region{RegionKind::Text, TextType::Footnote, {200, 2700, 1800, 2740}, {}, {6}},
    };
    return page;
}

} // namespace

std::vector<LayoutCase> LayoutCases()
{
    std::vector<LayoutCase> cases;

    cases.push_back({"NoLines", Page("blank.bmp", 640, 480)});

    PageLayout one = Page("testing.bmp", 640, 480);
    one.lines = {Box(24, 66, 563, 138)};
    cases.push_back({"OneLine", one});

    PageLayout many = Page("many.png", 2480, 3508);
    for (int i = 0; i < 60; ++i)
        many.lines.push_back(Box(100 + i % 7, 120 + 55 * i, 2300 - i, 160 + 55 * i));
    many.skewDegrees = 0.0;
    many.inkMethod = "otsu";
    cases.push_back({"ManyLines", many});

    PageLayout straightened = Page("tilted.tif", 1000, 800);
    straightened.skewDegrees = 1.25;
    straightened.lines = {
        Line{{10, 20, 900, 60}, std::array<layout::Point, 4>{{{-3, 41}, {900, 20}, {900, 61}, {-2, 81}}}, {}, 0},
        Line{{10, 100, 990, 140}, std::array<layout::Point, 4>{{{10, 120}, {1004, 99}, {1004, 139}, {10, 160}}}, {}, 0},
    };
    cases.push_back({"PolygonLines", straightened});

    PageLayout edges = Page("edges.bmp", 320, 200);
    // 319 and 199 are the last column and row of a 320 by 200 page; the middle line is a single
    // column of pixels at x = 0.
    edges.lines = {Box(0, 0, 319, 9), Box(0, 50, 0, 60), Box(5, 190, 319, 199)};
    edges.skewDegrees = -0.5;
    cases.push_back({"PageEdges", edges});

    PageLayout named = Page("scans/a&b <\"c\">'d' \xC3\xA9 \xFF\xC0\x80 \x01 tab\tend.bmp", 640, 480);
    named.lines = {Box(24, 66, 563, 138), Box(30, 200, 500, 240)};
    // 359.5 degrees is expected to be written as -0.5.
    named.skewDegrees = 359.5;
    cases.push_back({"FileNameNeedingEscapes", named});

    cases.push_back({"Regions", RegionsPage()});

    return cases;
}

layout::PageLayout LayoutCaseNamed(const std::string& name)
{
    for (const LayoutCase& c : LayoutCases())
        if (c.name == name)
            return c.page;
    // An unknown name throws, which gtest reports as a failure of the calling test.
    throw std::invalid_argument("no layout case " + name);
}

std::chrono::system_clock::time_point TestTime()
{
    // A fixed number of seconds since the epoch, so every run writes the same timestamp.
    return std::chrono::system_clock::time_point(std::chrono::seconds(1773500966));
}

} // namespace layout_test
