// The page analysis's baselines on drawn pages whose letters stand on a
// known line: straight with descenders, sloping, bent (where each line
// must also be found whole).

#include "DrawnPage.h"
#include "analysis/page/LayoutAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using pagetest::DrawnPage;

// The baseline's row at column x, read linearly between its points (and
// carried on flat past its ends).
double RowAt(const std::vector<scan::Point>& baseline, double x)
{
    if (x <= baseline.front().x)
        return baseline.front().y;
    for (std::size_t i = 1; i < baseline.size(); ++i)
        if (x <= baseline[i].x) {
            const scan::Point a = baseline[i - 1], b = baseline[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    return baseline.back().y;
}

struct DrawnLines {
    std::string name;
    int width, height;
    int lines, spacing;               // lines `spacing` rows apart from row 40
    std::function<double(int)> bend;  // rows each line drops at column x
    int descender;
    double tolerance;                 // pixels, the baseline from the letters' last row
};

class Baselines : public testing::TestWithParam<DrawnLines> {};

TEST_P(Baselines, FollowTheLettersBottomsAndNotTheirDescenders)
{
    const DrawnLines& c = GetParam();
    DrawnPage page(c.width, c.height);
    const int x0 = 30, x1 = c.width - 30;
    for (int i = 0; i < c.lines; ++i) {
        const int top = 40 + i * c.spacing;
        page.LineAlong(x0, x1, [&](int x) { return top + 10 + static_cast<int>(std::lround(c.bend(x))); },
                       c.descender);
    }
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(c.lines));
    for (int i = 0; i < c.lines; ++i) {
        const page::PageLine& line = result.lines[static_cast<std::size_t>(i)];
        ASSERT_GE(line.baseline.size(), 2u) << "line " << i;
        EXPECT_LE(std::abs(line.baseline.front().x - x0), 2) << "line " << i;
        EXPECT_LE(std::abs(line.baseline.back().x - (DrawnPage::LetterStarts(x0, x1).back() + 5)), 2)
            << "line " << i; // the last letter's last column
        for (std::size_t p = 1; p < line.baseline.size(); ++p)
            EXPECT_GT(line.baseline[p].x, line.baseline[p - 1].x) << "left to right, line " << i;
        double worst = 0.0;
        int worstAt = 0;
        for (int x = x0; x < line.baseline.back().x; x += 3) {
            const double truth = 40 + i * c.spacing + 9 + std::lround(c.bend(x)); // the letters' last row
            if (std::abs(RowAt(line.baseline, x) - truth) > worst) {
                worst = std::abs(RowAt(line.baseline, x) - truth);
                worstAt = x;
            }
        }
        EXPECT_LE(worst, c.tolerance) << "line " << i << " at x " << worstAt;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrawnPages, Baselines,
    testing::Values(
        DrawnLines{"straight", 420, 200, 6, 20, [](int) { return 0.0; }, 0, 1.0},
        // Every third letter 4 rows deeper: the baseline keeps to the others.
        DrawnLines{"descenders", 420, 200, 6, 20, [](int) { return 0.0; }, 4, 1.0},
        DrawnLines{"skewed", 600, 260, 6, 20, [](int x) { return x * std::tan(2.5 * 3.14159265 / 180.0); }, 4, 2.0},
        DrawnLines{"skewedUp", 600, 260, 6, 20, [](int x) { return (600 - x) * std::tan(1.5 * 3.14159265 / 180.0); },
                   4, 2.0},
        // An arc across the page, 24 rows deeper in the middle than at the
        // ends (more than a line's pitch): each line is still one line.
        DrawnLines{"bent", 800, 300, 6, 20,
                   [](int x) {
                       const double across = (x - 400) / 370.0;
                       return 24.0 * (1.0 - across * across);
                   },
                   4, 3.0},
        // A page curling into its binding at the left, the lines bending
        // there only, 14 rows at the page's side: the baseline bends with
        // them, within half a letter's height at the steepest end.
        DrawnLines{"curled", 600, 260, 6, 20,
                   [](int x) {
                       const double in = std::max(0.0, (150 - x) / 120.0);
                       return 14.0 * in * in;
                   },
                   4, 5.0}),
    [](const testing::TestParamInfo<DrawnLines>& info) { return info.param.name; });

} // namespace
