// Line images through the public library: the command line's crops, cut
// from a view of the page.
#include "LibraryFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace libraryfixtures;

// Each turned bar 400 x 16 comes out level: a white margin of 4 pixels on
// every side around the bar's rectangle (found within a pixel or so), and
// inside it the bar's ink rows, all but the two that its edges cut through
// ink across the bar's whole length.
TEST(LibraryCropLines, StraightenEveryLineWithinAWhiteMargin)
{
    const linefinder::Page bars = TurnedBars(2.0);
    const linefinder::PageLines found = linefinder::FindLines(bars, {std::nullopt, linefinder::Method::Scan});
    ASSERT_EQ(found.lines.size(), 3u);
    ASSERT_TRUE(found.lines[0].polygon);

    constexpr int Margin = 4, Ink = 40, Paper = 255;
    const std::vector<linefinder::Image> crops = linefinder::CropLines(bars.image, found);
    ASSERT_EQ(crops.size(), found.lines.size());
    for (std::size_t i = 0; i < crops.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const linefinder::Image& crop = crops[i];
        EXPECT_EQ(crop.format, linefinder::PixelFormat::Grey8);
        EXPECT_GE(crop.width, 400 + 2 * Margin);
        EXPECT_LE(crop.width, 400 + 2 * Margin + 3);
        EXPECT_GE(crop.height, 16 + 2 * Margin);
        EXPECT_LE(crop.height, 16 + 2 * Margin + 3);
        const auto at = [&](int x, int y) { return ByteAt(crop, x, y); };
        int inkRows = 0, fullRows = 0;
        for (int y = 0; y < crop.height; ++y) {
            const bool inMargin = y < Margin || y >= crop.height - Margin;
            int ink = 0;
            for (int x = 0; x < crop.width; ++x) {
                if (inMargin || x < Margin || x >= crop.width - Margin) {
                    ASSERT_EQ(at(x, y), Paper) << "margin at " << x << ", " << y;
                }
                ink += at(x, y) == Ink;
            }
            inkRows += ink > 0;
            fullRows += ink >= 396;
        }
        EXPECT_LE(inkRows, 16 + 1);
        EXPECT_GE(fullRows, 16 - 2);
    }
}

TEST(LibraryCropLines, KeepTheOutlinesPixelsAndStraightenTheBaseline)
{
    // A stroke falling one row every eight columns, and a blot beside it
    // that the line's box holds and its outline leaves out.
    std::vector<std::uint8_t> grey(48 * 20, 255);
    for (int x = 2; x < 42; ++x)
        grey[static_cast<std::size_t>((4 + x / 8) * 48 + x)] = 0;
    grey[15 * 48 + 6] = 0;
    const linefinder::ImageView view{linefinder::PixelFormat::Grey8, 48, 20, 48, grey.data(), {}, nullptr};
    linefinder::PageLines found;
    linefinder::Line line;
    line.box = {0, 0, 47, 19};
    line.outline = {{0, 2}, {48, 7}, {48, 12}, {0, 8}};
    line.baseline = {{0, 5}, {48, 11}};
    found.lines = {line};
    const linefinder::Image crop = linefinder::CropLines(view, found).at(0);
    ASSERT_EQ(crop.width, 48 + 2 * 4);
    int dark = 0;
    std::vector<int> rows;
    for (int y = 0; y < crop.height; ++y)
        for (int x = 0; x < crop.width; ++x)
            if (ByteAt(crop, x, y) == 0) {
                ++dark;
                rows.push_back(y);
            }
    EXPECT_EQ(dark, 40); // the stroke, not the blot
    EXPECT_LE(*std::max_element(rows.begin(), rows.end()) - *std::min_element(rows.begin(), rows.end()), 1);
}

TEST(LibraryCropLines, ColourPagesGiveRgbAndBadViewsFail)
{
    // One red pixel on white, in packed R, G, B: the crop keeps its colour.
    std::vector<std::uint8_t> rgb(8 * 4 * 3, 255);
    rgb[(1 * 8 + 2) * 3 + 1] = 0;
    rgb[(1 * 8 + 2) * 3 + 2] = 0;
    const linefinder::ImageView view{linefinder::PixelFormat::Rgb24, 8, 4, 24, rgb.data(), {}, nullptr};
    const linefinder::PageLines found = linefinder::FindLines(view, {0, linefinder::Method::Exact, true});
    ASSERT_EQ(found.lines.size(), 1u);
    const std::vector<linefinder::Image> crops = linefinder::CropLines(view, found);
    ASSERT_EQ(crops.size(), 1u);
    const linefinder::Image& crop = crops[0];
    EXPECT_EQ(crop.format, linefinder::PixelFormat::Rgb32);
    ASSERT_EQ(crop.width, 1 + 2 * 4);
    ASSERT_EQ(crop.height, 1 + 2 * 4);
    // Pixels 0xFFRRGGBB in native byte order.
    const auto pixel = [&](int x, int y) {
        std::uint32_t p;
        std::memcpy(&p, crop.Row(y).data() + 4 * x, 4);
        return p & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu); // the margin is white

    linefinder::ImageView bad = view;
    bad.stride = 8;
    EXPECT_EQ(FailureOf([&] { linefinder::CropLines(bad, found); }), "Bitmap image is not valid");
}

} // namespace
