// A program compiled as C++17 against the public headers links with the
// library (built as C++20) and calls it: the version it was compiled
// against, and the steps that take a Span.
#include "linefinder/linefinder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

static_assert(__cplusplus == 201703L, "this test is compiled as C++17");

namespace {

TEST(Cxx17Program, RunsWithTheLibraryOfItsHeadersVersion)
{
    EXPECT_STREQ(linefinder::Version(), LINEFINDER_VERSION_STRING);
    EXPECT_EQ(std::to_string(LINEFINDER_VERSION_MAJOR) + "." + std::to_string(LINEFINDER_VERSION_MINOR) + "." +
                  std::to_string(LINEFINDER_VERSION_PATCH),
              LINEFINDER_VERSION_STRING);
    EXPECT_TRUE(LINEFINDER_VERSION_AT_LEAST(LINEFINDER_VERSION_MAJOR, LINEFINDER_VERSION_MINOR, 0));
    EXPECT_FALSE(LINEFINDER_VERSION_AT_LEAST(LINEFINDER_VERSION_MAJOR + 1, 0, 0));
    EXPECT_FALSE(LINEFINDER_VERSION_AT_LEAST(LINEFINDER_VERSION_MAJOR, LINEFINDER_VERSION_MINOR + 1, 0));
}

// Two ink rows three blank rows apart, as arrays and vectors: one band at a
// threshold of 3, two at 2, and their extents.
TEST(Cxx17Program, PassesItsContainersAsSpans)
{
    std::array<std::uint8_t, 4 * 6> pixels;
    pixels.fill(255);
    pixels[1 * 4 + 1] = 0;
    pixels[5 * 4 + 2] = 0;
    const linefinder::InkView ink{pixels.data(), 4, 6, 4};

    std::vector<std::int32_t> counts(6);
    EXPECT_EQ(linefinder::CountRowInk(ink, counts, 4), 1);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 1, 0, 0, 0, 1}));

    linefinder::Band table[4];
    EXPECT_EQ(linefinder::FindLineBands(counts, 3, table).lineCount, 1);
    const linefinder::BandScan two = linefinder::FindLineBands(linefinder::Span<const std::int32_t>(counts), 2, table);
    ASSERT_EQ(two.lineCount, 2);
    std::array<std::int32_t, 4> columns{};
    linefinder::FindBandExtents(ink, columns, linefinder::Span<linefinder::Band>(table, 2));
    EXPECT_EQ((std::array{table[0].left, table[0].top, table[0].right, table[0].bottom}), (std::array{1, 1, 1, 1}));
    EXPECT_EQ((std::array{table[1].left, table[1].top, table[1].right, table[1].bottom}), (std::array{2, 5, 2, 5}));
}

} // namespace
