// The whole analysis of a page as the command line runs it.
#include "analysis/PageAnalysis.h"
#include "analysis/geometry/PageGeometry.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Eight lines of text, three rows each, twenty blank rows apart: once stored
// uncompressed, once as a run-length stream that skips the blank rows with
// ends of line and deltas as an encoder of scans does. Index 0 is black.
TEST(AnalysePage, RunLengthPageWithSkippedBlankRowsHasTheLinesOfItsUncompressedTwin)
{
    constexpr int Width = 64, Height = 200;
    std::vector<std::uint32_t> values(Width * Height, 255);
    for (int line = 0; line < 8; ++line)
        for (int y = 10 + 24 * line; y < 13 + 24 * line; ++y)
            for (int x = 5; x < 40; ++x)
                values[static_cast<std::size_t>(y * Width + x)] = 0;
    BmpEncoding plain;
    plain.width = Width;
    plain.height = Height;
    plain.palette = GreyScalePalette();
    plain.values = values;

    // Bottom-up: every blank row is an end of line right away, runs of
    // blank rows past the bottom line are one delta.
    BmpEncoding rle = plain;
    rle.compression = BmpCompression::Rle8;
    rle.values.clear();
    std::vector<std::uint8_t>& stream = rle.pixelData;
    stream = {0, 2, 0, 5}; // delta up over the five blank rows at the bottom
    for (int y = Height - 1 - 5; y >= 0; --y) {
        if (values[static_cast<std::size_t>(y * Width + 5)] == 0)
            stream.insert(stream.end(), {5, 255, 35, 0, 24, 255});
        stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});

    const analysis::AnalysisSettings settings{10, true};
    const analysis::PageAnalysis uncompressed = analysis::AnalysePage(DecodeBmp(EncodeBmp(plain)), settings);
    const analysis::PageAnalysis runLength = analysis::AnalysePage(DecodeBmp(EncodeBmp(rle)), settings);
    ASSERT_EQ(uncompressed.lines.size(), 8u);
    EXPECT_EQ(runLength.lines, uncompressed.lines);
    EXPECT_EQ(runLength.rowCounts, uncompressed.rowCounts);
    EXPECT_EQ(runLength.lines[0], (linefinder::Box{5, 10, 39, 12})) << "inclusive edges";
}

TEST(AnalysePage, WindowRegionKeepsAtMostMaxLines)
{
    constexpr int Width = PageWidth, Height = PageHeight;
    std::vector<std::uint32_t> values(Width * Height, 255);
    for (int y = 0; y < Height; y += 12)
        values[static_cast<std::size_t>(y * Width)] = 0;
    BmpEncoding page;
    page.width = Width;
    page.height = Height;
    page.palette = GreyScalePalette();
    page.values = values;
    const Image image = DecodeBmp(EncodeBmp(page));
    const analysis::PageAnalysis window = analysis::AnalysePage(image, {10, false});
    EXPECT_EQ(window.lines.size(), static_cast<std::size_t>(MaxLines));
    EXPECT_TRUE(window.dropped);
    const analysis::PageAnalysis whole = analysis::AnalysePage(image, {10, true});
    EXPECT_EQ(whole.lines.size(), 40u);
    EXPECT_FALSE(whole.dropped);
}

} // namespace
