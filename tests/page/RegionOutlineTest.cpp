// A text region's outline around its lines.

#include "analysis/page/RegionOutline.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using page::PixelBox;
using Corners = std::vector<std::pair<int, int>>;

Corners Of(const std::vector<scan::Point>& points)
{
    Corners corners;
    for (const scan::Point& p : points)
        corners.push_back({p.x, p.y});
    return corners;
}

// Whether pixel (x, y) lies inside the rectilinear polygon (pixel edges):
// its centre crosses an odd number of the vertical edges to its right.
bool InsideRectilinear(const std::vector<scan::Point>& polygon, int x, int y)
{
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const scan::Point& a = polygon[i];
        const scan::Point& b = polygon[(i + 1) % polygon.size()];
        if (a.x != b.x || a.x <= x)
            continue;
        if ((a.y <= y) != (b.y <= y))
            inside = !inside;
    }
    return inside;
}

struct OutlineCase {
    const char* name;
    std::vector<PixelBox> lines;
    int step;
    Corners corners; // empty: the box
};

class LinesOutline : public testing::TestWithParam<OutlineCase> {};

TEST_P(LinesOutline, FollowsTheLinesEnds)
{
    const OutlineCase& c = GetParam();
    const std::vector<scan::Point> outline = page::LinesOutline(c.lines, c.step);
    EXPECT_EQ(Of(outline), c.corners);
    if (outline.empty())
        return;
    // Every pixel of every line lies inside; the outline stays within
    // the lines' bounds.
    PixelBox bounds = c.lines.front();
    for (const PixelBox& b : c.lines) {
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                ASSERT_TRUE(InsideRectilinear(outline, x, y)) << x << "," << y;
        bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                  std::max(bounds.bottom, b.bottom)};
    }
    for (const scan::Point& p : outline) {
        EXPECT_GE(p.x, bounds.left);
        EXPECT_LE(p.x, bounds.right + 1);
        EXPECT_GE(p.y, bounds.top);
        EXPECT_LE(p.y, bounds.bottom + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinesOutline,
    testing::Values(
        OutlineCase{"OneLineIsItsBox", {{10, 10, 99, 19}}, 5, {}},
        OutlineCase{"LinesOfOneWidthAreTheirBox", {{10, 10, 99, 19}, {10, 22, 99, 31}, {10, 34, 99, 43}}, 5, {}},
        // An indented first line and a short last one, the lines touching.
        OutlineCase{"IndentAndShortLastLineStep",
                    {{30, 10, 99, 19}, {10, 20, 99, 29}, {10, 30, 59, 39}},
                    5,
                    {{100, 10}, {100, 30}, {60, 30}, {60, 40}, {10, 40}, {10, 20}, {30, 20}, {30, 10}}},
        // The white between two lines takes the narrower of their spans.
        OutlineCase{"GapBetweenLinesTakesTheirCommonSpan",
                    {{10, 10, 99, 19}, {10, 30, 59, 39}},
                    5,
                    {{100, 10}, {100, 20}, {60, 20}, {60, 40}, {10, 40}, {10, 10}}},
        // Ends differing by less than the step take the outermost.
        OutlineCase{"SmallStepsAreTakenUp", {{10, 10, 97, 19}, {12, 20, 99, 29}, {11, 30, 98, 39}}, 5, {}},
        OutlineCase{"StepsFromTheOutermostOfARun",
                    {{10, 10, 97, 19}, {12, 20, 99, 29}, {40, 30, 98, 39}},
                    5,
                    {{100, 10}, {100, 40}, {40, 40}, {40, 30}, {10, 30}, {10, 10}}},
        // Two lines overlapping in rows: the band they share spans both.
        OutlineCase{"OverlappingLinesShareTheirBand",
                    {{10, 10, 99, 21}, {50, 18, 149, 29}},
                    5,
                    {{100, 10}, {100, 18}, {150, 18}, {150, 30}, {50, 30}, {50, 22}, {10, 22}, {10, 10}}},
        // Bands meeting at a row edge without overlapping: no polygon.
        OutlineCase{"BandsMeetingSideBySideGiveTheBox", {{10, 10, 49, 19}, {60, 20, 99, 29}}, 5, {}},
        OutlineCase{"NoLinesNoOutline", {}, 5, {}}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

} // namespace
