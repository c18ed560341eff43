// Each line's outline on small drawn pages: it holds its own letters whole,
// with their dots, accents and full stops, and none of its neighbours' ink,
// also where a descender runs into the ascender of the line below.

#include "DrawnPage.h"
#include "analysis/page/LayoutAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using pagetest::DrawnPage;

// Whether pixel (x, y) lies in the outline (its centre inside, even-odd).
bool Inside(const std::vector<scan::Point>& outline, int x, int y)
{
    const double px = x + 0.5, py = y + 0.5;
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const double xi = outline[i].x, yi = outline[i].y, xj = outline[j].x, yj = outline[j].y;
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// The lines whose outlines hold pixel (x, y).
std::vector<std::size_t> Owners(const page::PageResult& result, int x, int y)
{
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < result.lines.size(); ++i)
        if (Inside(result.lines[i].line.outline, x, y))
            owners.push_back(i);
    return owners;
}

// Two lines of letters 10 pixels high, tops at rows 20 and 36 (rows 30 .. 35
// between them), with what reaches across: a descender of the upper line
// joined to an ascender of the lower one, a long descender and a tall
// ascender that no straight cut separates, an i-dot and an accent, and a
// full stop ending the upper line.
struct TouchingLines {
    DrawnPage page{320, 70};
    TouchingLines()
    {
        page.Text(20, 290, 20).Text(20, 290, 36); // letters at x 20, 29, ... 56, 71, ... 89, ...
        page.Fill(24, 30, 26, 34).Fill(24, 33, 26, 36); // descender into ascender (letters at x 20)
        page.Fill(56, 36, 62, 46, 255).Fill(56, 30, 58, 38); // descender to row 37 over no letter
        page.Fill(89, 20, 95, 30, 255).Fill(92, 28, 94, 36); // ascender from row 28 under none
        page.Fill(158, 32, 160, 34);                         // i-dot over the lower line
        page.Fill(200, 16, 204, 18);                         // accent over the upper line
        page.Fill(292, 28, 294, 30); // full stop after the upper line's last letter (284 .. 289)
    }
};

TEST(LineOutlines, EveryInkPixelLiesInTheOutlineOfItsOwnLineAlone)
{
    const TouchingLines drawn;
    const page::PageResult result = page::AnalysePage(drawn.page.View(), 0);
    ASSERT_EQ(result.lines.size(), 2u);
    for (const page::PageLine& line : result.lines)
        ASSERT_GE(line.line.outline.size(), 4u);
    // Pixels whose line is known: each in that line's outline only.
    const struct {
        const char* what;
        int x, y;
        std::size_t line;
    } cases[] = {
        {"upper letter", 21, 21, 0},        {"lower letter", 21, 45, 1},
        {"long descender's foot", 56, 37, 0}, {"tall ascender's top", 92, 28, 1},
        {"lower line's i-dot", 158, 32, 1}, {"upper line's accent", 201, 16, 0},
        {"full stop", 293, 29, 0}, {"joined stroke's top", 24, 30, 0},
        {"joined stroke's foot", 24, 35, 1},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(drawn.page.pixels[std::size_t(c.y) * drawn.page.width + c.x], 0) << c.what;
        EXPECT_EQ(Owners(result, c.x, c.y), std::vector<std::size_t>{c.line}) << c.what;
    }
    // And every ink pixel of the page lies in exactly one outline.
    int stray = 0;
    for (int y = 0; y < drawn.page.height; ++y)
        for (int x = 0; x < drawn.page.width; ++x)
            if (drawn.page.pixels[std::size_t(y) * drawn.page.width + x] == 0 && Owners(result, x, y).size() != 1)
                ++stray;
    EXPECT_EQ(stray, 0);
    // The box is the outline's bounds: the full stop and the accent widen it.
    EXPECT_GE(result.lines[0].line.right, 293);
    EXPECT_LE(result.lines[0].line.top, 16);
}

// Lines sloping or bent, set tight (descenders to the next line's x-height):
// each ink pixel lies in its own line's outline alone, and the outline runs
// along the line in straight pieces, not a step every row it rises.
struct SlopingLines {
    const char* name;
    std::function<double(int)> drop; // rows each line drops at column x
    std::size_t vertices;           // at most (a trace step by step has 100 or more)
};

class LineOutlinesAlong : public testing::TestWithParam<SlopingLines> {};

TEST_P(LineOutlinesAlong, HoldTheirOwnInkInFewVertices)
{
    const SlopingLines& c = GetParam();
    DrawnPage page(600, 240);
    constexpr int Lines = 5, Pitch = 18, Descender = 4;
    const auto bottom = [&](int line, int x) { return 50 + line * Pitch + static_cast<int>(std::lround(c.drop(x))); };
    for (int i = 0; i < Lines; ++i)
        page.LineAlong(30, 570, [&](int x) { return bottom(i, x); }, Descender);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(Lines));
    int strays = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            if (page.pixels[std::size_t(y) * page.width + x] != 0)
                continue;
            std::size_t line = 0;
            while (y >= bottom(static_cast<int>(line), x) + Descender)
                ++line;
            if (Owners(result, x, y) != std::vector<std::size_t>{line})
                ++strays;
        }
    EXPECT_EQ(strays, 0);
    for (const page::PageLine& line : result.lines)
        EXPECT_LE(line.line.outline.size(), c.vertices);
}

INSTANTIATE_TEST_SUITE_P(
    DrawnPages, LineOutlinesAlong,
    testing::Values(SlopingLines{"skewed", [](int x) { return x * std::tan(2.0 * 3.14159265 / 180.0); }, 12},
                    SlopingLines{"bent",
                                 [](int x) {
                                     const double across = (x - 300) / 270.0;
                                     return 12.0 * (1.0 - across * across);
                                 },
                                 24},
                    // A page curling into its binding at the left, the
                    // lines bending there only.
                    SlopingLines{"curled",
                                 [](int x) {
                                     const double in = std::max(0.0, (150 - x) / 120.0);
                                     return 14.0 * in * in;
                                 },
                                 40}),
    [](const testing::TestParamInfo<SlopingLines>& info) { return info.param.name; });

TEST(LineOutlines, SpecksAwayFromTheLinesJoinNoLine)
{
    DrawnPage page(320, 90);
    page.Text(20, 290, 20).Text(20, 290, 36);
    page.Fill(150, 70, 152, 72); // dirt two text heights under the lower line
    page.Fill(4, 40, 6, 42);     // and in the margin beside the lower line
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_TRUE(Owners(result, 150, 70).empty());
    EXPECT_TRUE(Owners(result, 4, 40).empty());
    EXPECT_LT(result.lines[1].line.bottom, 60);
}

} // namespace
