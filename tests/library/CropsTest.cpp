// Line images through the public library: the command line's crops, cut
// from a view of the page.
#include "LibraryFixtures.h"

#include "crops/LineCrop.h"

#include <gtest/gtest.h>

namespace {

using namespace libraryfixtures;

// A Grey8 view of the page's pixels where they lie.
linefinder::ImageView GreyView(const linefinder::Page& page)
{
    return {linefinder::PixelFormat::Grey8, page.width, page.height, static_cast<std::size_t>(page.width),
            page.pixels.data(), {}, nullptr};
}

TEST(LibraryCropLines, AreTheCommandLinesCropsOfEveryLine)
{
    const linefinder::Page bars = TurnedBars(2.0);
    const linefinder::PageLines found = linefinder::FindLines(bars, {std::nullopt, linefinder::Method::Scan});
    ASSERT_EQ(found.lines.size(), 3u);
    ASSERT_TRUE(found.lines[0].polygon);

    Image page{PixelFormat::Grey8, bars.width, bars.height, static_cast<std::size_t>(bars.width),
               PixelBytes(bars.pixels.begin(), bars.pixels.end()), {}, {}};
    const std::vector<linefinder::Page> crops = linefinder::CropLines(GreyView(bars), found);
    ASSERT_EQ(crops.size(), found.lines.size());
    for (std::size_t i = 0; i < crops.size(); ++i) {
        const Image expected = crops::CropLine(page, found.lines[i]);
        EXPECT_EQ(crops[i].channels, 1);
        ASSERT_EQ(crops[i].width, expected.width);
        ASSERT_EQ(crops[i].height, expected.height);
        for (int y = 0; y < expected.height; ++y) {
            const auto row = expected.Row(y);
            EXPECT_TRUE(std::equal(row.begin(), row.end(), crops[i].pixels.begin() + y * crops[i].width)) << y;
        }
        // A straightened bar 400 x 16 with the margin: long side along x.
        EXPECT_GT(crops[i].width, 400);
        EXPECT_LT(crops[i].height, 40);
    }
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
    const std::vector<linefinder::Page> crops = linefinder::CropLines(view, found);
    ASSERT_EQ(crops.size(), 1u);
    const linefinder::Page& crop = crops[0];
    EXPECT_EQ(crop.channels, 3);
    ASSERT_EQ(crop.width, 1 + 2 * 4);
    ASSERT_EQ(crop.height, 1 + 2 * 4);
    const std::size_t centre = static_cast<std::size_t>(4 * crop.width + 4) * 3;
    EXPECT_EQ((std::array{crop.pixels[centre], crop.pixels[centre + 1], crop.pixels[centre + 2]}),
              (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(crop.pixels[0], 255); // the margin is white

    linefinder::ImageView bad = view;
    bad.stride = 8;
    EXPECT_EQ(FailureOf([&] { linefinder::CropLines(bad, found); }), "Bitmap image is not valid");
}

} // namespace
