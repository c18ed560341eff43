// What of the page's ink is not text: pictures, rules, and nets; underlines
// are text.

#include "analysis/page/NonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

scan::Component Box(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, double fill)
{
    return {left, top, left + width - 1, top + height - 1,
            static_cast<std::int64_t>(fill * static_cast<double>(width) * height)};
}

// Text height 10: a ruling grid (300 x 300, inking 0.02 of its box) and a
// page's edge (200 x 1400, 0.04) are left out of the text but are neither
// pictures nor rules; an open woodcut as large (0.29, under a picture's
// fill), a letter and a grid too small to be a net (190 x 190, 0.05) stay
// text.
TEST(FindNonText, NetsAreLeftOutButAreNoSeparators)
{
    scan::Components found;
    found.list = {Box(0, 0, 300, 300, 0.02), Box(400, 0, 200, 1400, 0.04), Box(500, 0, 300, 300, 0.29),
                  Box(500, 400, 6, 10, 0.5), Box(0, 400, 190, 190, 0.05)};
    const page::NonText parts = page::FindNonText(found, 10);
    EXPECT_EQ(parts.marked, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(parts.pictures.empty());
    EXPECT_TRUE(parts.rules.empty());
}

// Text height 10: a rule 100 long under letters standing within half a text
// height above it over 0.8 of its length underlines them and stays text; the
// same rule under letters over half its length, or with the letters a text
// height above it, is a rule; an upright rule beside letters is a rule.
TEST(FindNonText, UnderlinesStayWithTheirText)
{
    struct Case {
        const char* name;
        std::vector<scan::Component> letters;
        scan::Component stroke;
        bool rule;
    };
    const auto word = [](std::int32_t left, std::int32_t count, std::int32_t bottom) {
        std::vector<scan::Component> letters;
        for (std::int32_t k = 0; k < count; ++k)
            letters.push_back(Box(left + 10 * k, bottom - 9, 8, 10, 0.5));
        return letters;
    };
    const std::vector<Case> cases = {
        {"underline", word(100, 10, 97), Box(100, 100, 100, 2, 1.0), false},
        {"letters over half of it", word(100, 5, 97), Box(100, 100, 100, 2, 1.0), true},
        {"letters a text height above", word(100, 10, 88), Box(100, 100, 100, 2, 1.0), true},
        {"upright rule beside letters", word(100, 10, 97), Box(205, 0, 2, 100, 1.0), true},
    };
    for (const Case& c : cases) {
        scan::Components found;
        found.list = c.letters;
        found.list.push_back(c.stroke);
        const page::NonText parts = page::FindNonText(found, 10);
        EXPECT_EQ(parts.marked.back(), c.rule) << c.name;
        EXPECT_EQ(parts.rules.size(), c.rule ? 1u : 0u) << c.name;
    }
}

// One component of the pixels where `inked` holds, within width x height:
// its box, area and runs (one a pixel).
scan::Components OneComponent(std::int32_t width, std::int32_t height,
                              const std::function<bool(std::int32_t, std::int32_t)>& inked)
{
    scan::Components found;
    scan::Component c{width, height, -1, -1, 0};
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (inked(x, y)) {
                found.runs.push_back({x, x, y, 0});
                c = {std::min(c.left, x), std::min(c.top, y), std::max(c.right, x), std::max(c.bottom, y), c.area + 1};
            }
    found.list = {c};
    return found;
}

// Text height 10: four lines of letters (10 rows, 6 wide 3 apart) at a pitch
// of 14, level or sloping 2 degrees, chained into one component by a stroke
// down their left end, are text; a woodcut as large (every pixel of a 2 x 2
// chequer, or a block with white stripes 3 rows apart, its hatching) and
// two blocks 40 rows apart joined by a stroke are pictures.
TEST(FindNonText, LinesChainedByTouchingLettersAreText)
{
    const auto lines = [](double degrees) {
        const double slope = std::tan(degrees * 3.14159265358979 / 180.0);
        return [slope](std::int32_t x, std::int32_t y) {
            const std::int32_t row = y - static_cast<std::int32_t>(std::lround(x * slope));
            return x < 2 || (x % 9 < 6 && row >= 0 && row < 56 && row % 14 < 10);
        };
    };
    struct Case {
        const char* name;
        std::function<bool(std::int32_t, std::int32_t)> inked;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"four lines, level", lines(0.0), false},
        {"four lines, sloping 2 degrees", lines(2.0), false},
        {"four lines, sloping -2 degrees", lines(-2.0), false},
        {"chequered woodcut", [](std::int32_t x, std::int32_t y) { return (x / 2 + y / 2) % 2 == 0; }, true},
        {"hatched woodcut", [](std::int32_t, std::int32_t y) { return y % 3 != 0; }, true},
        {"two blocks 40 rows apart",
         [](std::int32_t x, std::int32_t y) { return x < 2 || y < 10 || (y >= 50 && y < 60); }, true},
    };
    for (const Case& c : cases) {
        const scan::Components found = OneComponent(100, 60, c.inked);
        const page::NonText parts = page::FindNonText(found, 10);
        EXPECT_EQ(parts.marked.front(), c.picture) << c.name;
        EXPECT_EQ(parts.pictures.size(), c.picture ? 1u : 0u) << c.name;
    }
}

} // namespace
