// The scan analysis on generated pages of every degradation, scored by the
// pixel-based text-line measure.

#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/LineScore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::vector<scantest::Quad> Regions(const scan::ScanResult& result)
{
    std::vector<scantest::Quad> quads;
    for (const scan::ScanLine& line : result.lines) {
        if (!line.hasPolygon) {
            quads.push_back(scantest::BoxQuad(line.left, line.top, line.right, line.bottom));
            continue;
        }
        scantest::Quad q;
        for (std::size_t k = 0; k < 4; ++k)
            q.corners[k] = {double(line.polygon[k].x), double(line.polygon[k].y)};
        quads.push_back(q);
    }
    return quads;
}

TEST(ScanAccuracy, EveryDegradationScoresFMeasureOf095)
{
    const std::vector<std::string> stems = scantest::TruthPagesIn(SCAN_TEST_PAGES);
    ASSERT_GE(stems.size(), 8u);
    std::map<std::string, scantest::LineScore> byClass;
    for (const std::string& stem : stems) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
        byClass[page.degradation].Add(scantest::ScoreLines(page, Regions(result)));
        EXPECT_NEAR(result.skew, page.skew, 0.1) << page.name;
        EXPECT_EQ(result.straightened, page.skew != 0.0) << page.name;
        EXPECT_STREQ(result.ink, page.degradation == "clean" || page.degradation == "specks" || page.degradation == "skew"
                                     ? "exact" : "normalised-otsu") << page.name;
    }
    EXPECT_EQ(byClass.size(), 7u);
    for (const auto& [degradation, score] : byClass)
        EXPECT_GE(score.FMeasure(), 0.95) << degradation << ": " << score.matches << " of " << score.truth
                                          << " lines matched, " << score.found << " found";
}

TEST(ScanAccuracy, TheMeasureRejectsLinesMergedOrCut)
{
    const scantest::TruthPage page = scantest::LoadTruthPage(std::string(SCAN_TEST_PAGES) + "/clean-vga-0");
    const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
    std::vector<scantest::Quad> regions = Regions(result);
    ASSERT_EQ(scantest::ScoreLines(page, regions).matches, page.lines);
    // Two lines as one region: neither matches; half a line: no match.
    const scan::ScanLine a = result.lines[1], b = result.lines[2];
    regions[1] = scantest::BoxQuad(std::min(a.left, b.left), a.top, std::max(a.right, b.right), b.bottom);
    regions[2] = scantest::BoxQuad(b.left, b.top, (b.left + b.right) / 2, b.bottom);
    const scantest::LineScore score = scantest::ScoreLines(page, regions);
    EXPECT_EQ(score.matches, page.lines - 2);
    EXPECT_EQ(score.found, page.lines);
    EXPECT_LT(score.FMeasure(), 1.0);
}

} // namespace
