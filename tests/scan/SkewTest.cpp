#include "analysis/scan/Skew.h"
#include "analysis/scan/DirtFilter.h"
#include "scan/support/SyntheticPage.h"
#include "scan/support/TruthPage.h"

#include <gtest/gtest.h>

namespace {

scan::InkGrid Ink(const scantest::SyntheticPage& page)
{
    return scan::FindInk(page.View(), 1, scan::InkRule::Exact);
}

TEST(EstimateSkew, FindsTheAngleOfLinesOfWordsAcrossTheRange)
{
    // Positive: lines rise to the right.
    for (const double degrees : {-4.7, -2.5, -0.7, 0.0, 0.3, 1.3, 3.0, 4.5}) {
        scantest::SyntheticPage page(600, 500);
        for (int line = 0; line < 12; ++line)
            page.Words(40, 80 + line * 30, 500, 8, degrees, 0);
        // Blocks make a flat-topped profile: about 0.05 degrees is the
        // precision here (text, with its dense x-height rows, does better).
        EXPECT_NEAR(scan::EstimateSkew(Ink(page)), degrees, 0.07) << degrees;
    }
}

TEST(EstimateSkew, StaysWithinItsRangeAndAnswersZeroForTooSmallPlanes)
{
    scantest::SyntheticPage steep(600, 500);
    for (int line = 0; line < 12; ++line)
        steep.Words(40, 100 + line * 30, 500, 8, 8.0, 0);
    const double found = scan::EstimateSkew(Ink(steep));
    EXPECT_LE(std::abs(found), scan::MaxSkew);

    scantest::SyntheticPage tiny(40, 40);
    tiny.Words(2, 10, 36, 4, 3.0, 0);
    EXPECT_EQ(scan::EstimateSkew(Ink(tiny)), 0.0);
    EXPECT_EQ(scan::EstimateSkew(Ink(scantest::SyntheticPage(600, 400))), 0.0);
}

} // namespace
