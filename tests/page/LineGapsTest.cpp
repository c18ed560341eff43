// Lines parted at wide white on small drawn pages: a number level with a
// short line of a ragged column, past where the column's lines end, is a
// line of its own; white no wider than the page's or the line's own spaces
// parts nothing.

#include "DrawnPage.h"
#include "analysis/page/LayoutAnalysis.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using pagetest::DrawnPage;

// The lines found whose boxes reach over rows y0 .. y1.
std::vector<page::PageLine> LinesOver(const page::PageResult& result, int y0, int y1)
{
    std::vector<page::PageLine> found;
    for (const page::PageLine& line : result.lines)
        if (line.line.top <= y1 && line.line.bottom >= y0)
            found.push_back(line);
    return found;
}

struct GapCase {
    const char* name;
    // The row under test (its top at row 100) from x 20: the text's end,
    // then what stands beside it (x0 .. x1), drawn letter by letter `pitch`
    // apart, 6 wide.
    int textEnd, x0, x1, pitch;
    std::size_t lines; // found over that row
};

class LineGaps : public testing::TestWithParam<GapCase> {};

// A ragged column of 12 lines 16 rows apart (tops at rows 20 .. 196), every
// third running on to x 420 and so over the white the row under test holds,
// the others ending at x 250; the row under test (the sixth, top at row 100)
// ends at `textEnd`.
TEST_P(LineGaps, PartALineOnlyAtWhiteWiderThanItsSpaces)
{
    const GapCase& c = GetParam();
    DrawnPage page(480, 240);
    for (int i = 0; i < 12; ++i) {
        const int top = 20 + 16 * i;
        if (top == 100) {
            page.Text(20, c.textEnd, top);
            for (int x = c.x0; x + 6 <= c.x1; x += c.pitch)
                page.Fill(x, top, x + 6, top + 10);
        } else {
            page.Text(20, i % 3 == 0 ? 420 : 250, top);
        }
    }
    const page::PageResult result = page::AnalysePage(page.View(), 0);
    const std::vector<page::PageLine> row = LinesOver(result, 102, 108);
    ASSERT_EQ(row.size(), c.lines) << c.name;
    if (c.lines == 2) {
        // One region's line parted: the text's line ends before the white,
        // the number's starts after it.
        EXPECT_EQ(row[0].region, row[1].region) << c.name;
        const bool ordered = row[0].line.left < row[1].line.left;
        const scan::ScanLine& text = (ordered ? row[0] : row[1]).line;
        const scan::ScanLine& number = (ordered ? row[1] : row[0]).line;
        EXPECT_LE(text.right, c.textEnd + 2) << c.name;
        EXPECT_GE(number.left, c.x0 - 2) << c.name;
        EXPECT_LE(number.right, c.x1 + 2) << c.name;
    }
    // The other lines stay whole.
    EXPECT_EQ(result.lines.size(), 11 + c.lines) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    DrawnRows, LineGaps,
    testing::Values(
        // A number of two figures far past the line's end, past where most
        // lines of the column end: two lines.
        GapCase{"number past the column's edge", 160, 340, 356, 9, 2},
        // The same number a word space after the line: one line.
        GapCase{"number a word space on", 160, 175, 191, 9, 1},
        // Letters set wide apart (a letter-spaced heading, every space
        // alike): one line.
        GapCase{"letter-spaced", 20, 20, 400, 40, 1}),
    [](const testing::TestParamInfo<GapCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
