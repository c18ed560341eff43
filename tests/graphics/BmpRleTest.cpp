// Hand-made run-length streams: the escapes, absolute runs and their
// padding, and streams that break the rules (clipped, cut short, or running
// past the picture), which decode what they describe and nothing else.
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

namespace {

// Stream is the raw pixel data written after the headers; run-length rows go bottom up, so the
// stream's first row is the last row of indices.
struct RleCase {
    const char* name;
    int bitsPerPixel;
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> indices; // expected, 4 x 3, top row first
};

// Palette indices 1..15 are all distinct colours; 0 is what skipped pixels
// keep.
std::vector<std::uint32_t> Palette(int bitsPerPixel)
{
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < (1u << bitsPerPixel); ++i)
        palette.push_back(i * 0x010203u);
    return palette;
}

// Traced for AbsoluteRunPaddedToAWord: 0,3 starts three literal pixels 1,2,3, and the following 0
// pads the odd run to an even byte count; 1,4 is one pixel of 4; 0,0 ends the bottom row; 0,4 then
// takes 5..8 with no pad; 0,1 ends the bitmap, leaving the top row at 0. In 4-bit streams an
// encoded run alternates the byte's two nibbles, so 3,0x34 gives 3,4,3.
const std::vector<RleCase> Cases = {
    {"EncodedRunsAndEndsOfLine", 8,
     {3, 5, 1, 6, 0, 0, /**/ 4, 7, 0, 0, /**/ 2, 8, 2, 9, 0, 1},
     {8, 8, 9, 9, /**/ 7, 7, 7, 7, /**/ 5, 5, 5, 6}},
    {"AbsoluteRunPaddedToAWord", 8,
     {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, /**/ 0, 4, 5, 6, 7, 8, 0, 1},
     {0, 0, 0, 0, /**/ 5, 6, 7, 8, /**/ 1, 2, 3, 4}},
    {"DeltaSkipsPixelsWhichStayIndexZero", 8,
     {1, 9, 0, 2, 2, 1, 1, 10, 0, 1},
     {0, 0, 0, 0, /**/ 0, 0, 0, 10, /**/ 9, 0, 0, 0}},
    {"EarlyEndOfBitmapLeavesTheRestZero", 8,
     {4, 3, 0, 1, 4, 4},
     {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 3, 3, 3, 3}},
    {"RunPastTheRightEdgeIsClippedAndDoesNotWrap", 8,
     {9, 5, 0, 0, 1, 6, 0, 1},
     {0, 0, 0, 0, /**/ 6, 0, 0, 0, /**/ 5, 5, 5, 5}},
    {"AbsoluteRunPastTheRightEdgeIsClipped", 8,
     {0, 6, 1, 2, 3, 4, 5, 6, 0, 0, 1, 7, 0, 1},
     {0, 0, 0, 0, /**/ 7, 0, 0, 0, /**/ 1, 2, 3, 4}},
    {"StreamWithoutEndKeepsWhatItDecoded", 8,
     {4, 2, 0, 0, 2, 3},
     {0, 0, 0, 0, /**/ 3, 3, 0, 0, /**/ 2, 2, 2, 2}},
    {"StreamCutInsideAnAbsoluteRun", 8,
     {0, 4, 1, 2},
     {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 1, 2, 0, 0}},
    {"StreamCutInsideADelta", 8,
     {1, 4, 0, 2, 1},
     {0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 4, 0, 0, 0}},
    {"RowsPastTheTopAreIgnored", 8,
     {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 4, 9, 0, 0, 4, 9, 0, 2, 0, 200, 4, 9},
     {3, 3, 3, 3, /**/ 2, 2, 2, 2, /**/ 1, 1, 1, 1}},
    {"Rle4EncodedRunsAlternateTheirTwoNibbles", 4,
     {4, 0x12, 0, 0, /**/ 3, 0x34, 0, 0, /**/ 4, 0x55, 0, 1},
     {5, 5, 5, 5, /**/ 3, 4, 3, 0, /**/ 1, 2, 1, 2}},
    {"Rle4AbsoluteRunsOfOddPixelCounts", 4,
     {0, 3, 0x12, 0x30, 1, 0xFF, 0, 0, /**/ 0, 4, 0x67, 0x89, 0, 1},
     {0, 0, 0, 0, /**/ 6, 7, 8, 9, /**/ 1, 2, 3, 15}},
    {"Rle4DeltaAndClipping", 4,
     {0, 2, 1, 1, 7, 0xAB, 0, 1},
     {0, 0, 0, 0, /**/ 0, 10, 11, 10, /**/ 0, 0, 0, 0}},
    {"Rle4AbsoluteRunWithAnOddByteCountIsPadded", 4,
     {0, 5, 0x12, 0x34, 0x50, 0, /**/ 0, 0, 2, 0x66, 0, 1},
     {0, 0, 0, 0, /**/ 6, 6, 0, 0, /**/ 1, 2, 3, 4}},
};

void PrintTo(const RleCase& c, std::ostream* os)
{
    *os << c.name;
}

class BmpRle : public ::testing::TestWithParam<RleCase> {};

TEST_P(BmpRle, DecodesTheStreamsPixels)
{
    const RleCase& c = GetParam();
    BmpEncoding e;
    e.width = 4;
    e.height = 3;
    e.bitsPerPixel = c.bitsPerPixel;
    // The depth picks the matching run-length mode.
    e.compression = c.bitsPerPixel == 8 ? BmpCompression::Rle8 : BmpCompression::Rle4;
    e.palette = Palette(c.bitsPerPixel);
    e.pixelData = c.stream;
    const Image image = DecodeBmp(EncodeBmp(e));
    const std::vector<Pixel> colours = AllColours(image);
    ASSERT_EQ(colours.size(), c.indices.size());
    std::vector<std::uint8_t> indices;
    for (const std::uint32_t pixel : colours)
        indices.push_back(static_cast<std::uint8_t>((pixel & 0xFF) / 3));
    EXPECT_EQ(indices, c.indices);
    // The stored rows must hold the same indices directly, in the same 4 x 3 top-first order.
    EXPECT_EQ(AllStoredBytes(image), c.indices) << "rows give the indices";
}

INSTANTIATE_TEST_SUITE_P(Streams, BmpRle, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<RleCase>& info) { return info.param.name; });

} // namespace
