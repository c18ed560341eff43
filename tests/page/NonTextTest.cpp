// What of the page's ink is not text: pictures, rules, and nets.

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

} // namespace
