// What of the page's ink is not text: pictures, rules, and nets; underlines
// are text.

#include "analysis/page/NonText.h"

#include <gtest/gtest.h>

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

} // namespace
