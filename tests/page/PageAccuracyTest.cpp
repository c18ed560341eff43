// The page analysis on the scan tests' generated single-column pages of
// every degradation: as good as the scan analysis on them.

#include "analysis/page/LayoutAnalysis.h"
#include "scan/support/LineScore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(PageAccuracy, EveryDegradationScoresFMeasureOf095)
{
    const std::vector<std::string> stems = scantest::TruthPagesIn(SCAN_TEST_PAGES);
    ASSERT_GE(stems.size(), 8u);
    std::map<std::string, scantest::LineScore> byClass;
    for (const std::string& stem : stems) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        scan::ScanResult lines;
        for (const page::PageLine& line : result.lines)
            lines.lines.push_back(line.line);
        byClass[page.degradation].Add(scantest::ScoreLines(page, scantest::ScanRegions(lines)));
        EXPECT_NEAR(result.skew, page.skew, 0.1) << page.name;
    }
    EXPECT_EQ(byClass.size(), 7u);
    for (const auto& [degradation, score] : byClass)
        EXPECT_GE(score.FMeasure(), 0.95) << degradation << ": " << score.matches << " of " << score.truth
                                          << " lines matched, " << score.found << " found";
}

} // namespace
