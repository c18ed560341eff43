// The analysis bytes of every pixel format, and of pixels that a run-length
// stream leaves unwritten.
#include "analysis/InkBytes.h"
#include "platform/core/Exception.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/BmpWriter.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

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

} // namespace
