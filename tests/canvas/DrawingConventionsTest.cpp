/*
 * Checks the canvas's pixel conventions by drawing on a fresh 8 by 6 white bitmap and comparing
 * the result with an expected text picture built by SurfacePicture. Each DrawingCase pairs a name
 * with a drawing function and that picture. Before each draw the test sets the pen to black and
 * the brush to blue, so fills and frames appear as 'b' and lines as 'k'. Fill, Frame and Line turn
 * coordinates into drawing functions. Two plain tests then check that colours stay set between
 * calls and that drawing on a bitmap with no size changes nothing.
 */
#include "SurfacePicture.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/Canvas.h"
#include "platform/graphics/ImageColours.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

// One parameterised case: the name becomes the test's name, draw is applied to the prepared
// canvas, and expected must match the picture exactly, newlines included.
struct DrawingCase {
    const char* name;
    std::function<void(TCanvas&)> draw;
    const char* expected; // 8 x 6 surface, rows separated by '\n'
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }

class DrawingConventions : public testing::TestWithParam<DrawingCase> {};

// A new bitmap for each case means no pixels or current point carry over from another case; the
// size is set before Canvas() is taken.
TEST_P(DrawingConventions, PaintsExactlyTheseSurfacePixels)
{
    TBitmap surface;
    surface.SetSize(8, 6);
    TCanvas& canvas = surface.Canvas();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clBlue;
    GetParam().draw(canvas);
    EXPECT_EQ(SurfacePicture(surface), GetParam().expected);
}

// The rectangle is captured by value, so the returned function stays valid after Fill returns and
// can live in the static case table.
auto Fill(TRect r) { return [r](TCanvas& c) { c.FillRect(r); }; }
auto Frame(TRect r) { return [r](TCanvas& c) { c.FrameRect(r); }; }
// The coordinates are captured by value for the same reason; MoveTo sets the start point and
// LineTo draws from it.
auto Line(int x0, int y0, int x1, int y1)
{
    return [=](TCanvas& c) {
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
    };
}

// The surface as it is before anything is drawn.
constexpr const char* Nothing =
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n";

// Rectangles are {left, top, right, bottom}; FillInside {1, 1, 4, 3} paints columns 1 to 3 and
// rows 1 to 2, and the INT_MIN to INT_MAX cases require clipping to work without overflow.
const DrawingCase kCases[] = {
    // Rectangles leave out their right column and bottom row.
    {"FillInside", Fill({1, 1, 4, 3}),
     "........\n"
     ".bbb....\n"
     ".bbb....\n"
     "........\n"
     "........\n"
     "........\n"},
    {"FillOnePixel", Fill({7, 5, 8, 6}),
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     ".......b\n"},
    {"FillClippedTopLeft", Fill({-3, -2, 2, 1}),
     "bb......\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"},
    {"FillClippedBottomRight", Fill({6, 4, 100, 100}),
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "......bb\n"
     "......bb\n"},
    {"FillWholeInt32Range", Fill({INT_MIN, INT_MIN, INT_MAX, INT_MAX}),
     "bbbbbbbb\n"
     "bbbbbbbb\n"
     "bbbbbbbb\n"
     "bbbbbbbb\n"
     "bbbbbbbb\n"
     "bbbbbbbb\n"},
    {"FillEmptyAndInverted",
     [](TCanvas& c) {
         // A zero-width rectangle (left equals right) paints nothing.
         c.FillRect({2, 1, 2, 4});
         // An inverted rectangle (right below left, bottom above top) also paints nothing, so
         // rectangles are not normalised before filling.
         c.FillRect({5, 3, 1, 1});
     },
     Nothing},
    // Frames run along the inside of the rectangle.
    {"FrameInside", Frame({1, 1, 6, 5}),
     "........\n"
     ".bbbbb..\n"
     ".b...b..\n"
     ".b...b..\n"
     ".bbbbb..\n"
     "........\n"},
    {"FrameOnePixel", Frame({0, 0, 1, 1}),
     "b.......\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"},
    {"FrameOneColumn", Frame({3, 1, 4, 4}),
     "........\n"
     "...b....\n"
     "...b....\n"
     "...b....\n"
     "........\n"
     "........\n"},
    {"FrameClippedAtLeftAndTop", Frame({-2, -1, 3, 3}),
     "..b.....\n"
     "..b.....\n"
     "bbb.....\n"
     "........\n"
     "........\n"
     "........\n"},
    {"FrameClippedAtRightAndBottom", Frame({5, 3, 10, 9}),
     "........\n"
     "........\n"
     "........\n"
     ".....bbb\n"
     ".....b..\n"
     ".....b..\n"},
    {"FrameAroundTheSurfaceShowsNothing", Frame({-1, -1, 9, 7}), Nothing},
    {"FrameEmpty", Frame({4, 2, 4, 5}), Nothing},
    // Lines paint their first pixel and not their end pixel, in any direction.
    {"LineRight", Line(1, 2, 5, 2),
     "........\n"
     "........\n"
     ".kkkk...\n"
     "........\n"
     "........\n"
     "........\n"},
    {"LineLeft", Line(5, 2, 1, 2),
     "........\n"
     "........\n"
     "..kkkk..\n"
     "........\n"
     "........\n"
     "........\n"},
    {"LineDown", Line(3, 1, 3, 4),
     "........\n"
     "...k....\n"
     "...k....\n"
     "...k....\n"
     "........\n"
     "........\n"},
    {"LineUp", Line(3, 4, 3, 1),
     "........\n"
     "........\n"
     "...k....\n"
     "...k....\n"
     "...k....\n"
     "........\n"},
    {"LineDiagonalDownRight", Line(0, 0, 4, 4),
     "k.......\n"
     ".k......\n"
     "..k.....\n"
     "...k....\n"
     "........\n"
     "........\n"},
    {"LineDiagonalUpLeft", Line(4, 4, 0, 0),
     "........\n"
     ".k......\n"
     "..k.....\n"
     "...k....\n"
     "....k...\n"
     "........\n"},
    {"LineShallow", Line(0, 0, 6, 2),
     "kk......\n"
     "..kkk...\n"
     ".....k..\n"
     "........\n"
     "........\n"
     "........\n"},
    {"LineSteepUpRight", Line(1, 5, 3, 0),
     "........\n"
     "...k....\n"
     "..k.....\n"
     "..k.....\n"
     ".k......\n"
     ".k......\n"},
    {"LineOfCoincidentPointsPaintsNothing", Line(2, 2, 2, 2), Nothing},
    {"LinesContinueFromTheCurrentPoint",
     [](TCanvas& c) {
         // Each LineTo starts at the previous one's end; because the end pixel is left out, each
         // corner is painted by the next segment.
         c.MoveTo(1, 1);
         c.LineTo(4, 1);
         c.LineTo(4, 4);
         // This last segment paints x = 4, 3 and 2 on row 4 but not its end, (1, 4), which is why
         // that row reads "..kkk...".
         c.LineTo(1, 4);
     },
     "........\n"
     ".kkkk...\n"
     "....k...\n"
     "....k...\n"
     "..kkk...\n"
     "........\n"},
    {"LineClippedAtBothSides", Line(-5, 3, 20, 3),
     "........\n"
     "........\n"
     "........\n"
     "kkkkkkkk\n"
     "........\n"
     "........\n"},
    {"LineFromBeyondTheRightEdge", Line(8, 0, 5, 0),
     "......kk\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"},
    {"LineClippedAtTopAndBottom", Line(6, -4, 6, 30),
     "......k.\n"
     "......k.\n"
     "......k.\n"
     "......k.\n"
     "......k.\n"
     "......k.\n"},
    {"LineAcrossTheWholeInt32Range", Line(INT_MAX, 5, INT_MIN, 5),
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"
     "kkkkkkkk\n"},
    {"DiagonalClippedOnEntryAndExit", Line(-2, 3, 5, -4),
     ".k......\n"
     "k.......\n"
     "........\n"
     "........\n"
     "........\n"
     "........\n"},
    {"LineOutsideTheSurface", Line(0, -1, 8, -1), Nothing},
};

// The case name becomes the test's name, so names must be unique and usable as gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Canvas, DrawingConventions, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pen and brush are set once and used by several later calls; at(i) reads pixel i in row-major
// order on the 3 by 2 surface.
TEST(Canvas, ColoursStayUntilSetAgainAndLinesUseThePenFillsTheBrush)
{
    TBitmap surface;
    surface.SetSize(3, 2);
    TCanvas& canvas = surface.Canvas();
    canvas.Pen.Color = 0x123456;
    canvas.Brush.Color = 0xABCDEF;
    canvas.FillRect({0, 0, 1, 1});
    canvas.MoveTo(1, 1);
    canvas.LineTo(3, 1);
    canvas.FrameRect({2, 0, 3, 1});
    const auto at = [&surface](int i) { return ColourAt(surface.Decoded(), i % surface.Width(), i / surface.Width()); };
    // i = 0 is (0, 0), filled with the brush; i = 2 is (2, 0), where FrameRect also paints with
    // the brush, not the pen.
    EXPECT_EQ(at(0), 0xFFABCDEFu);
    EXPECT_EQ(at(2), 0xFFABCDEFu);
    // i = 4 and 5 are (1, 1) and (2, 1), the line from (1, 1) to (3, 1) without its end, drawn
    // with the pen.
    EXPECT_EQ(at(4), 0xFF123456u);
    EXPECT_EQ(at(5), 0xFF123456u);
    // i = 1 is (1, 0), which no call touches and which keeps the surface's white.
    EXPECT_EQ(at(1), 0xFFFFFFFFu);
}

// No SetSize: every drawing call must do nothing on a bitmap with no pixels, and its decoded bytes
// must stay empty.
TEST(Canvas, DrawingOnAnEmptyBitmapDoesNothing)
{
    TBitmap empty;
    TCanvas& canvas = empty.Canvas();
    canvas.FillRect({0, 0, 10, 10});
    canvas.FrameRect({0, 0, 10, 10});
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    EXPECT_TRUE(empty.Decoded().bytes.empty());
}

} // namespace
