#include "layout/LayoutCases.h"

#include <stdexcept>

namespace layout_test {

namespace {

using layout::Line;
using layout::PageLayout;

PageLayout Page(std::string fileName, int width, int height)
{
    PageLayout page;
    page.imageFileName = std::move(fileName);
    page.imageWidth = width;
    page.imageHeight = height;
    page.inkMethod = "exact";
    return page;
}

Line Box(int left, int top, int right, int bottom)
{
    return Line{{left, top, right, bottom}, std::nullopt};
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
        Line{{10, 20, 900, 60}, std::array<layout::Point, 4>{{{-3.4, 40.6}, {899.5, 20.2}, {900.4, 60.5}, {-2.0, 81.0}}}},
        Line{{10, 100, 990, 140}, std::array<layout::Point, 4>{{{10.0, 120.0}, {1003.7, 98.9}, {1004.2, 139.1}, {10.0, 160.0}}}},
    };
    cases.push_back({"PolygonLines", straightened});

    PageLayout edges = Page("edges.bmp", 320, 200);
    edges.lines = {Box(0, 0, 319, 9), Box(0, 50, 0, 60), Box(5, 190, 319, 199)};
    edges.skewDegrees = -0.5;
    cases.push_back({"PageEdges", edges});

    PageLayout named = Page("scans/a&b <\"c\">'d' \xC3\xA9 \xFF\xC0\x80 \x01 tab\tend.bmp", 640, 480);
    named.lines = {Box(24, 66, 563, 138), Box(30, 200, 500, 240)};
    named.skewDegrees = 359.5;
    cases.push_back({"FileNameNeedingEscapes", named});

    return cases;
}

layout::PageLayout LayoutCaseNamed(const std::string& name)
{
    for (const LayoutCase& c : LayoutCases())
        if (c.name == name)
            return c.page;
    throw std::invalid_argument("no layout case " + name);
}

std::chrono::system_clock::time_point TestTime()
{
    return std::chrono::system_clock::time_point(std::chrono::seconds(1773500966));
}

} // namespace layout_test
