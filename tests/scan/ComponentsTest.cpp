/*
 * Checks the eight-connected component finder against Leptonica's pixConnCompBB on random planes
 * and on a hand-drawn plane. It also checks that dropping components from a found set gives what a
 * fresh search finds on the cleared plane, and it checks speck removal and the text size that
 * removal measures. Both finders' box lists are sorted before they are compared, so only the set
 * of boxes is tested. WithoutComponents is compared field by field, runs included, against a fresh
 * FindComponents.
 */
#include "analysis/scan/Components.h"
#include "analysis/scan/DirtFilter.h"
#include "scan/support/Planes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using Box = std::tuple<int, int, int, int>; // x, y, w, h

// Sorting the (x, y, w, h) tuples makes the comparison independent of the order in which
// components are labelled.
std::vector<Box> OurBoxes(const scan::InkGrid& plane)
{
    std::vector<Box> boxes;
    for (const scan::Component& c : scan::FindComponents(plane).list)
        boxes.emplace_back(c.left, c.top, c.Width(), c.Height());
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

std::vector<Box> LeptonicaBoxes(const scan::InkGrid& plane)
{
    const scantest::PixPtr pix = scantest::PixFromPlane(plane);
    // The 8 selects eight-connectivity, so diagonal neighbours join as they do in FindComponents;
    // the BOXA is destroyed once its geometry has been copied out.
    BOXA* boxa = pixConnCompBB(pix.get(), 8);
    std::vector<Box> boxes;
    for (int i = 0; i < boxaGetCount(boxa); ++i) {
        l_int32 x, y, w, h;
        boxaGetBoxGeometry(boxa, i, &x, &y, &w, &h);
        boxes.emplace_back(x, y, w, h);
    }
    boxaDestroy(&boxa);
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

TEST(FindComponents, MatchesLeptonicasEightConnectedComponents)
{
    // Each density has its own seed, so every plane is different.
    for (const auto& [density, seed] : {std::pair{0.05, 1u}, {0.3, 2u}, {0.45, 3u}, {0.6, 4u}}) {
        const scan::InkGrid plane = scantest::RandomPlane(97, 61, density, seed);
        EXPECT_EQ(OurBoxes(plane), LeptonicaBoxes(plane)) << density;
    }
}

TEST(WithoutComponents, IsWhatFindComponentsFindsOnceTheyAreCleared)
{
    for (const auto& [density, seed] : {std::pair{0.05, 5u}, {0.3, 6u}, {0.45, 7u}, {0.6, 8u}}) {
        scan::InkGrid plane = scantest::RandomPlane(97, 61, density, seed);
        const scan::Components found = scan::FindComponents(plane);
        std::vector<bool> drop(found.list.size());
        for (std::size_t c = 0; c < drop.size(); ++c)
            drop[c] = c % 3 == 0 || found.list[c].area < 3; // the first (top-left) among them
        // A run covers x0 through x1 inclusive, hence the +1 on the fill's end; clearing every run
        // of a dropped component erases it from the plane.
        for (const scan::InkRun& run : found.runs)
            if (drop[static_cast<std::size_t>(run.component)])
                std::fill(plane.Row(run.y) + run.x0, plane.Row(run.y) + run.x1 + 1, std::uint8_t{0});
        // The kept set must match the fresh search in order, boxes, areas and run labels, so the
        // survivors must be renumbered in the same order FindComponents gives.
        const scan::Components kept = scan::WithoutComponents(found, drop);
        const scan::Components again = scan::FindComponents(plane);
        ASSERT_EQ(kept.list.size(), again.list.size()) << density;
        // Guards against a vacuous pass in which every component was dropped.
        ASSERT_GT(kept.list.size(), 0u);
        for (std::size_t c = 0; c < kept.list.size(); ++c) {
            const scan::Component &a = kept.list[c], &b = again.list[c];
            EXPECT_EQ(std::tie(a.left, a.top, a.right, a.bottom, a.area),
                      std::tie(b.left, b.top, b.right, b.bottom, b.area)) << density << " component " << c;
        }
        ASSERT_EQ(kept.runs.size(), again.runs.size()) << density;
        for (std::size_t r = 0; r < kept.runs.size(); ++r) {
            const scan::InkRun &a = kept.runs[r], &b = again.runs[r];
            EXPECT_EQ(std::tie(a.x0, a.x1, a.y, a.component), std::tie(b.x0, b.x1, b.y, b.component)) << r;
        }
    }
}

TEST(FindComponents, JoinsDiagonalsAndUShapesAndCountsArea)
{
    // The X's cells (0,0), (2,0), (1,1), (0,2) and (2,2) touch only at corners and form one
    // component of 5; the U's 7 cells and the tail at (8,4), which meets (7,3) at a corner, form
    // one of 8.
    const scan::InkGrid plane = scantest::PlaneFromRows({
        "#.#....#.",
        ".#.....#.",
        "#.#..#.#.",
        ".....###.",
        "........#",
    });
    const scan::Components found = scan::FindComponents(plane);
    ASSERT_EQ(found.list.size(), 2u);
    EXPECT_EQ(found.list[0].area, 5);             // the X
    EXPECT_EQ(found.list[1].area, 8);             // the U and its diagonal tail
    EXPECT_EQ(found.list[1].right, 8);
    EXPECT_EQ(OurBoxes(plane), LeptonicaBoxes(plane));
}

TEST(RemoveSpecks, ClearsComponentsFarSmallerThanThePagesText)
{
    // Letters 10 cells tall among more specks than letters, of 1 to 2 cells;
    // a 3 x 3 blob (over 0.3 of the text height) stays.
    scan::InkGrid plane = scantest::RandomPlane(200, 60, 0, 1);
    auto set = [&](int x, int y) { plane.Row(y)[x] = 1; };
    for (int letter = 0; letter < 12; ++letter)
        for (int y = 20; y < 30; ++y)
            for (int x = 10 + letter * 15; x < 14 + letter * 15; ++x)
                set(x, y);
    // Forty 1-cell specks on row 5 and forty 2-cell specks on row 50, clear of the letters and the
    // blob.
    for (int speck = 0; speck < 40; ++speck) {
        set(3 + speck * 5, 5);
        set(3 + speck * 5, 50);
        set(4 + speck * 5, 50);
    }
    for (int y = 40; y < 43; ++y)
        for (int x = 100; x < 103; ++x)
            set(x, y);
    // The copy keeps the specks, so the overload that takes found components runs on the same
    // input.
    scan::InkGrid given = plane;
    const scan::TextSize text = scan::RemoveSpecks(plane);
    EXPECT_EQ(text.height, 10);
    EXPECT_EQ(text.area, 40);
    EXPECT_EQ(text.letters.size(), 12u);
    // Each letter is 4 x 10 = 40 cells and the blob is 3 x 3 = 9, so 489 cells remain.
    EXPECT_EQ(std::count(plane.ink.begin(), plane.ink.end(), 1), 12 * 40 + 9);
    for (int x = 0; x < 200; ++x) {
        EXPECT_EQ(plane.Row(5)[x], 0);
        EXPECT_EQ(plane.Row(50)[x], 0);
    }
    // Given the components, the same, and they lose the specks.
    scan::Components found = scan::FindComponents(given);
    EXPECT_EQ(scan::RemoveSpecks(given, found).height, 10);
    EXPECT_EQ(given.ink, plane.ink);
    EXPECT_EQ(OurBoxes(plane), OurBoxes(given));
    // Twelve letters plus the blob: the specks are dropped from found as well.
    EXPECT_EQ(found.list.size(), 13u);
}

TEST(RemoveSpecks, TextSizeIsTheLettersWhereChainsHoldMostOfTheInk)
{
    // Twenty letters 10 cells tall, three chains of touching letters 30 tall
    // and two 60 tall holding most of the ink: weighted by area the height
    // is 60, by count past its speck limit 30, a chain's; the letters'
    // height is 10, and their area (40) the typical one.
    scan::InkGrid plane = scantest::RandomPlane(300, 300, 0, 1);
    auto fill = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                plane.Row(y)[x] = 1;
    };
    for (int letter = 0; letter < 20; ++letter)
        fill(5 + letter * 7, 5, 4, 10);
    for (int chain = 0; chain < 3; ++chain)
        fill(5 + chain * 10, 30, 4, 30);
    for (int chain = 0; chain < 2; ++chain)
        fill(100 + chain * 30, 30, 20, 60);
    // By area, the letters hold 800 cells, the thin chains 360 and the two wide chains 2400 of the
    // 3560 cells, yet the size must come from the letters.
    const scan::TextSize text = scan::RemoveSpecks(plane);
    EXPECT_EQ(text.height, 10);
    EXPECT_EQ(text.area, 40) << "the letters' area, not a chain's";
}

} // namespace
