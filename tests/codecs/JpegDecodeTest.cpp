// JPEG pages decode to grey or colour and are turned as their EXIF
// orientation says; what the decoder warns about fails the file.
#include "CodecFixtures.h"
#include "PageExpectations.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/ExifOrientation.h"
#include "platform/graphics/codecs/JpegDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using fixtures::Raster;

// A grey page of 3 x 2 blocks of 8 x 8, each flat: A B C over D E F. Flat
// blocks survive JPEG at quality 100 within a level or two.
constexpr int Block = 8;
constexpr std::array<int, 6> Levels = {0, 50, 100, 150, 200, 250}; // A..F

Raster Blocks()
{
    Raster r{3 * Block, 2 * Block, 1, 8, {}};
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            r.samples.push_back(static_cast<std::uint16_t>(Levels[static_cast<std::size_t>(y / Block * 3 + x / Block)]));
    return r;
}

struct Shown {
    int orientation;
    int columns; // blocks across, as shown
    const char* blocks; // row by row, as shown
};

// Where each stored block is shown, by the EXIF definitions of the eight
// orientations (0th row / 0th column of the stored image at the shown ...).
constexpr Shown Orientations[] = {
    {1, 3, "ABCDEF"}, // top / left
    {2, 3, "CBAFED"}, // top / right: mirrored
    {3, 3, "FEDCBA"}, // bottom / right: half a turn
    {4, 3, "DEFABC"}, // bottom / left: flipped
    {5, 2, "ADBECF"}, // left / top: transposed
    {6, 2, "DAEBFC"}, // right / top: a quarter turn clockwise
    {7, 2, "FCEBDA"}, // right / bottom: transposed the other way
    {8, 2, "CFBEAD"}, // left / bottom: a quarter turn anticlockwise
};

TEST(JpegDecode, EachExifOrientationShowsTheBlocksWhereItSays)
{
    const auto plain = fixtures::EncodeJpeg(Blocks());
    for (const Shown& o : Orientations)
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << o.orientation << (bigEndian ? " MM" : " II"));
            const Image page = DecodeJpeg(fixtures::WithExifOrientation(plain, o.orientation, bigEndian));
            ASSERT_EQ(page.format, PixelFormat::Grey8);
            const int rows = 6 / o.columns;
            ASSERT_EQ(page.width, o.columns * Block);
            ASSERT_EQ(page.height, rows * Block);
            for (int by = 0; by < rows; ++by)
                for (int bx = 0; bx < o.columns; ++bx) {
                    const int level = Levels[static_cast<std::size_t>(o.blocks[by * o.columns + bx] - 'A')];
                    // Every pixel of the block, corners included, so an
                    // off-by-one turn shows.
                    for (int y = by * Block; y < (by + 1) * Block; ++y)
                        for (int x = bx * Block; x < (bx + 1) * Block; ++x)
                            ASSERT_NEAR(static_cast<int>(expect::At(page, x, y)), level, 2) << x << "," << y;
                }
        }
}

TEST(JpegDecode, UnusableOrientationsAreIgnored)
{
    const auto plain = fixtures::EncodeJpeg(Blocks());
    for (const int value : {0, 9, 0x0106}) {
        const Image page = DecodeJpeg(fixtures::WithExifOrientation(plain, value, false));
        EXPECT_EQ(page.width, 3 * Block) << value;
    }
    EXPECT_EQ(JpegExifOrientation(plain), 1);
    // An Exif segment cut short where its directory should be.
    auto cut = fixtures::WithExifOrientation(plain, 6, true);
    cut[5] = 14; // segment length: "Exif\0\0" and 6 bytes of its header
    EXPECT_EQ(JpegExifOrientation(std::span(cut).first(20)), 1);
}

TEST(JpegDecode, ColourPagesAreRgbAndTurnToo)
{
    Raster r{16, 8, 3, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            r.samples.insert(r.samples.end(), x < 8 ? std::initializer_list<std::uint16_t>{220, 30, 40}
                                                    : std::initializer_list<std::uint16_t>{20, 60, 230});
    const auto file = fixtures::EncodeJpeg(r);
    const Image page = DecodeJpeg(file);
    ASSERT_EQ(page.format, PixelFormat::Rgb32);
    const auto near = [](std::uint32_t pixel, int red, int green, int blue) {
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_NEAR(expect::Channel(pixel, 16), red, 4);
        EXPECT_NEAR(expect::Channel(pixel, 8), green, 4);
        EXPECT_NEAR(expect::Channel(pixel, 0), blue, 4);
    };
    near(expect::At(page, 2, 3), 220, 30, 40);
    near(expect::At(page, 13, 3), 20, 60, 230);
    // A quarter turn clockwise: the left half (red) goes to the top.
    const Image turned = DecodeJpeg(fixtures::WithExifOrientation(file, 6, false));
    ASSERT_EQ(turned.width, 8);
    ASSERT_EQ(turned.height, 16);
    near(expect::At(turned, 3, 2), 220, 30, 40);
    near(expect::At(turned, 3, 13), 20, 60, 230);
}

TEST(JpegDecode, AdobeCmykPagesBecomeTheirColours)
{
    // Flat blocks of 8 x 8 of the inks (C, M, Y, K) and the colour each
    // shows, stored inverted as Photoshop stores them (the encoder writes
    // the Adobe segment and YCCK, as Photoshop does).
    struct Ink {
        std::array<int, 4> cmyk;
        std::array<int, 3> rgb;
    };
    const Ink inks[] = {
        {{0, 0, 0, 0}, {255, 255, 255}},     // paper
        {{0, 0, 0, 255}, {0, 0, 0}},         // black
        {{255, 0, 0, 0}, {0, 255, 255}},     // cyan
        {{0, 255, 255, 0}, {255, 0, 0}},     // red
        {{0, 0, 0, 128}, {127, 127, 127}},   // half black
        {{128, 0, 255, 64}, {95, 191, 0}},   // a mixture: 127 x 191 / 255, 191, 0
    };
    const int blocks = static_cast<int>(std::size(inks));
    Raster r{blocks * Block, Block, 4, 8, {}};
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            for (const int ink : inks[x / Block].cmyk)
                r.samples.push_back(static_cast<std::uint16_t>(255 - ink));
    const auto file = fixtures::EncodeJpeg(r);
    const Image page = DecodeJpeg(file);
    ASSERT_EQ(page.format, PixelFormat::Rgb32);
    ASSERT_EQ(page.width, r.width);
    for (int b = 0; b < blocks; ++b) {
        SCOPED_TRACE(testing::Message() << "block " << b);
        const std::uint32_t pixel = expect::At(page, b * Block + 3, 4);
        EXPECT_EQ(pixel >> 24, 0xFFu);
        EXPECT_NEAR(expect::Channel(pixel, 16), inks[b].rgb[0], 4);
        EXPECT_NEAR(expect::Channel(pixel, 8), inks[b].rgb[1], 4);
        EXPECT_NEAR(expect::Channel(pixel, 0), inks[b].rgb[2], 4);
    }
}

} // namespace
