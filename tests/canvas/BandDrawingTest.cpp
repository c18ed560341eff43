/*
 * Checks the overlay drawing functions DrawBandMarks, DrawBandBoxes and ClearToWhite, which each
 * draw on a TBitmap's canvas and are compared through SurfacePicture's text form, where '.' is
 * white, as the ClearToWhite test shows.
 */
#include "SurfacePicture.h"

#include "drawing/BandDrawing.h"
#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Each band's top and bottom rows are drawn across the full width given (6), whatever its left and
// right. Band 1 has top and bottom both on row 4, so it marks a single row.
TEST(DrawBandMarks, MarksTheFirstAndLastRowOfEachBandAcrossTheOverlay)
{
    TBitmap overlay;
    overlay.SetSize(6, 7);
    const std::array<linefinder::Box, 2> bands{linefinder::Box{3, 1, 4, 2}, linefinder::Box{0, 4, 0, 4}};
    drawing::DrawBandMarks(overlay.Canvas(), bands, 6);
    EXPECT_EQ(SurfacePicture(overlay),
              "......\n"
              "bbbbbb\n"
              "bbbbbb\n"
              "......\n"
              "bbbbbb\n"
              "......\n"
              "......\n");
}

// Boxes are inclusive, so {1,0,4,2} frames columns 1 to 4 on rows 0 to 2, a box one column wide
// draws a vertical line, and {0,6,0,6} draws one pixel.
TEST(DrawBandBoxes, FramesEachBandThroughItsInkRowsAndColumns)
{
    TBitmap overlay;
    overlay.SetSize(6, 7);
    const std::array<linefinder::Box, 3> bands{linefinder::Box{1, 0, 4, 2}, linefinder::Box{5, 4, 5, 6}, linefinder::Box{0, 6, 0, 6}};
    drawing::DrawBandBoxes(overlay.Canvas(), bands);
    EXPECT_EQ(SurfacePicture(overlay),
              ".bbbb.\n"
              ".b..b.\n"
              ".bbbb.\n"
              "......\n"
              ".....b\n"
              ".....b\n"
              "b....b\n");
}

TEST(ClearToWhite, FillsTheWholeSurfaceWithWhite)
{
    TBitmap overlay;
    overlay.SetSize(3, 2);
    // The surface is filled blue first, so the test shows ClearToWhite overwrites existing colour
    // across the whole 3 by 2 surface.
    overlay.Canvas().Brush.Color = clBlue;
    overlay.Canvas().FillRect({0, 0, 3, 2});
    drawing::ClearToWhite(overlay.Canvas(), 3, 2);
    EXPECT_EQ(SurfacePicture(overlay), "...\n...\n");
}

} // namespace
