#include "SurfacePicture.h"

#include "drawing/ProfilePlot.h"
#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

struct BarCase {
    std::int32_t count;
    std::int32_t maximum;
    int expectedEnd;
};

class ProfileBarEndCase : public testing::TestWithParam<BarCase> {};

TEST_P(ProfileBarEndCase, TruncatesTheExtendedPrecisionValue)
{
    const BarCase c = GetParam();
    EXPECT_EQ(drawing::ProfileBarEnd(c.count, c.maximum, 121), c.expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(
    PanelOf121, ProfileBarEndCase,
    testing::Values(BarCase{10, 10, 0},    // the fullest row reaches column 0
                    BarCase{0, 10, 121},   // a blank row ends on the edge: no bar
                    BarCase{320, 640, 60}, // 60.5
                    BarCase{160, 640, 90}, // 90.75
                    // Exactly 110 and 99 in exact arithmetic; the rounding of
                    // 1/11 and 2/11 to a 64-bit significand lands just below
                    // (109.99..) and just above (99.00..), where a 53-bit
                    // double gives 110 and 98.
                    BarCase{1, 11, 109}, BarCase{2, 11, 99}, BarCase{640, 640, 0}));

TEST(DrawRowProfile, BarsGrowLeftFromTheRightEdgeOverWhatThePanelShows)
{
    TBitmap panel;
    panel.SetSize(8, 4);
    panel.Canvas().Brush.Color = clBlue;
    panel.Canvas().FillRect({0, 3, 8, 4}); // earlier content is drawn over, not cleared
    const std::array<std::int32_t, 4> rows{4, 2, 0, 1};
    drawing::DrawRowProfile(panel.Canvas(), rows, 4, 8);
    EXPECT_EQ(SurfacePicture(panel),
              ".kkkkkkk\n" // x = 0: columns 1 to 7
              ".....kkk\n" // x = 4
              "........\n" // x = 8: nothing
              "bbbbbbbk\n" // x = 6
    );
}

TEST(DrawRowProfile, APageWithoutInkDrawsNoBars)
{
    TBitmap panel;
    panel.SetSize(8, 3);
    const std::array<std::int32_t, 3> rows{0, 0, 0};
    drawing::DrawRowProfile(panel.Canvas(), rows, 0, 8);
    EXPECT_EQ(SurfacePicture(panel), "........\n........\n........\n");
}

} // namespace
