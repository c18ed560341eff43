// The cut of a page's items into blocks in reading order.

#include "analysis/page/Blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using page::CellBox;

// Items of a column: `lines` rows of letter boxes 6 x 10, 16 rows apart.
void AddColumn(std::vector<CellBox>& items, int x0, int x1, int y, int lines)
{
    for (int i = 0; i < lines; ++i)
        for (int x = x0; x + 6 <= x1; x += 9)
            items.push_back({x, y + 16 * i, x + 5, y + 16 * i + 9});
}

CellBox BoxOf(const std::vector<CellBox>& items, const page::Block& block)
{
    CellBox box;
    for (const std::int32_t i : block.items)
        box.Add(items[static_cast<std::size_t>(i)]);
    return box;
}

TEST(CutBlocks, MarginaliaFollowTheColumnTheyStandBeside)
{
    std::vector<CellBox> items;
    AddColumn(items, 100, 300, 20, 10); // the text
    AddColumn(items, 20, 60, 36, 2);    // a note in the left margin
    AddColumn(items, 340, 380, 100, 2); // one in the right margin
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_FALSE(blocks[0].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[0]).left, 100);
    EXPECT_TRUE(blocks[1].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[1]).left, 20);
    EXPECT_TRUE(blocks[2].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[2]).left, 340);
}

// A heading across two columns, then the columns, then a foot across
// them: apart by white gaps (a gutter of 19 cells, rows 10 and more apart),
// or by a rule between columns too close for a gutter, the heading and the
// foot too near them for a block gap (the rule divides only the rows it
// stands beside).
struct HeadingCase {
    const char* name;
    int gutterLeft, gutterRight; // the left column ends, the right one starts
    int headingGap;              // rows of white under the heading and over the foot
    std::vector<CellBox> rules;
};

class HeadingAndFoot : public testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingAndFoot, AreReadBeforeAndAfterTheColumns)
{
    const HeadingCase& c = GetParam();
    std::vector<CellBox> items;
    const int top = 20 + 10 + c.headingGap, foot = top + 16 * 5 + 10 + c.headingGap;
    AddColumn(items, 20, 380, 20, 1);
    AddColumn(items, 20, c.gutterLeft, top, 6);
    AddColumn(items, c.gutterRight, 380, top, 6);
    AddColumn(items, 20, 380, foot, 1);
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10, c.rules);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(BoxOf(items, blocks[0]).top, 20);
    EXPECT_EQ(BoxOf(items, blocks[0]).right, 376);
    EXPECT_EQ(BoxOf(items, blocks[1]).left, 20);
    EXPECT_EQ(BoxOf(items, blocks[1]).top, top);
    EXPECT_LT(BoxOf(items, blocks[1]).right, c.gutterLeft);
    EXPECT_EQ(BoxOf(items, blocks[2]).left, c.gutterRight);
    EXPECT_EQ(BoxOf(items, blocks[3]).top, foot);
    EXPECT_EQ(BoxOf(items, blocks[3]).right, 376);
    for (const page::Block& block : blocks)
        EXPECT_FALSE(block.marginalia);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingAndFoot,
    testing::Values(HeadingCase{"WhiteGaps", 190, 210, 30, {}},
                    HeadingCase{"RuledColumns", 150, 150, 6, {{146, 34, 146, 122}}}),
    [](const testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

TEST(CutBlocks, WordSpacesOnOneRowDoNotSplitIt)
{
    // A row of words 15 cells apart: wider than a gutter, but the row is
    // too low for columns and the spaces narrower than twice its height.
    std::vector<CellBox> items;
    for (int word = 0; word < 6; ++word)
        AddColumn(items, 20 + 48 * word, 60 + 48 * word, 10, 1);
    EXPECT_EQ(page::CutBlocks(items, 10).size(), 1u);
    EXPECT_TRUE(page::CutBlocks({}, 10).empty());
}

// Rows of words lined up in the same places on every row: gaps the block's
// whole height that are no gutters, so that each row is a block of its own,
// whole from its first word to its last.
struct WordGridCase {
    const char* name;
    int rows;
    int rowPitch;  // cells from one row's top to the next's; rows are 10 tall
    int wordPitch; // cells from one word's left to the next's; words are 45 wide
};

class WordGrid : public testing::TestWithParam<WordGridCase> {};

TEST_P(WordGrid, KeepsEveryRowWhole)
{
    const WordGridCase& c = GetParam();
    std::vector<CellBox> items;
    for (int row = 0; row < c.rows; ++row)
        for (int word = 0; word < 5; ++word)
            for (int x = 20 + c.wordPitch * word; x + 6 <= 65 + c.wordPitch * word; x += 9)
                items.push_back({x, 10 + c.rowPitch * row, x + 5, 19 + c.rowPitch * row});
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10);
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(c.rows));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const CellBox box = BoxOf(items, blocks[b]);
        EXPECT_EQ(box.left, 20) << "row " << b;
        EXPECT_EQ(box.right, 20 + c.wordPitch * 4 + 41) << "row " << b;
        EXPECT_EQ(box.top, 10 + c.rowPitch * static_cast<int>(b)) << "row " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CutBlocks, WordGrid,
    testing::Values(
        // Four typed rows 40 cells apart (three text heights of white
        // between them), their words 15 cells apart: gaps narrower than
        // the white between the rows, which is cut first.
        WordGridCase{"WordSpacesLinedUpOnADoubleSpacedPage", 4, 40, 60},
        // Three rows 25 cells apart (15 of white), words 18 cells apart:
        // gaps wider than the white between the rows, but flanked by three
        // rows only, too few for gutters.
        WordGridCase{"NarrowGapsBesideTooFewRows", 3, 25, 63}),
    [](const testing::TestParamInfo<WordGridCase>& info) { return std::string(info.param.name); });

} // namespace

// Notes level with the body's lines, across a gutter narrower than a
// column's (7 cells, about half a text height of 12): their own block
// beside a body of many lines, but not beside a few lines, nor when the
// column beside is too narrow for a word (a list's numbers) or has text in
// every row (letters of a typescript lined up).
struct NoteCase {
    const char* name;
    int bodyLines;
    int noteLeft;  // the note's letters from here to the gutter at 96
    int noteLines; // level with the body's first lines from the fourth
    bool apart;
};

class NotesBeside : public testing::TestWithParam<NoteCase> {};

TEST_P(NotesBeside, AreMarginaliaAcrossANarrowGutter)
{
    const NoteCase& c = GetParam();
    std::vector<CellBox> items;
    AddColumn(items, 100, 400, 20, c.bodyLines);
    AddColumn(items, c.noteLeft, 96, 20 + 16 * 3, c.noteLines);
    const std::vector<page::Block> blocks = page::CutBlocks(items, 12);
    if (!c.apart) {
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_FALSE(blocks[0].marginalia);
        return;
    }
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks[0].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[0]).left, 100);
    EXPECT_TRUE(blocks[1].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[1]).left, c.noteLeft);
    EXPECT_EQ(blocks[1].items.size(), items.size() - blocks[0].items.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, NotesBeside,
                         testing::Values(NoteCase{"BesideManyLines", 16, 51, 2, true},
                                         NoteCase{"BesideFewLines", 8, 51, 2, false},
                                         NoteCase{"TooNarrowForAWord", 16, 78, 2, false},
                                         NoteCase{"TextInEveryRow", 16, 51, 16, false}),
                         [](const testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

// Notes right of a body of 20 lines (letters to 396, notes from 404; a text
// height of 12) whose gutter its line ends cross: beside a justified column
// that hyphens stand out of, they part from it; a ragged column whose long
// lines run on past the gap stays whole, as does a column crossed by a
// hyphen in every row.
struct CrossingCase {
    const char* name;
    bool ragged;  // only every fourth line runs to the gutter, the rest end at 250
    int hyphens;  // lines from the first whose hyphen crosses the gutter
    bool apart;
};

class CrossedNotes : public testing::TestWithParam<CrossingCase> {};

TEST_P(CrossedNotes, PartAtAFlushEdgeCrossedInFewRows)
{
    const CrossingCase& c = GetParam();
    std::vector<CellBox> items;
    for (int line = 0; line < 20; ++line) {
        const int y = 20 + 16 * line;
        AddColumn(items, 100, c.ragged && line % 4 != 0 ? 250 : 400, y, 1);
        if (line < c.hyphens)
            items.push_back({394, y + 3, 407, y + 6});
    }
    // A note of four lines level with the body's; beside a ragged column,
    // a word after each long line.
    for (const int line : c.ragged ? std::vector<int>{0, 4, 8, 12} : std::vector<int>{4, 5, 6, 7})
        AddColumn(items, 404, 460, 20 + 16 * line, 1);
    const std::vector<page::Block> blocks = page::CutBlocks(items, 12);
    if (!c.apart) {
        ASSERT_EQ(blocks.size(), 1u);
        return;
    }
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks[0].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[0]).right, 407); // the hyphens stay with their lines
    EXPECT_TRUE(blocks[1].marginalia);
    EXPECT_EQ(BoxOf(items, blocks[1]).left, 404);
    EXPECT_EQ(blocks[1].items.size(), 4u * 6u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossedNotes,
                         testing::Values(CrossingCase{"JustifiedCrossedByHyphens", false, 3, true},
                                         CrossingCase{"RaggedRunningOn", true, 1, false},
                                         CrossingCase{"CrossedInEveryRow", false, 20, false}),
                         [](const testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

// A ragged body of 20 lines whose ends lie within a text height of one
// another (letters to 393) and two of whose lines run on past them, their
// last words' letters spaced as the body's (from 397): the few crossed
// columns after the line ends are no gutter beside notes, the words stay
// with their lines.
TEST(CrossedNotes, LineEndsRunOnStayWithTheirLines)
{
    std::vector<CellBox> items;
    for (int line = 0; line < 20; ++line) {
        const int y = 20 + 16 * line;
        AddColumn(items, 100, 400, y, 1);
        if (line == 4 || line == 12)
            AddColumn(items, 397, 460, y, 1);
    }
    const std::vector<page::Block> blocks = page::CutBlocks(items, 12);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_FALSE(blocks[0].marginalia);
}

// A column rule between two columns too close for a gutter (7 cells, under
// a text height of 10), its ink broken into pieces: the pieces within a
// text height across stand together over the rows from the first to the
// last, and split the columns when those are at least half the block's
// 154 rows.
struct RuleCase {
    const char* name;
    std::vector<CellBox> pieces;
    bool splits;
};

class BrokenRule : public testing::TestWithParam<RuleCase> {};

TEST_P(BrokenRule, SplitsTheColumnsOverTheRowsItsPiecesSpan)
{
    const RuleCase& c = GetParam();
    std::vector<CellBox> items;
    AddColumn(items, 20, 150, 20, 10);
    AddColumn(items, 150, 280, 20, 10);
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10, c.pieces);
    if (!c.splits) {
        ASSERT_EQ(blocks.size(), 1u);
        return;
    }
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(BoxOf(items, blocks[0]).right, 142);
    EXPECT_EQ(BoxOf(items, blocks[1]).left, 150);
    EXPECT_EQ(BoxOf(items, blocks[1]).top, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRule,
    testing::Values(RuleCase{"Whole", {{146, 20, 146, 170}}, true},
                    RuleCase{"OnePieceUnderHalf", {{146, 20, 146, 90}}, false},
                    RuleCase{"PiecesAtBothEnds", {{146, 20, 146, 40}, {146, 150, 146, 170}}, true},
                    RuleCase{"PiecesSlanting", {{144, 20, 144, 60}, {146, 70, 146, 110}, {148, 120, 148, 170}}, true},
                    RuleCase{"PiecesOfTwoRulesApart", {{131, 20, 131, 60}, {146, 120, 146, 170}}, false},
                    RuleCase{"PieceAboveTheBlock", {{146, 0, 146, 10}, {146, 150, 146, 170}}, false}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Two columns of 24 lines (text height 12) whose gutter, from the left
// column's ragged ends (at most 187) to the right column's edge at 220, is
// closed by marks in some rows and crossed by notes in others: columns,
// every line's letters in one of them, when the right column's lines start
// at its edge in most rows and text runs over it in few; one block when
// words run on across the same place in half the rows (word starts lined
// up down one column). A line across both under the columns, too near
// them for a block gap, stays whole and is read after them.
struct CrossedCase {
    const char* name;
    int markRows;     // marks in the gutter (196 .. 201, 206 .. 211) in every other row, from the first
    int noteRows;     // notes from 185 to 225 across the gutter, from the third row on
    bool wordsAcross; // every other row runs on from 20 to 420
    bool columns;
    bool foot = false; // a line from 20 to 420 under the columns
};

class CrossedGutter : public testing::TestWithParam<CrossedCase> {};

TEST_P(CrossedGutter, SplitsAtTheRightColumnsEdge)
{
    const CrossedCase& c = GetParam();
    std::vector<CellBox> items;
    const int ends[] = {195, 170, 150, 185};
    for (int row = 0; row < 24; ++row) {
        const int y = 20 + 16 * row;
        if (c.wordsAcross && row % 2 == 1) {
            AddColumn(items, 20, 420, y, 1);
            continue;
        }
        AddColumn(items, 20, ends[row % 4] + 1, y, 1);
        AddColumn(items, 220, 420, y, 1);
        if (row % 2 == 0 && row / 2 < c.markRows)
            items.push_back({row % 4 == 0 ? 196 : 206, y, row % 4 == 0 ? 201 : 211, y + 9});
        if (row >= 2 && row - 2 < c.noteRows)
            items.push_back({185, y + 2, 225, y + 7});
    }
    if (c.foot)
        AddColumn(items, 20, 420, 20 + 16 * 24, 1);
    const std::vector<page::Block> blocks = page::CutBlocks(items, 12);
    if (!c.columns) {
        EXPECT_EQ(blocks.size(), 1u);
        return;
    }
    ASSERT_EQ(blocks.size(), c.foot ? 3u : 2u);
    if (c.foot) {
        EXPECT_EQ(BoxOf(items, blocks[2]).top, 20 + 16 * 24);
        EXPECT_EQ(BoxOf(items, blocks[2]).left, 20);
        EXPECT_EQ(BoxOf(items, blocks[2]).right, 412);
    }
    for (std::size_t b = 0; b < 2; ++b) {
        EXPECT_FALSE(blocks[b].marginalia);
        for (const std::int32_t i : blocks[b].items) {
            const CellBox& item = items[static_cast<std::size_t>(i)];
            if (item.right < 190) {
                EXPECT_EQ(b, 0u) << "a letter of the left column at " << item.left;
            } else if (item.left >= 220) {
                EXPECT_EQ(b, 1u) << "a letter of the right column at " << item.left;
            }
        }
    }
    EXPECT_EQ(BoxOf(items, blocks[0]).left, 20);
    EXPECT_EQ(BoxOf(items, blocks[1]).right, 414);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossedGutter,
                         testing::Values(CrossedCase{"ClosedByMarks", 4, 0, false, true},
                                         CrossedCase{"CrossedByNotes", 2, 2, false, true},
                                         CrossedCase{"WordsRunOnAcrossTheEdge", 4, 0, true, false},
                                         CrossedCase{"FootAcrossBoth", 2, 2, false, true, true}),
                         [](const testing::TestParamInfo<CrossedCase>& info) { return info.param.name; });

// A register ruled in three columns (rules at 70 and 210, text height 10):
// a row of cells every `pitch` cells. `rowsOfLines` lines make each row
// (a row of 1 is a table's; 10 lines are running text in ruled columns,
// its rows 15 text heights high).
std::vector<CellBox> RuledRows(int left, int top, int rows, int rowsOfLines, int pitch)
{
    std::vector<CellBox> items;
    for (int r = 0; r < rows; ++r) {
        AddColumn(items, left + 20, left + 60, top + pitch * r, rowsOfLines);
        AddColumn(items, left + 80, left + 200, top + pitch * r, rowsOfLines);
        AddColumn(items, left + 220, left + 400, top + pitch * r, rowsOfLines);
    }
    return items;
}

std::vector<CellBox> Rules(int left, int top, int bottom)
{
    return {{left + 70, top, left + 70, bottom}, {left + 210, top, left + 210, bottom}};
}

TEST(CutBlocks, ARuledTableIsReadRowByRowAcrossItsRules)
{
    std::vector<CellBox> items = RuledRows(0, 20, 8, 1, 40);
    items.push_back({300, 32, 305, 56}); // a flourish reaching into the next row
    items.push_back({140, 20, 143, 330}); // a rule too thick for one, down the rows
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10, Rules(0, 10, 340));
    ASSERT_EQ(blocks.size(), 8u);
    std::size_t held = 0;
    for (const page::Block& block : blocks)
        held += block.items.size();
    EXPECT_EQ(held, items.size() - 1);
    for (std::size_t r = 0; r < blocks.size(); ++r) {
        const CellBox box = BoxOf(items, blocks[r]);
        EXPECT_EQ(box.left, 20) << "row " << r;
        EXPECT_GE(box.right, 390) << "row " << r;
        EXPECT_EQ(box.top, 20 + 40 * static_cast<int>(r)) << "row " << r;
    }
}

TEST(CutBlocks, RuledColumnsOfRunningTextAreColumns)
{
    // Five paragraphs level across the three columns, gaps between them
    // across the whole width: rows too high for a table's.
    const std::vector<CellBox> items = RuledRows(0, 20, 5, 10, 174);
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10, Rules(0, 10, 900));
    ASSERT_GE(blocks.size(), 3u);
    for (const page::Block& block : blocks) {
        const CellBox box = BoxOf(items, block);
        EXPECT_TRUE(box.right < 70 || (box.left > 70 && box.right < 210) || box.left > 210)
            << box.left << ".." << box.right << " crosses a rule";
    }
}

TEST(CutBlocks, TheTwoPagesOfASpreadAreCutApartBeforeTheirRules)
{
    // Each page a ruled table, their rows not level, 100 cells (10 text
    // heights) of gutter between them.
    std::vector<CellBox> items = RuledRows(0, 20, 6, 1, 40);
    const std::vector<CellBox> right = RuledRows(500, 35, 6, 1, 40);
    items.insert(items.end(), right.begin(), right.end());
    std::vector<CellBox> rules = Rules(0, 10, 260);
    const std::vector<CellBox> rightRules = Rules(500, 25, 275);
    rules.insert(rules.end(), rightRules.begin(), rightRules.end());
    const std::vector<page::Block> blocks = page::CutBlocks(items, 10, rules);
    ASSERT_EQ(blocks.size(), 12u);
    for (std::size_t r = 0; r < blocks.size(); ++r) {
        const CellBox box = BoxOf(items, blocks[r]);
        const int page = r < 6 ? 0 : 500, row = static_cast<int>(r % 6);
        EXPECT_EQ(box.left, page + 20) << "block " << r;
        EXPECT_LE(box.right, page + 400) << "block " << r;
        EXPECT_GE(box.right, page + 390) << "block " << r;
        EXPECT_EQ(box.top, (r < 6 ? 20 : 35) + 40 * row) << "block " << r;
    }
}
