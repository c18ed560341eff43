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
            const std::size_t size = BytesPerPixel(image.format);
            const auto pixel = image.Row(y).subspan(static_cast<std::size_t>(x) * size, size);
            if (inMargin && std::any_of(pixel.begin(), pixel.end(), [](std::uint8_t v) { return v != 255; }))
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

// A page drawn in a frame turned by `degrees` about the page's centre:
// shapes are given in the frame's continuous coordinates (pixel edges) and
// a page pixel shows the shape its centre falls in.
// Outlines and baselines are rounded to whole pixels, as lines give them.
struct Spot {
    double x = 0, y = 0;
};

Point Rounded(Spot s)
{
    return {static_cast<std::int32_t>(std::lround(s.x)), static_cast<std::int32_t>(std::lround(s.y))};
}

struct TurnedFrame {
    double degrees = 0;
    double cx = 0, cy = 0;

    Spot ToPage(double t, double s) const
    {
        const double a = degrees * M_PI / 180, c = std::cos(a), n = std::sin(a);
        return {cx + (t - cx) * c - (s - cy) * n, cy + (t - cx) * n + (s - cy) * c};
    }
    Spot ToFrame(double x, double y) const
    {
        const double a = degrees * M_PI / 180, c = std::cos(a), n = std::sin(a);
        return {cx + (x - cx) * c + (y - cy) * n, cy - (x - cx) * n + (y - cy) * c};
    }
    std::vector<Point> ToPage(const std::vector<Spot>& points) const
    {
        std::vector<Point> out;
        for (const Spot& p : points)
            out.push_back(Rounded(ToPage(p.x, p.y)));
        return out;
    }
    // The line of the frame's rectangle [l, r) x [t, b): its page box and,
    // turned, its rotated rectangle (corners at pixel centres, as the crops
    // read a polygon).
    Line Region(double l, double t, double r, double b) const
    {
        Line region;
        const std::array<Spot, 4> corners{ToPage(l, t), ToPage(r, t), ToPage(r, b), ToPage(l, b)};
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (const Spot& p : corners) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        region.box = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                      static_cast<int>(std::ceil(maxX)) - 1, static_cast<int>(std::ceil(maxY)) - 1};
        if (degrees != 0) {
            std::array<Point, 4> centres;
            for (std::size_t k = 0; k < 4; ++k)
                centres[k] = Rounded({corners[k].x - 0.5, corners[k].y - 0.5});
            region.polygon = centres;
        }
        return region;
    }
};

struct Rect {
    double l, t, r, b;
    bool Holds(Spot p) const { return p.x >= l && p.x < r && p.y >= t && p.y < b; }
};

Image RgbPage(int width, int height)
{
    Image page;
    page.format = PixelFormat::Rgb32;
    page.width = width;
    page.height = height;
    page.stride = static_cast<std::size_t>(width) * 4;
    page.bytes.assign(page.stride * static_cast<std::size_t>(height), 255);
    return page;
}

void SetColour(Image& image, int x, int y, std::uint32_t colour)
{
    std::memcpy(image.Row(y).data() + static_cast<std::size_t>(x) * 4, &colour, 4);
}

// Ink mass of a colour page: of each channel, the sum of 255 - value.
long InkOf(const Image& image, int shift)
{
    long sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            sum += 255 - static_cast<long>((ColourAt(image, x, y) >> shift) & 0xFFu);
    return sum;
}

// Two lines set so tight that the upper one's descender reaches down past
// the top of the lower one's ascender: each line's box holds some of the
// other's ink, its outline none. The upper line is red (its ink shows in
// green and blue), the lower one blue (its ink shows in red and green).
TEST(LineCropTest, OutlinesOfTightLinesHoldAllTheirInkAndNoneOfTheirNeighbours)
{
    // A pixel of room between each outline and the other line's ink, as the
    // outlines' corners are rounded to whole pixels on the turned page.
    const Rect upper[] = {{5, 6, 71, 13}, {10, 13, 13, 20}};  // body, descender at x 10-12
    const Rect lower[] = {{5, 22, 71, 30}, {50, 15, 53, 22}}; // body, ascender at x 50-52
    const std::vector<Spot> upperOutline{{4, 5}, {72, 5}, {72, 14}, {14, 14}, {14, 21}, {9, 21}, {9, 14}, {4, 14}};
    const std::vector<Spot> lowerOutline{{4, 21}, {49, 21}, {49, 14}, {54, 14}, {54, 21}, {72, 21}, {72, 31}, {4, 31}};
    for (const double degrees : {0.0, 3.0}) {
        SCOPED_TRACE(degrees);
        const TurnedFrame frame{degrees, 40, 18};
        Image page = RgbPage(80, 40);
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const Spot p = frame.ToFrame(x + 0.5, y + 0.5);
                for (const Rect& r : upper)
                    if (r.Holds(p))
                        SetColour(page, x, y, 0xFFFF0000u);
                for (const Rect& r : lower)
                    if (r.Holds(p))
                        SetColour(page, x, y, 0xFF0000FFu);
            }
        // Blue (shift 0) shows the upper line's ink alone, red (shift 16) the lower one's.
        struct Case {
            const char* name;
            Line region;
            int own, foreign;
        };
        Case cases[] = {{"upper", frame.Region(4, 5, 72, 21), 0, 16}, {"lower", frame.Region(4, 14, 72, 31), 16, 0}};
        cases[0].region.outline = frame.ToPage(upperOutline);
        cases[1].region.outline = frame.ToPage(lowerOutline);
        for (Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Image crop = CropLine(page, c.region);
            EXPECT_EQ(InkOf(crop, c.foreign), 0);
            const long own = InkOf(crop, c.own), onPage = InkOf(page, c.own);
            if (degrees == 0)
                EXPECT_EQ(own, onPage); // pixels copied as they are
            else
                EXPECT_NEAR(own, onPage, onPage * 0.03); // resampled
            EXPECT_TRUE(MarginIsWhite(crop));
            // The box alone holds some of the neighbour's ink.
            c.region.outline.clear();
            EXPECT_GT(InkOf(CropLine(page, c.region), c.foreign), 255 * 8);
        }
    }
}

// The row of a grey image's darkness in a column: the mean row weighted by
// 255 - value.
double DarkRow(const Image& image, int x)
{
    double weight = 0, sum = 0;
    for (int y = 0; y < image.height; ++y) {
        const double w = 255 - At(image, x, y);
        weight += w;
        sum += w * y;
    }
    return weight > 0 ? sum / weight : -1;
}

// A bar 6 pixels thick bowed by 12 pixels over its 180, on a page turned by
// 0 and by 3 degrees, with its baseline (the bar's lower edge, a point every
// 10 pixels) and an outline 3 pixels around it: the line image shows it
// straight.
TEST(LineCropTest, ABentLineIsStraightenedAlongItsBaseline)
{
    constexpr double Left = 30, Length = 180, Thickness = 6, Bow = 12, Middle = 40;
    const auto centre = [&](double t) { return Middle + Bow * std::sin(M_PI * (t - Left) / Length); };
    for (const double degrees : {0.0, 3.0}) {
        SCOPED_TRACE(degrees);
        const TurnedFrame frame{degrees, 120, 50};
        Image page = GreyPage(240, 100);
        std::fill(page.bytes.begin(), page.bytes.end(), 255);
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const Spot p = frame.ToFrame(x + 0.5, y + 0.5);
                if (p.x >= Left && p.x < Left + Length && std::abs(p.y - centre(p.x)) <= Thickness / 2)
                    page.Row(y)[static_cast<std::size_t>(x)] = 0;
            }
        Line region = frame.Region(Left - 3, Middle - Thickness / 2 - 3, Left + Length + 3,
                                         Middle + Bow + Thickness / 2 + 3);
        std::vector<Spot> baseline, upper, lower;
        for (double t = Left; t <= Left + Length + 1e-9; t += 10) {
            baseline.push_back({t, centre(t) + Thickness / 2});
            upper.push_back({t, centre(t) - Thickness / 2 - 3});
            lower.push_back({t, centre(t) + Thickness / 2 + 3});
        }
        upper.front() = {Left - 3, centre(Left) - Thickness / 2 - 3};
        upper.back() = {Left + Length + 3, centre(Left + Length) - Thickness / 2 - 3};
        lower.front() = {Left - 3, centre(Left) + Thickness / 2 + 3};
        lower.back() = {Left + Length + 3, centre(Left + Length) + Thickness / 2 + 3};
        upper.insert(upper.end(), lower.rbegin(), lower.rend());
        region.baseline = frame.ToPage(baseline);
        region.outline = frame.ToPage(upper);

        const Image crop = CropLine(page, region);
        EXPECT_TRUE(MarginIsWhite(crop));
        EXPECT_LE(crop.height, Thickness + 6 + 3 + 2 * CropMargin); // the outline's height, give or take
        double low = 1e9, high = -1e9;
        for (int x = CropMargin + 6; x < crop.width - CropMargin - 6; ++x) {
            const double row = DarkRow(crop, x);
            ASSERT_GE(row, 0) << "column " << x;
            low = std::min(low, row);
            high = std::max(high, row);
        }
        EXPECT_LE(high - low, 1.5); // whole pixels: a little over half a pixel either way

        // Without its baseline the bar comes out bent.
        region.baseline.clear();
        const Image bent = CropLine(page, region);
        low = 1e9, high = -1e9;
        for (int x = CropMargin + 6; x < bent.width - CropMargin - 6; ++x) {
            low = std::min(low, DarkRow(bent, x));
            high = std::max(high, DarkRow(bent, x));
        }
        EXPECT_GT(high - low, Bow - 2);
    }
}

} // namespace
