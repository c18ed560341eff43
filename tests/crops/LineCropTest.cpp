#include "crops/LineCrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using crops::CropLine;
using crops::CropMargin;
using linefinder::Line;
using linefinder::Point;

Image GreyPage(int width, int height)
{
    Image page;
    page.format = PixelFormat::Grey8;
    page.width = width;
    page.height = height;
    page.stride = static_cast<std::size_t>(width) + 3; // padding that must not show
    page.bytes.assign(page.stride * static_cast<std::size_t>(height), 7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            page.Row(y)[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(10 * y + x);
    return page;
}

std::uint8_t At(const Image& image, int x, int y) { return image.Row(y)[static_cast<std::size_t>(x)]; }

bool MarginIsWhite(const Image& image)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inMargin = x < CropMargin || y < CropMargin || x >= image.width - CropMargin ||
                                  y >= image.height - CropMargin;
            if (inMargin && At(image, x, y) != 255)
                return false;
        }
    return true;
}

struct BoxCase {
    const char* name;
    Line region;
    int left, top, right, bottom; // the part of the page the content shows, inclusive
};

TEST(LineCropTest, BoxIsCutExactlyAndClippedToThePage)
{
    const Image page = GreyPage(10, 8);
    const BoxCase cases[] = {
        {"inside", {{2, 3, 5, 4}, {}, {}, 0}, 2, 3, 5, 4},
        {"one pixel", {{9, 7, 9, 7}, {}, {}, 0}, 9, 7, 9, 7},
        {"past every edge", {{-3, -2, 12, 30}, {}, {}, 0}, 0, 0, 9, 7},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Image crop = CropLine(page, c.region);
        ASSERT_EQ(crop.format, PixelFormat::Grey8);
        ASSERT_EQ(crop.width, c.right - c.left + 1 + 2 * CropMargin);
        ASSERT_EQ(crop.height, c.bottom - c.top + 1 + 2 * CropMargin);
        EXPECT_TRUE(MarginIsWhite(crop));
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x)
                ASSERT_EQ(At(crop, x - c.left + CropMargin, y - c.top + CropMargin), At(page, x, y));
    }
}

TEST(LineCropTest, RegionOutsideThePageIsTheMarginAlone)
{
    const Image crop = CropLine(GreyPage(10, 8), {{20, 20, 25, 22}, {}, {}, 0});
    EXPECT_EQ(crop.width, 2 * CropMargin);
    EXPECT_EQ(crop.height, 2 * CropMargin);
    EXPECT_TRUE(std::all_of(crop.bytes.begin(), crop.bytes.end(), [](std::uint8_t v) { return v == 255; }));
}

// A white page with a black bar of the given length and thickness, centred
// at (cx, cy) and rotated by `degrees` (clockwise as displayed, y down), and
// the bar's rotated rectangle, its corners rounded to whole pixels.
struct RotatedBar {
    Image page;
    std::array<Point, 4> corners;
};

RotatedBar DrawRotatedBar(double degrees, double length, double thickness)
{
    RotatedBar bar;
    Image& page = bar.page;
    page.format = PixelFormat::Grey8;
    page.width = 240;
    page.height = 120;
    page.stride = 240;
    page.bytes.assign(240 * 120, 255);
    const double a = degrees * M_PI / 180, cx = 120, cy = 60;
    const double ux = std::cos(a), uy = std::sin(a);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const double du = (x - cx) * ux + (y - cy) * uy;
            const double dv = -(x - cx) * uy + (y - cy) * ux;
            if (std::abs(du) <= length / 2 && std::abs(dv) <= thickness / 2)
                page.Row(y)[static_cast<std::size_t>(x)] = 0;
        }
    // A rectangle two pixels wider than the bar on each side across it.
    const double hu = length / 2 + 2, hv = thickness / 2 + 2;
    const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        bar.corners[i] = {static_cast<std::int32_t>(std::lround(cx + signs[i][0] * hu * ux - signs[i][1] * hv * uy)),
                          static_cast<std::int32_t>(std::lround(cy + signs[i][0] * hu * uy + signs[i][1] * hv * ux))};
    return bar;
}

// A line whose polygon is `corners` (its box unused).
Line RotatedLine(const std::array<Point, 4>& corners)
{
    return {{}, corners, {}, 0};
}

TEST(LineCropTest, RotatedRectangleIsStraightened)
{
    for (const double degrees : {-3.0, 1.5, 4.0}) {
        SCOPED_TRACE(degrees);
        const RotatedBar bar = DrawRotatedBar(degrees, 160, 6);
        const Image crop = CropLine(bar.page, RotatedLine(bar.corners));
        // 160 + 4 long, 6 + 4 across, plus the margins.
        EXPECT_NEAR(crop.width, 165 + 2 * CropMargin, 1);
        EXPECT_NEAR(crop.height, 11 + 2 * CropMargin, 1);
        EXPECT_TRUE(MarginIsWhite(crop));
        // Straight: the bar's middle row is dark along the whole bar, and the
        // rows just inside the rectangle's long edges are white.
        const int middle = crop.height / 2;
        for (int x = CropMargin + 4; x < crop.width - CropMargin - 4; ++x) {
            ASSERT_LT(At(crop, x, middle), 60) << "column " << x;
            ASSERT_GT(At(crop, x, CropMargin), 200) << "column " << x;
            ASSERT_GT(At(crop, x, crop.height - CropMargin - 1), 200) << "column " << x;
        }
    }
}

TEST(LineCropTest, CornerOrderDoesNotMatter)
{
    RotatedBar bar = DrawRotatedBar(2.0, 100, 8);
    const Image first = CropLine(bar.page, RotatedLine(bar.corners));
    std::swap(bar.corners[0], bar.corners[2]);
    std::swap(bar.corners[1], bar.corners[2]);
    const Image second = CropLine(bar.page, RotatedLine(bar.corners));
    EXPECT_EQ(first.bytes, second.bytes);
}

TEST(LineCropTest, PolygonPastThePageReadsWhite)
{
    const Image page = GreyPage(10, 8);
    const Image crop = CropLine(page, RotatedLine({{{-5, -5}, {14, -5}, {14, 12}, {-5, 12}}}));
    EXPECT_EQ(At(crop, CropMargin, CropMargin), 255);          // (-5, -5): off the page
    EXPECT_EQ(At(crop, CropMargin + 5, CropMargin + 5), At(page, 0, 0));
    EXPECT_EQ(At(crop, CropMargin + 14, CropMargin + 12), At(page, 9, 7));
}

std::uint32_t ColourAt(const Image& image, int x, int y)
{
    std::uint32_t c;
    std::memcpy(&c, image.Row(y).data() + static_cast<std::size_t>(x) * 4, 4);
    return c;
}

TEST(LineCropTest, ColourAndPalettePagesKeepTheirColours)
{
    Image rgb;
    rgb.format = PixelFormat::Rgb32;
    rgb.width = 2;
    rgb.height = 1;
    rgb.stride = 8;
    const std::uint32_t pixels[2] = {0xFFFF0000u, 0xFF00FF00u};
    rgb.bytes.assign(8, 0);
    std::memcpy(rgb.bytes.data(), pixels, 8);

    Image indexed;
    indexed.format = PixelFormat::Indexed8;
    indexed.width = 2;
    indexed.height = 1;
    indexed.stride = 2;
    indexed.bytes = {1, 0};
    indexed.palette.assign(256, 0xFF000000u);
    indexed.palette[0] = 0xFF00FF00u;
    indexed.palette[1] = 0xFFFF0000u;

    for (const Image* page : {&rgb, &indexed}) {
        const Image crop = CropLine(*page, {{0, 0, 1, 0}, {}, {}, 0});
        ASSERT_EQ(crop.format, PixelFormat::Rgb32);
        EXPECT_EQ(ColourAt(crop, CropMargin, CropMargin), 0xFFFF0000u);
        EXPECT_EQ(ColourAt(crop, CropMargin + 1, CropMargin), 0xFF00FF00u);
        EXPECT_EQ(ColourAt(crop, 0, 0), 0xFFFFFFFFu);
    }
}

} // namespace
