// The page analysis on small drawn pages: regions, their reading order and
// kinds, and lines that keep within their regions.

#include "DrawnPage.h"
#include "analysis/page/LayoutAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

using pagetest::DrawnPage;

// Checks what holds for every result: each line in its region's box and
// listed by it, in reading order, and every text region with lines.
void ExpectConsistent(const page::PageResult& result)
{
    std::size_t next = 0;
    for (std::size_t r = 0; r < result.regions.size(); ++r) {
        const page::PageRegion& region = result.regions[r];
        if (region.kind != page::RegionKind::Text) {
            EXPECT_TRUE(region.lines.empty()) << r;
            continue;
        }
        EXPECT_FALSE(region.lines.empty()) << r;
        for (const std::size_t i : region.lines) {
            ASSERT_EQ(i, next++) << "lines in reading order, region " << r;
            const scan::ScanLine& line = result.lines[i].line;
            EXPECT_EQ(result.lines[i].region, r);
            EXPECT_TRUE(line.left >= region.box.left && line.right <= region.box.right &&
                        line.top >= region.box.top && line.bottom <= region.box.bottom)
                << "line " << i << " crosses region " << r;
        }
    }
    EXPECT_EQ(next, result.lines.size());
}

std::vector<const page::PageRegion*> TextRegions(const page::PageResult& result)
{
    std::vector<const page::PageRegion*> text;
    for (const page::PageRegion& r : result.regions)
        if (r.kind == page::RegionKind::Text)
            text.push_back(&r);
    return text;
}

// The regions' kinds in reading order: t(ext), i(mage), s(eparator).
std::string Kinds(const page::PageResult& result)
{
    std::string kinds;
    for (const page::PageRegion& r : result.regions)
        kinds += r.kind == page::RegionKind::Text ? 't' : r.kind == page::RegionKind::Image ? 'i' : 's';
    return kinds;
}

std::size_t CountKind(const page::PageResult& result, page::RegionKind kind)
{
    return static_cast<std::size_t>(std::count_if(result.regions.begin(), result.regions.end(),
                                                  [&](const page::PageRegion& r) { return r.kind == kind; }));
}

TEST(PageAnalysis, TwoColumnsWithAGutterAreReadLeftThenRight)
{
    DrawnPage page(400, 240);
    page.Column(20, 180, 40, 8).Column(220, 380, 44, 8); // baselines offset by 4 rows
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    const auto text = TextRegions(result);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_LT(text[0]->box.right, 200);
    EXPECT_GT(text[1]->box.left, 200);
    EXPECT_EQ(text[0]->lines.size(), 8u);
    EXPECT_EQ(text[1]->lines.size(), 8u);
    ASSERT_TRUE(result.printSpace);
    EXPECT_EQ(result.printSpace->left, 20);
    EXPECT_EQ(result.printSpace->top, 40);
}

TEST(PageAnalysis, RunningHeaderAndPageNumberOnOneRowAreTwoLines)
{
    DrawnPage page(400, 240);
    page.Text(120, 280, 20).Text(350, 375, 20).Column(20, 380, 50, 8);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    const auto text = TextRegions(result);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0]->role, page::TextRole::Header);
    EXPECT_EQ(text[1]->role, page::TextRole::PageNumber);
    EXPECT_EQ(text[2]->role, page::TextRole::Paragraph);
    EXPECT_GE(text[1]->box.left, 350);
    EXPECT_EQ(text[2]->lines.size(), 8u);
    EXPECT_EQ(result.lines.size(), 10u);
}

std::vector<page::TextRole> Roles(const page::PageResult& result)
{
    std::vector<page::TextRole> roles;
    for (const page::PageRegion* r : TextRegions(result))
        roles.push_back(r->role);
    return roles;
}

// A drawn page and the roles of its text regions in reading order.
struct RoleCase {
    const char* name;
    void (*draw)(DrawnPage&);
    std::vector<page::TextRole> roles;
};

void ExpectRoles(std::span<const RoleCase> cases, int width, int height)
{
    for (const RoleCase& c : cases) {
        DrawnPage page(width, height);
        c.draw(page);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        ExpectConsistent(result);
        EXPECT_EQ(Roles(result), c.roles) << c.name;
    }
}

TEST(PageAnalysis, ARowOfPiecesApartAtTheTopOrFootIsCutOffItsBlock)
{
    // One row's gap from the text: each row is its block's first or last
    // line. Pieces 25 pixels or more apart (2.5 text heights, over twice
    // the 9-pixel word spaces), at most one of them longer than a page
    // number, are lines of their own.
    using enum page::TextRole;
    const struct {
        RoleCase roles;
        std::size_t lines;
    } cases[] = {
        {{"running title and page number over the text",
          [](DrawnPage& p) { p.Text(120, 280, 20).Text(350, 375, 20).Column(20, 380, 36, 8); },
          {Header, PageNumber, Paragraph}},
         10},
        {{"signature mark and catch-word under the text",
          [](DrawnPage& p) { p.Column(20, 380, 20, 10).Text(180, 215, 180).Text(340, 380, 180); },
          {Paragraph, SignatureMark, CatchWord}},
         12},
        // The row stays in the text's region, its line parted at the white.
        {{"two long pieces over the text",
          [](DrawnPage& p) { p.Text(20, 170, 20).Text(230, 380, 20).Column(20, 380, 36, 8); },
          {Paragraph}},
         10},
        {{"pieces apart inside the text",
          [](DrawnPage& p) { p.Column(20, 380, 20, 4).Text(20, 60, 84).Text(340, 380, 84).Column(20, 380, 100, 4); },
          {Paragraph}},
         10},
    };
    for (const auto& c : cases) {
        DrawnPage page(400, 240);
        c.roles.draw(page);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        ExpectConsistent(result);
        EXPECT_EQ(Roles(result), c.roles.roles) << c.roles.name;
        EXPECT_EQ(result.lines.size(), c.lines) << c.roles.name;
    }
}

TEST(PageAnalysis, AShortRunningTitleBesideThePageNumberIsAHeader)
{
    // Text height 10: the title's 41 pixels are a page number's width.
    using enum page::TextRole;
    const RoleCase cases[] = {
        {"page number at the corner, title centred",
         [](DrawnPage& p) { p.Text(20, 45, 20).Text(180, 220, 20).Column(20, 380, 50, 8); },
         {PageNumber, Header, Paragraph}},
        {"title centred, page number at the corner",
         [](DrawnPage& p) { p.Text(180, 220, 20).Text(355, 380, 20).Column(20, 380, 50, 8); },
         {Header, PageNumber, Paragraph}},
        {"a centred page number alone", [](DrawnPage& p) { p.Text(185, 215, 20).Column(20, 380, 50, 8); },
         {PageNumber, Paragraph}},
    };
    ExpectRoles(cases, 400, 240);
}

TEST(PageAnalysis, CentredLinesAboveTextAreHeadings)
{
    using enum page::TextRole;
    const RoleCase cases[] = {
        // One row's gap: the line is in the paragraph's block, split off;
        // at the top of the page, larger than the body or a running header.
        {"heading opening the page", [](DrawnPage& p) { p.Text(150, 250, 40, 14).Column(20, 380, 60, 8); },
         {Heading, Paragraph}},
        {"header opening the page", [](DrawnPage& p) { p.Text(150, 250, 40).Column(20, 380, 56, 8); },
         {Header, Paragraph}},
        // Underlined (the line's box no taller than the body's lines): a
        // title, no running header.
        {"underlined title opening the page",
         [](DrawnPage& p) { p.Text(150, 250, 40).Fill(150, 51, 250, 52).Column(20, 380, 62, 8); },
         {Heading, Paragraph}},
        {"heading opening a block",
         [](DrawnPage& p) { p.Column(20, 380, 20, 5).Text(150, 250, 120).Column(20, 380, 136, 6); },
         {Paragraph, Heading, Paragraph}},
        {"heading between two blocks",
         [](DrawnPage& p) { p.Column(20, 380, 20, 5).Text(160, 240, 120).Column(20, 380, 150, 5); },
         {Paragraph, Heading, Paragraph}},
        {"two heading lines",
         [](DrawnPage& p) { p.Column(20, 380, 20, 3).Column(130, 270, 90, 2).Column(20, 380, 122, 6); },
         {Paragraph, Heading, Paragraph}},
        // Inside a block, a short centred line (a section's number) between
        // lines that are not; a long one is the paragraph's.
        {"section number inside a block",
         [](DrawnPage& p) { p.Column(20, 380, 20, 5).Text(185, 215, 100).Column(20, 380, 116, 5); },
         {Paragraph, Heading, Paragraph}},
        {"long centred line inside a block",
         [](DrawnPage& p) { p.Column(20, 380, 20, 5).Text(100, 300, 100).Column(20, 380, 116, 5); },
         {Paragraph}},
        // Flush on one side: an indented first line, a short last line.
        {"indented first line", [](DrawnPage& p) { p.Text(60, 380, 40).Column(20, 380, 56, 8); }, {Paragraph}},
        {"short last line", [](DrawnPage& p) { p.Column(20, 380, 40, 8).Text(20, 150, 168); }, {Paragraph}},
        // Centred lines with nothing below them in the block: verse.
        {"centred verse", [](DrawnPage& p) { p.Column(20, 380, 20, 5).Column(130, 270, 120, 4); },
         {Paragraph, Paragraph}},
    };
    ExpectRoles(cases, 400, 260);
}

TEST(PageAnalysis, LowerTextAtTheFootIsAFootnoteUnderARuleOrWhenMuchLower)
{
    using enum page::TextRole;
    for (const auto& [high, rule, role] : {std::tuple{8, true, Footnote}, {8, false, Paragraph}, {6, false, Footnote},
                                          {10, true, Paragraph}}) {
        DrawnPage page(400, 300);
        page.Column(20, 380, 20, 10).Column(20, 380, 200, 4, high);
        if (rule)
            page.Fill(20, 184, 150, 186);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        ExpectConsistent(result);
        EXPECT_EQ(Roles(result), (std::vector{Paragraph, role})) << high << " pixels, rule " << rule;
    }
}

TEST(PageAnalysis, FootRowIsTheSignatureMarkAndTheCatchWord)
{
    using enum page::TextRole;
    const RoleCase cases[] = {
        {"catch-word at the text's right edge",
         [](DrawnPage& p) { p.Column(20, 380, 20, 10).Text(180, 215, 190).Text(340, 380, 190); },
         {Paragraph, SignatureMark, CatchWord}},
        // Both short, the catch-word well short of the text's right edge.
        {"catch-word right of the signature mark",
         [](DrawnPage& p) { p.Column(20, 380, 20, 10).Text(150, 185, 190).Text(300, 340, 190); },
         {Paragraph, SignatureMark, CatchWord}},
    };
    ExpectRoles(cases, 400, 240);
}

TEST(PageAnalysis, FootLineUnderTheLastLineIsSplitOff)
{
    // One row's gap: the foot line is in the text's block. At the right
    // edge it is the catch-word, centred or right of the middle well short
    // of the right edge the signature mark; flush left or left of the
    // middle it is the paragraph's last line.
    using enum page::TextRole;
    for (const auto& [x0, x1, roles] : {std::tuple{340, 380, std::vector{Paragraph, CatchWord}},
                                        {180, 220, std::vector{Paragraph, SignatureMark}},
                                        {250, 290, std::vector{Paragraph, SignatureMark}},
                                        {20, 60, std::vector{Paragraph}},
                                        {90, 130, std::vector{Paragraph}}}) {
        DrawnPage page(400, 240);
        page.Column(20, 380, 20, 10).Text(x0, x1, 180);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        ExpectConsistent(result);
        EXPECT_EQ(Roles(result), roles) << x0;
    }
}

TEST(PageAnalysis, PageNumberPastTheColumnOnTheTitleRow)
{
    // The number stands out in the margin, beyond the column's right edge,
    // level with the running title: the page number, not a note; a number
    // past the column level with the text below is a note.
    for (const auto& [top, role] : {std::pair{20, page::TextRole::PageNumber}, {120, page::TextRole::Marginalia}}) {
        DrawnPage page(500, 240);
        page.Text(150, 300, 20).Text(440, 470, top).Column(20, 380, 44, 10);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        ExpectConsistent(result);
        std::vector<page::TextRole> inMargin;
        for (const page::PageRegion* r : TextRegions(result))
            if (r->box.left >= 430)
                inMargin.push_back(r->role);
        EXPECT_EQ(inMargin, std::vector{role}) << top;
    }
}

TEST(PageAnalysis, LargeNumberOverAColumnPastItsEdgeIsThePageNumber)
{
    // A number written three times the text's height over the right-hand
    // column: running out past the column's edge it is the page number,
    // within the column it is a heading.
    using enum page::TextRole;
    for (const auto& [x0, x1, role] : {std::tuple{540, 620, PageNumber}, {460, 540, Heading}}) {
        DrawnPage page(640, 300);
        page.Text(x0, x1, 20, 30).Column(20, 280, 80, 10).Column(320, 580, 80, 10);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        ExpectConsistent(result);
        std::vector<page::TextRole> roles;
        for (const page::PageRegion* r : TextRegions(result))
            if (r->box.top < 60)
                roles.push_back(r->role);
        EXPECT_EQ(roles, std::vector{role}) << x0;
    }
}

TEST(PageAnalysis, APieceOfThePageEdgeIsLeftOutOfTheLines)
{
    // A sliver 2 pixels wide and 50 high on the plane's left edge, level
    // with the first lines (under a fifth of the side, under a rule's
    // length): part of the edge, not of the lines beside it.
    DrawnPage page(400, 400);
    page.Column(14, 380, 40, 12).Fill(0, 36, 2, 86);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    ASSERT_EQ(result.lines.size(), 12u);
    for (const page::PageLine& line : result.lines)
        EXPECT_GE(line.line.left, 14);
}

TEST(PageAnalysis, DarkSurroundIsLeftOutOfTheLines)
{
    // Grey paper on a dark ground reaching in from three sides.
    DrawnPage page(500, 400, 225);
    page.Fill(0, 0, 40, 400, 30).Fill(460, 0, 500, 400, 30).Fill(0, 360, 500, 400, 30);
    page.Column(70, 430, 60, 12);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    EXPECT_EQ(result.ink, scan::InkRule::Normalised);
    ASSERT_EQ(result.lines.size(), 12u);
    for (const page::PageLine& line : result.lines) {
        EXPECT_GE(line.line.left, 60);
        EXPECT_LE(line.line.right, 440);
        EXPECT_LE(line.line.bottom - line.line.top, 20);
    }
    ASSERT_TRUE(result.printSpace);
    EXPECT_GE(result.printSpace->left, 40);
    EXPECT_LT(result.printSpace->right, 460);
    EXPECT_LT(result.printSpace->bottom, 360);
}

TEST(PageAnalysis, RuleBetweenColumnsIsASeparatorAndSplitsThem)
{
    // The gutter is 16 pixels with a rule down its middle: no column gap
    // is left beside the rule, only once it is taken out.
    DrawnPage page(400, 240);
    page.Column(20, 192, 40, 8).Column(208, 380, 40, 8).Fill(199, 30, 201, 200);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    EXPECT_EQ(CountKind(result, page::RegionKind::Separator), 1u);
    EXPECT_EQ(Kinds(result), "tst") << "the rule read between its columns";
    const auto text = TextRegions(result);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_LT(text[0]->box.right, 199);
    EXPECT_GT(text[1]->box.left, 201);
    EXPECT_EQ(result.lines.size(), 16u);
}

// Dark strokes beside a column of ten lines (from 40 to 360 wide, from row
// 40) that are no text and no rule: the lines are the column's whole
// lines, no separator is found, and the letters in the strokes' box stay
// text.
struct StrokeCase {
    const char* name;
    std::vector<std::array<int, 4>> strokes; // Fill's left, top, right, bottom
};

class StrokesBesideText : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokesBesideText, AreNoLinesAndNoRules)
{
    DrawnPage page(400, 300);
    for (const auto& [left, top, right, bottom] : GetParam().strokes)
        page.Fill(left, top, right, bottom);
    page.Column(40, 360, 40, 10);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    EXPECT_EQ(CountKind(result, page::RegionKind::Separator), 0u);
    ASSERT_EQ(result.lines.size(), 10u);
    for (const page::PageLine& line : result.lines) {
        EXPECT_GE(line.line.left, 40);
        EXPECT_LE(line.line.left, 42);
        EXPECT_GE(line.line.right, 350);
        EXPECT_LT(line.line.bottom, 270);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PageAnalysis, StrokesBesideText,
    testing::Values(
        // A clean page whose scan left a black strip down its left edge.
        StrokeCase{"ScanBorderAlongTheEdge", {{0, 0, 6, 300}}},
        // A sheet's thin dark edge down its left side and along its foot,
        // an L round the text: a long thin stroke, but no straight rule,
        // so neither a separator nor a column split.
        StrokeCase{"SheetEdgeBentRoundTheText", {{30, 20, 32, 272}, {30, 270, 372, 272}}}),
    [](const testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST(PageAnalysis, LettersJoinedSerifToSerifAreALineAndNoRule)
{
    // Four lines of solid letters, and under them a line of hollow ones
    // (1-pixel strokes round 6 x 10) standing on one 1-pixel foot: one
    // component as long and thinly inked as a rule, but its columns span
    // the letters' height.
    DrawnPage page(400, 160);
    page.Column(40, 360, 30, 4);
    for (int x = 40; x + 6 <= 360; x += 9)
        page.Fill(x, 100, x + 6, 101).Fill(x, 109, x + 6, 110).Fill(x, 100, x + 1, 110).Fill(x + 5, 100, x + 6, 110);
    page.Fill(40, 109, 357, 110);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    EXPECT_EQ(CountKind(result, page::RegionKind::Separator), 0u);
    ASSERT_EQ(result.lines.size(), 5u);
    EXPECT_LE(result.lines[4].line.top, 100);
    EXPECT_GE(result.lines[4].line.bottom, 109);
}

TEST(PageAnalysis, AnUnderlineOfASkewedLineIsPartOfTheLine)
{
    // Four lines rising 1 in 50 of letters 8 x 10 pixels, 2 apart, the
    // first underlined: a bar 4 rows thick 2 rows below its letters, whose
    // box is taller than a letter's for its slope.
    DrawnPage page(720, 260);
    const auto bottom = [](int line, int x) { return 120 + 30 * line - (x - 100) / 50; };
    for (int line = 0; line < 4; ++line)
        for (int x = 100; x < 600; ++x)
            if ((x - 100) % 10 < 8)
                page.Fill(x, bottom(line, x) - 10, x + 1, bottom(line, x));
    for (int x = 100; x < 600; ++x)
        page.Fill(x, bottom(0, x) + 2, x + 1, bottom(0, x) + 6);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    EXPECT_EQ(CountKind(result, page::RegionKind::Separator), 0u);
    ASSERT_EQ(result.lines.size(), 4u);
    EXPECT_GE(result.lines[0].line.bottom, bottom(0, 100) + 5);
    EXPECT_LT(result.lines[1].line.top, bottom(1, 100));
}

TEST(PageAnalysis, PictureIsAnImageRegionAndNoLine)
{
    // A woodcut: a dark block with white hatching, between lines of text.
    DrawnPage page(400, 300);
    page.Column(20, 380, 20, 4).Fill(100, 110, 300, 200);
    for (int y = 112; y < 198; y += 6)
        page.Fill(102, y, 298, y + 2, 255);
    page.Column(20, 380, 220, 3);
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    ExpectConsistent(result);
    ASSERT_EQ(CountKind(result, page::RegionKind::Image), 1u);
    EXPECT_EQ(Kinds(result), "tit") << "the picture read between the paragraphs";
    EXPECT_EQ(result.lines.size(), 7u);
    for (const page::PageLine& line : result.lines)
        EXPECT_TRUE(line.line.bottom < 110 || line.line.top > 200) << line.line.top;
}

TEST(PageAnalysis, PagesWithoutTextHaveNoLines)
{
    for (const auto& [w, h, grey] : {std::tuple{1, 1, 255}, {1, 1, 0}, {2, 1, 128}, {60, 40, 255}, {60, 40, 0},
                                     {300, 200, 0}, {300, 200, 128}, {700, 500, 255}}) {
        const DrawnPage page(w, h, static_cast<std::uint8_t>(grey));
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        EXPECT_TRUE(result.lines.empty()) << w << " x " << h << " of " << grey;
        ExpectConsistent(result);
    }
}

} // namespace
