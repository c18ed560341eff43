// The analysis bytes of every pixel format, and of pixels that a run-length
// stream leaves unwritten.
#include "analysis/InkBytes.h"
#include "analysis/ScanInput.h"
#include "platform/core/Exception.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

Image Made(PixelFormat format, int width, std::vector<std::uint8_t> bytes, std::vector<std::uint32_t> palette = {})
{
    Image image;
    image.format = format;
    image.width = width;
    image.height = 1;
    image.stride = bytes.size();
    image.bytes.assign(bytes.begin(), bytes.end());
    image.palette = std::move(palette);
    return image;
}

std::vector<std::uint8_t> Rgb32Bytes(std::vector<std::uint32_t> pixels)
{
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    return bytes;
}

TEST(InkBytes, FollowTheRuleOfEachFormat)
{
    const struct {
        const char* name;
        Image image;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        // The stored index, whatever the palette says.
        {"Indexed8", Made(PixelFormat::Indexed8, 4, {0, 7, 254, 255}, std::vector<std::uint32_t>(256, 0xFFFFFFFF)),
         {0, 7, 254, 255}},
        // White entries are background, every other colour and every index
        // past the palette is ink.
        {"Indexed4", Made(PixelFormat::Indexed4, 4, {0, 1, 2, 15}, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFE}),
         {0, 255, 0, 0}},
        {"Indexed1", Made(PixelFormat::Indexed1, 2, {1, 0}, {0xFFFFFFFF, 0xFF000000}), {0, 255}},
        {"Grey8", Made(PixelFormat::Grey8, 3, {255, 254, 0}), {255, 0, 0}},
        // Alpha aside.
        {"Rgb32", Made(PixelFormat::Rgb32, 3, Rgb32Bytes({0x00FFFFFF, 0xFFFFFFFE, 0xFF000000})), {255, 0, 0}},
        // A caller's bytes in memory order; alpha composited over white, so
        // black through alpha 0 is paper and through alpha 1 ink (254).
        {"Rgb24", Made(PixelFormat::Rgb24, 3, {255, 255, 255, 255, 255, 254, 0, 0, 0}), {255, 0, 0}},
        {"Rgba32", Made(PixelFormat::Rgba32, 3, {0, 0, 0, 0, 255, 255, 255, 9, 0, 0, 0, 1}), {255, 255, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllInkBytes(c.image), c.expected) << c.name;
}

TEST(InkBytes, RowsHonourTheStrideAndOutsideRowsAreOutOfRange)
{
    Image image = Made(PixelFormat::Grey8, 2, {255, 0, 9, 0, 255, 9});
    image.stride = 3;
    image.height = 2;
    const analysis::AnalysisBytes ink = analysis::InkBytes(image);
    EXPECT_EQ(std::vector<std::uint8_t>(ink.Row(1).begin(), ink.Row(1).end()), (std::vector<std::uint8_t>{0, 255}));
    for (const int row : {-1, 2}) {
        try {
            ink.Row(row);
            ADD_FAILURE() << "row " << row << " was read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Scan line index out of range");
        }
    }
}

// Pixels a run-length stream skips are background for the analysis, in
// every format, though they show palette index 0's colour.
TEST(InkBytes, PixelsARunLengthStreamSkipsAreBackground)
{
    for (const int bits : {8, 4}) {
        BmpEncoding e;
        e.width = 4;
        e.height = 2;
        e.bitsPerPixel = bits;
        e.compression = bits == 8 ? BmpCompression::Rle8 : BmpCompression::Rle4;
        e.palette = {0x000000, 0x808080};
        // Bottom row: one pixel of index 1, then a delta past the rest of it;
        // the top row is never written.
        e.pixelData = {1, bits == 8 ? std::uint8_t{1} : std::uint8_t{0x11}, 0, 2, 3, 0, 0, 1};
        const Image image = DecodeBmp(EncodeBmp(e));
        ASSERT_EQ(image.skipped, (std::vector<std::uint8_t>{1, 1, 1, 1, /**/ 0, 1, 1, 1})) << bits;
        const std::uint8_t ink = bits == 8 ? 1 : 0; // 8 bits: the index; 4 bits: grey is not white
        EXPECT_EQ(AllInkBytes(image), (std::vector<std::uint8_t>{255, 255, 255, 255, /**/ ink, 255, 255, 255})) << bits;
        EXPECT_EQ(AllColours(image)[0], 0xFF000000u) << "a skipped pixel shows index 0's colour";
    }
}

// A plane that refers to an 8-bit image's rows, and one made in a reused
// buffer, read the same.
TEST(InkBytes, ReusedPlaneGivesTheSameBytes)
{
    const Image grey = Made(PixelFormat::Grey8, 3, {255, 1, 255});
    const Image indexed = Made(PixelFormat::Indexed8, 3, {4, 255, 5}, std::vector<std::uint32_t>(256, 0xFF000000));
    analysis::AnalysisBytes plane;
    for (const Image* image : {&grey, &indexed, &grey}) {
        analysis::InkBytes(*image, plane);
        EXPECT_EQ(std::vector<std::uint8_t>(plane.Row(0).begin(), plane.Row(0).end()), AllInkBytes(*image));
    }
}

// The scan analysis's grey plane: a Grey8 page's rows where they lie,
// stride and all; every other format's colours in grey, rows packed, the
// padding of the caller's rows never read into it.
// The window's choice (Steps' AnalysisBytes): the exact analysis where at
// least half of the region's analysis bytes are background.
TEST(AutoChoice, ExactAnalysisFromHalfTheRegionsBytesBackground)
{
    std::vector<std::uint8_t> bytes(100, 255);
    std::fill(bytes.begin() + 50, bytes.end(), 254); // rows 5 to 9 ink
    const analysis::AnalysisBytes plane = analysis::AnalysisBytes::Over(bytes.data(), 10, 10, 10);
    EXPECT_TRUE(analysis::PrefersExactAnalysis(plane, 10, 10));
    bytes[3] = 0;
    EXPECT_FALSE(analysis::PrefersExactAnalysis(plane, 10, 10));
    // Only the region counts, clipped to the page.
    EXPECT_TRUE(analysis::PrefersExactAnalysis(plane, 10, 5));
    EXPECT_FALSE(analysis::PrefersExactAnalysis(plane, 20, 20));
}

TEST(GreyPlane, IsAGreyPageWhereItLiesAndOtherFormatsInGrey)
{
    Image grey = Made(PixelFormat::Grey8, 2, {10, 20, 99, 30, 40, 99});
    grey.height = 2;
    grey.stride = 3;
    std::vector<std::uint8_t> buffer;
    const scan::GreyView own = analysis::GreyPlane(grey, buffer);
    EXPECT_EQ(own.pixels, grey.bytes.data());
    EXPECT_EQ(own.stride, 3u);
    EXPECT_TRUE(buffer.empty());

    const struct {
        const char* name;
        Image image;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        // Red, green, blue and white by the BT.601 weights, the 99s padding.
        {"Rgb24", Made(PixelFormat::Rgb24, 2, {255, 0, 0, 0, 255, 0, 99, 0, 0, 255, 255, 255, 255, 99}),
         {76, 149, 28, 255}},
        {"Rgba32", Made(PixelFormat::Rgba32, 2, {255, 0, 0, 255, 0, 255, 0, 255, 99, 0, 0, 255, 255, 0, 0, 0, 0, 99}),
         {76, 149, 28, 255}},
        {"Rgb32", Made(PixelFormat::Rgb32, 2, Rgb32Bytes({0xFFFF0000, 0xFF00FF00, 0x99, 0xFF0000FF, 0xFFFFFFFF, 0x99})),
         {76, 149, 28, 255}},
        {"Indexed4", Made(PixelFormat::Indexed4, 2, {0, 1, 99, 2, 3, 99}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}),
         {76, 149, 28, 255}},
    };
    for (const auto& c : cases) {
        Image image = c.image;
        image.height = 2;
        image.stride /= 2;
        const scan::GreyView plane = analysis::GreyPlane(image, buffer);
        ASSERT_EQ(plane.stride, 2u) << c.name;
        EXPECT_EQ(std::vector<std::uint8_t>(plane.pixels, plane.pixels + 4), c.expected) << c.name;
    }
}

} // namespace
