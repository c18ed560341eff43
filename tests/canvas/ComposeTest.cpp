/*
 * Checks that ComposeOpaque, ComposeTransparent and ComposeExcept copy a decoded bitmap into a
 * RasterView within a destination view. Picture supplies a target filled with kBack, and Numbered
 * gives every pixel a distinct colour, so each test can tell which source pixel landed where. The
 * tests cover drawing from the bitmap's top left without scaling, cropping to the view and to the
 * picture, and empty bitmaps. They also check which colour each transparent form leaves out.
 */
#include "platform/graphics/Compose.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kBack = 0xFF808080u;

// A picture of the given size filled with kBack.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kBack) {}
    // The stride is the width in pixels, so rows are packed.
    RasterView Target() { return {pixels.data(), width, height, static_cast<std::size_t>(width)}; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A bitmap whose pixel (x, y) has the colour 0xFF00XXYY, distinct everywhere.
std::unique_ptr<TBitmap> Numbered(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    const RasterView surface = bitmap->Surface();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.Row(y)[static_cast<std::size_t>(x)] = 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y);
    return bitmap;
}

std::uint32_t NumberedAt(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y); }

TEST(ComposeOpaque, ShowsTheBitmapFromItsTopLeftCroppedToTheViewNeverStretched)
{
    Picture picture(10, 8);
    const auto large = Numbered(6, 6);
    // The view here is four columns from x 2 and three rows from y 1, so picture (5,3) shows
    // source (3,2), while column 6 and row 4 stay kBack.
    ComposeOpaque(picture.Target(), large->Decoded(), {2, 1, 4, 3});
    EXPECT_EQ(picture.At(2, 1), NumberedAt(0, 0));
    EXPECT_EQ(picture.At(5, 3), NumberedAt(3, 2));
    EXPECT_EQ(picture.At(6, 1), kBack); // cropped at the view's right
    EXPECT_EQ(picture.At(2, 4), kBack); // and bottom
    EXPECT_EQ(picture.At(1, 1), kBack);

    const auto small = Numbered(2, 2);
    Picture other(10, 8);
    ComposeOpaque(other.Target(), small->Decoded(), {2, 1, 4, 3});
    EXPECT_EQ(other.At(3, 2), NumberedAt(1, 1));
    EXPECT_EQ(other.At(4, 1), kBack); // a small bitmap is not stretched or centred
    EXPECT_EQ(other.At(2, 3), kBack);
}

TEST(ComposeOpaque, ClipsAtThePictureEdgesAndAnEmptyBitmapPaintsNothing)
{
    Picture picture(4, 3);
    const auto bitmap = Numbered(6, 6);
    // The view begins at (-1,-2), so it is clipped at the picture's left and top: picture (0,0)
    // shows source (1,2), and (3,2) shows source (4,4).
    ComposeOpaque(picture.Target(), bitmap->Decoded(), {-1, -2, 6, 6});
    EXPECT_EQ(picture.At(0, 0), NumberedAt(1, 2));
    EXPECT_EQ(picture.At(3, 2), NumberedAt(4, 4));

    Picture untouched(4, 3);
    TBitmap empty;
    // An empty bitmap leaves all twelve pixels kBack in both forms.
    ComposeOpaque(untouched.Target(), empty.Decoded(), {0, 0, 4, 3});
    ComposeTransparent(untouched.Target(), empty.Decoded(), {0, 0, 4, 3});
    EXPECT_EQ(untouched.pixels, std::vector<std::uint32_t>(12, kBack));
}

TEST(ComposeTransparent, LeavesOutTheColourOfTheBottomLeftPixelAtPaintTime)
{
    TBitmap overlay;
    overlay.SetSize(3, 2);
    overlay.Canvas().Brush.Color = clBlue;
    overlay.Canvas().FillRect({1, 0, 2, 1});

    Picture picture(3, 2);
    ComposeTransparent(picture.Target(), overlay.Decoded(), {0, 0, 3, 2});
    // A fresh overlay's bottom-left pixel is white, so white is left out and only the blue pixel
    // at (1,0) is painted.
    EXPECT_EQ(TransparentColor(overlay.Decoded()), clWhite);
    EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{kBack, 0xFF0000FF, kBack, kBack, kBack, kBack}));

    // Blue reaches the bottom-left pixel: blue becomes transparent and the
    // white of the overlay now hides what lies beneath.
    overlay.Canvas().FillRect({0, 1, 1, 2});
    Picture after(3, 2);
    ComposeTransparent(after.Target(), overlay.Decoded(), {0, 0, 3, 2});
    // The bottom-left pixel of this 2-row overlay is (0,1), now blue, so blue is left out and
    // every white pixel is painted instead.
    EXPECT_EQ(TransparentColor(overlay.Decoded()), clBlue);
    EXPECT_EQ(after.pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, kBack, 0xFFFFFFFF, kBack, 0xFFFFFFFF,
                                                        0xFFFFFFFF}));
}

// The colour left out is the caller's, whatever lies at the bottom left.
TEST(ComposeExcept, LeavesOutTheNamedColourOnly)
{
    TBitmap overlay;
    overlay.SetSize(3, 2);
    overlay.Canvas().Brush.Color = clBlue;
    overlay.Canvas().FillRect({0, 1, 2, 2});
    Picture picture(3, 2);
    // White is named even though the bottom-left pixel is blue, so the blue pixels (0,1) and (1,1)
    // are painted and the white ones are left out.
    ComposeExcept(picture.Target(), overlay.Decoded(), {0, 0, 3, 2}, clWhite);
    EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{kBack, kBack, kBack, 0xFF0000FF, 0xFF0000FF, kBack}));
}

} // namespace
