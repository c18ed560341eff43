#include "analysis/scan/ScanBands.h"

#include <gtest/gtest.h>

namespace {

using Profile = std::vector<std::int32_t>;

std::vector<std::pair<int, int>> Bands(const Profile& profile, std::int32_t threshold, std::int32_t textHeight,
                                       std::int64_t minimumInk = 1, std::vector<bool> letters = {})
{
    if (letters.empty())
        letters.assign(profile.size(), true);
    std::vector<std::pair<int, int>> out;
    for (const scan::RowSpan& s : scan::FindScanBands(profile, {}, {threshold, textHeight, minimumInk}, letters))
        out.emplace_back(s.first, s.last);
    return out;
}

TEST(FindScanBands, SplitsAtBlankRowsAndDeepValleys)
{
    struct Case {
        const char* what;
        Profile profile;
        std::int32_t threshold;
        std::vector<std::pair<int, int>> bands;
    };
    const Case cases[] = {
        {"blank rows", {0, 90, 100, 95, 0, 0, 80, 100, 90, 0}, 0, {{1, 3}, {6, 8}}},
        {"a gap within the threshold", {0, 90, 100, 95, 0, 0, 80, 100, 90, 0}, 2, {{1, 8}}},
        // Descenders touch the next line's ascenders: no blank row, a valley
        // under a quarter of both lines; the cut at its lowest row.
        {"touching lines", {5, 100, 100, 100, 20, 12, 18, 100, 100, 100, 5}, 0, {{0, 5}, {6, 10}}},
        {"a speck in the gap", {100, 100, 100, 0, 9, 0, 100, 100, 100}, 0, {{0, 2}, {6, 8}}},
        // A short line right after a full one: its valley is deep against
        // the short line's own peak.
        {"a short line", {300, 300, 300, 40, 6, 40, 40, 40}, 0, {{0, 4}, {5, 7}}},
        // A shallow dip inside a line is not a valley.
        {"a dip inside a line", {100, 100, 60, 100, 100}, 0, {{0, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bands(c.profile, c.threshold, 6), c.bands) << c.what;
}

TEST(FindScanBands, ValleyRowsCountAsBlankForTheThreshold)
{
    const Profile touching = {100, 100, 100, 20, 10, 20, 100, 100, 100};
    EXPECT_EQ(Bands(touching, 0, 6).size(), 2u);
    EXPECT_EQ(Bands(touching, 2, 6).size(), 2u);
    EXPECT_EQ(Bands(touching, 3, 6), (std::vector<std::pair<int, int>>{{0, 8}}));
}

TEST(FindScanBands, SliversFoldBackIntoTheNearerLine)
{
    // Descender feet (row 7) stand out of the valley below line 1: a sliver
    // of one row, within a text height of line 1.
    const Profile profile = {0, 100, 100, 100, 100, 100, 10, 60, 10, 0, 0, 0, 100, 100, 100, 100, 100, 0};
    EXPECT_EQ(Bands(profile, 0, 8), (std::vector<std::pair<int, int>>{{1, 8}, {12, 16}}));
}

TEST(FindScanBands, DropsDirtThatIsNoLine)
{
    const Profile profile = {0, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 0};
    std::vector<bool> letters(profile.size(), false);
    letters[2] = true;
    // No letter in the lower bump: dirt.
    EXPECT_EQ(Bands(profile, 0, 4, 1, letters), (std::vector<std::pair<int, int>>{{1, 4}}));
    letters[13] = true;
    EXPECT_EQ(Bands(profile, 0, 4, 1, letters).size(), 2u);
    // Too little ink.
    EXPECT_EQ(Bands(profile, 0, 4, 29, letters).size(), 1u);
    EXPECT_EQ(Bands(profile, 0, 4, 28, letters).size(), 2u);
}

TEST(FindScanBands, EmptyAndBlankProfilesHaveNoLines)
{
    EXPECT_TRUE(Bands({}, 0, 3).empty());
    EXPECT_TRUE(Bands({0, 0, 0}, 5, 3).empty());
    EXPECT_EQ(Bands({7}, 0, 1), (std::vector<std::pair<int, int>>{{0, 0}}));
}

} // namespace
