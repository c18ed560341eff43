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

// `before` lines of 100 six rows high, two rows apart, then the rows given,
// then `after` such lines.
Profile LinesAround(const Profile& between, int before = 2, int after = 1)
{
    Profile profile = {0};
    const auto lines = [&](int count) {
        for (int line = 0; line < count; ++line) {
            profile.insert(profile.end(), 6, 100);
            profile.insert(profile.end(), 2, 0);
        }
    };
    lines(before);
    profile.insert(profile.end(), between.begin(), between.end());
    profile.insert(profile.end(), 2, 0);
    lines(after);
    return profile;
}

TEST(FindScanBands, SplitsCoresOfLinesWhoseStrokesMeet)
{
    using Bands = std::vector<std::pair<int, int>>;
    const Profile line(6, 100);
    const auto join = [](std::initializer_list<Profile> parts) {
        Profile out;
        for (const Profile& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // Two lines with strokes between them (15 and 30) that keep every row
    // from a valley of its own rows: one core of 24 rows, split where both
    // lines stand high above it.
    const Profile strokes = {15, 15, 30, 15, 15, 30, 15, 15, 30, 15, 15, 30};
    EXPECT_EQ(::Bands(LinesAround(join({line, strokes, line})), 0, 6),
              (Bands{{1, 6}, {9, 14}, {17, 24}, {25, 40}, {43, 48}}));
    // One line over its descenders, a low valley between them: the lower
    // peak, under half the x-height zone's, is no line of its own.
    const Profile descenders = {30, 25, 20, 11, 11, 11, 11, 20, 25, 30, 40, 40, 40, 40, 40, 40};
    EXPECT_EQ(::Bands(LinesAround(join({line, descenders})), 0, 6), (Bands{{1, 6}, {9, 14}, {17, 38}, {41, 46}}));
    // A picture's hatching, far higher than the page's lines, is no stack
    // of lines.
    Profile hatching;
    for (int k = 0; k < 8; ++k)
        hatching.insert(hatching.end(), {100, 100, 20, 15, 15, 15, 15, 20});
    EXPECT_EQ(::Bands(LinesAround(hatching, 6, 1), 0, 6).size(), 8u);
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
