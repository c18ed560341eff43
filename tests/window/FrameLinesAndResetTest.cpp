/*
 * Tests Button2, which replaces Button1's marks with one blue box around each band and fills in
 * the band's first and last ink columns. Also tests Button3, which zeroes the whole table and
 * clears the overlay. Both leave the profile plot as it was, and a box touching the bottom-left
 * pixel makes blue the transparent colour.
 */
#include "FormFixture.h"

#include <algorithm>

namespace {

using FrameLines = FormTest;

TEST_F(FrameLines, ReplacesTheMarksWithOneBoxAroundEachBand)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    window.Button1->Click();
    const QImage plotted = Client();
    window.Button2->Click();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.LineRects[0], (TRect{100, 20, 419, 29}));
    // Band 1's columns cover both of its rows: 200..359 from row 60 contains 200..279 from row 61.
    EXPECT_EQ(window.LineRects[1], (TRect{200, 60, 359, 61}));

    const QImage client = Client();
    EXPECT_EQ(At(client, 50, 20), kPagePaper); // the mark is gone
    for (auto [x, y] : {std::pair{100, 20}, {419, 20}, {100, 29}, {419, 29}, {100, 25}, {419, 25}, {250, 20},
                        {200, 60}, {359, 61}})
        EXPECT_EQ(At(client, x, y), clBlue) << x << "," << y;
    EXPECT_EQ(At(client, 99, 25), kPagePaper);
    EXPECT_EQ(At(client, 420, 25), kPagePaper);
    // Inside the box the overlay is white, which lets the page's ink show through.
    EXPECT_EQ(At(client, 150, 25), kPageInk);
    EXPECT_EQ(At(client, 360, 60), kPagePaper);
    EXPECT_EQ(client.copy(ProfilePanelLeft, 0, ProfilePanelWidth, PageHeight), plotted.copy(ProfilePanelLeft, 0, ProfilePanelWidth, PageHeight)); // the plot stays
}

TEST_F(FrameLines, BeforeAnyBandsOnlyClearsTheOverlay)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    const QImage before = Client();
    window.Button2->Click();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.LineCount, 0);
    // With LineCount at 0 there are no boxes to draw, so the cleared overlay looks like the fresh
    // one.
    EXPECT_EQ(Client(), before);
}

TEST_F(FrameLines, ABoxReachingTheBottomLeftPixelMakesBlueTheTransparentColour)
{
    TestPage page;
    page.Ink(0, 100, 470, 480);
    WritePage(page);
    TForm1& window = StartWindow();
    window.Button1->Click();
    window.Button2->Click();
    // The box's bottom-left corner is pixel (0, 479).
    EXPECT_EQ(window.LineRects[0], (TRect{0, 470, 99, 479}));
    const QImage client = Client();
    EXPECT_EQ(At(client, 0, 475), kPageInk); // through the blue box
    EXPECT_EQ(At(client, 50, 475), clWhite); // the overlay's white hides the ink
}

using Reset = FormTest;

TEST_F(Reset, EmptiesTheTableAndClearsTheOverlayKeepingTheCountAndThePlot)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    window.Button1->Click();
    window.Button2->Click();
    const QImage framed = Client();
    window.Button3->Click();
    EXPECT_TRUE(ShownFailures().empty());
    // All MaxLines entries are zeroed, not only the counted ones.
    EXPECT_TRUE(std::all_of(window.LineRects, window.LineRects + MaxLines, [](const TRect& r) { return r == TRect{}; }));
    EXPECT_EQ(window.LineCount, 2);
    const QImage client = Client();
    EXPECT_EQ(At(client, 100, 25), kPageInk);
    EXPECT_EQ(At(client, 250, 20), kPageInk);
    EXPECT_EQ(client.copy(ProfilePanelLeft, 0, ProfilePanelWidth, PageHeight), framed.copy(ProfilePanelLeft, 0, ProfilePanelWidth, PageHeight));

    // Each counted entry now covers the blank row 0 alone: the box is the
    // single pixel at column 0, row 0.
    window.Button2->Click();
    EXPECT_EQ(window.LineRects[1], (TRect{0, 0, 0, 0}));
    const QImage boxed = Client();
    EXPECT_EQ(At(boxed, 0, 0), clBlue);
    EXPECT_EQ(At(boxed, 1, 0), kPagePaper);
    EXPECT_EQ(At(boxed, 0, 1), kPagePaper);
    // Blue at (0, 0) is not on the bottom-left pixel, so white stays transparent and the ink
    // shows.
    EXPECT_EQ(At(boxed, 100, 25), kPageInk);
}

} // namespace
