// What linefinder-cli reports for pages of known ink.

#include "CliProcess.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <numeric>

namespace {

using nlohmann::json;

// A line's box as the CLI reports it, with inclusive edges: ink in columns 5 to 100 gives left 5
// and right 100.
struct Band {
    int left, top, right, bottom;
    friend bool operator==(const Band&, const Band&) = default;
};

void PrintTo(const Band& b, std::ostream* os)
{
    *os << "{L" << b.left << " T" << b.top << " R" << b.right << " B" << b.bottom << "}";
}

// Reads the "lines" array of one page's object; at() throws when the key is missing, so an error
// object fails the test instead of passing as no lines.
std::vector<Band> BandsOf(const json& object)
{
    std::vector<Band> bands;
    for (const json& line : object.at("lines"))
        bands.push_back({line.at("left").get<int>(), line.at("top").get<int>(), line.at("right").get<int>(),
                         line.at("bottom").get<int>()});
    return bands;
}

// Each test gets its own temporary folder; dir / "name" yields the path string passed to the CLI.
class CliAnalysis : public ::testing::Test {
protected:
    // Runs the window's analysis (--exact) on one page and returns its
    // object, checking a clean run.
    json AnalyseOne(const std::string& page, std::vector<std::string> options = {})
    {
        // --exact goes first and the page last, so any options given sit between them.
        options.insert(options.begin(), "--exact");
        options.push_back(page);
        const CliRun run = RunCli(options);
        // A clean run exits with 0, prints nothing on stderr and writes exactly one line, the
        // page's object.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto lines = run.OutLines();
        EXPECT_EQ(lines.size(), 1u) << run.out;
        // An empty object instead of parsing a missing line, so the test records its failures and
        // goes on.
        return lines.empty() ? json{} : json::parse(lines[0]);
    }

    TempDir dir;
};

// Rows 20-29 (columns 5-100), then 10 blank rows, rows 40-44 (all columns),
// then 11 blank rows, rows 56-57 (column 300), and a single pixel at the
// bottom-right corner.
TestPage ThreeBlocks()
{
    TestPage page;
    // Ink ranges are half-open: Ink(5, 101, 20, 30) inks columns 5 to 100 of rows 20 to 29. This
    // leaves 10 blank rows between the first two blocks and 11 between the second and third.
    page.Ink(5, 101, 20, 30).Ink(0, 640, 40, 45).Ink(300, 301, 56, 58, 254).Ink(639, 640, 479, 480, 1);
    return page;
}

struct ThresholdCase {
    std::vector<std::string> options;
    std::vector<Band> bands;
};

class CliThreshold : public CliAnalysis, public ::testing::WithParamInterface<ThresholdCase> {};

// The four bands found when no gap between them is bridged.
const Band Top{5, 20, 100, 29};
const Band Wide{0, 40, 639, 44};
const Band Narrow{300, 56, 300, 57};
const Band Corner{639, 479, 639, 479};

// A gap of n blank rows joins its bands when n is at most the threshold. The default behaves like
// 10: the 10-row gap joins and the 11-row gap does not. 11 joins both, and 9, 0 or any negative
// value joins none. INT_MAX bridges even the 421 rows up to the corner pixel. The value may be
// written after "=" or with a leading space and plus sign, and when the option is repeated the
// last value is used.
INSTANTIATE_TEST_SUITE_P(
    GapRule, CliThreshold,
    ::testing::Values(
        ThresholdCase{{}, {{0, 20, 639, 44}, Narrow, Corner}},
        ThresholdCase{{"--threshold", "10"}, {{0, 20, 639, 44}, Narrow, Corner}},
        ThresholdCase{{"--threshold=11"}, {{0, 20, 639, 57}, Corner}},
        ThresholdCase{{"--threshold", " +11"}, {{0, 20, 639, 57}, Corner}},
        ThresholdCase{{"--threshold", "9"}, {Top, Wide, Narrow, Corner}},
        ThresholdCase{{"--threshold", "0"}, {Top, Wide, Narrow, Corner}},
        ThresholdCase{{"--threshold", "-1"}, {Top, Wide, Narrow, Corner}},
        ThresholdCase{{"--threshold=-2147483648"}, {Top, Wide, Narrow, Corner}},
        ThresholdCase{{"--threshold", "2147483647"}, {{0, 20, 639, 479}}},
        ThresholdCase{{"--threshold", "5", "--threshold", "11"}, {{0, 20, 639, 57}, Corner}}));

TEST_P(CliThreshold, GroupsRowsIntoBandsAndFindsTheirExtents)
{
    ThreeBlocks().Save(dir / "page.bmp");
    EXPECT_EQ(BandsOf(AnalyseOne(dir / "page.bmp", GetParam().options)), GetParam().bands);
}

// Pins the exact output: compact JSON, key order, one trailing newline, and a single text region
// spanning every line.
TEST_F(CliAnalysis, PrintsOneCompactObjectPerPage)
{
    ThreeBlocks().Save(dir / "page.bmp");
    const CliRun run = RunCli({"--exact", dir / "page.bmp"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "{\"file\":\"" + (dir / "page.bmp") +
                           "\",\"method\":\"exact\",\"regions\":[{\"kind\":\"text\",\"left\":0,\"top\":20,"
                           "\"right\":639,\"bottom\":479,\"lines\":[0,1,2]}],"
                           "\"lines\":[{\"left\":0,\"top\":20,\"right\":639,\"bottom\":44,\"region\":0},"
                           "{\"left\":300,\"top\":56,\"right\":300,\"bottom\":57,\"region\":0},"
                           "{\"left\":639,\"top\":479,\"right\":639,\"bottom\":479,\"region\":0}]}\n");
}

// --profile adds one ink count per row. Row 20 has 96 inked columns (5 to 100), and the total is
// 10 × 96 + 5 × 640 + 2 + 1 = 4163. Without the option, the key is absent.
TEST_F(CliAnalysis, ProfileGivesTheInkCountOfEveryRow)
{
    ThreeBlocks().Save(dir / "page.bmp");
    const json object = AnalyseOne(dir / "page.bmp", {"--profile"});
    const std::vector<int> counts = object.at("row_counts");
    ASSERT_EQ(counts.size(), 480u);
    EXPECT_EQ(counts[19], 0);
    EXPECT_EQ(counts[20], 96);
    EXPECT_EQ(counts[40], 640);
    EXPECT_EQ(counts[56], 1);
    EXPECT_EQ(counts[479], 1);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 10 * 96 + 5 * 640 + 2 + 1);
    EXPECT_FALSE(AnalyseOne(dir / "page.bmp").contains("row_counts"));
}

// A blank page still prints its object, with an empty "lines" array and no "regions" key.
TEST_F(CliAnalysis, PageWithoutInkHasNoLines)
{
    TestPage().Save(dir / "blank.bmp");
    const CliRun run = RunCli({"--exact", dir / "blank.bmp"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "{\"file\":\"" + (dir / "blank.bmp") + "\",\"method\":\"exact\",\"lines\":[]}\n");
}

// Single ink rows 14 apart: more than 10 blank rows between any two.
TestPage SpacedRows(int bands, int width = 640, int height = 480)
{
    // Row k is inked from column k to 600 at row 14k. That leaves 13 blank rows between rows, more
    // than the default threshold, so each row is a band of its own; 33 rows reach row 448, inside
    // a 480-row page.
    TestPage page(width, height);
    for (int k = 0; k < bands; ++k)
        page.Ink(k, 601, 14 * k, 14 * k + 1);
    return page;
}

// Lines dropped are a partial failure: the warning is on stdout and stderr,
// and the batch exits with 1 even though every other page is whole.
TEST_F(CliAnalysis, KeepsTheFirst32LinesWarnsAndExits1)
{
    // The whole page comes first and the truncated one second: the exit code is 1, but the warning
    // appears only in the second object and on stderr, prefixed with the program's name and the
    // page's path.
    SpacedRows(33).Save(dir / "many.bmp");
    ThreeBlocks().Save(dir / "page.bmp");
    const CliRun run = RunCli({"--exact", dir / "page.bmp", dir / "many.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    const std::string warning = "More than 32 lines: only the first 32 are kept";
    EXPECT_EQ(run.err, "linefinder-cli: " + (dir / "many.bmp") + ": " + warning + "\n");
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_FALSE(json::parse(lines[0]).contains("warning"));
    const json object = json::parse(lines[1]);
    const auto bands = BandsOf(object);
    ASSERT_EQ(bands.size(), 32u);
    EXPECT_EQ(bands.back(), (Band{31, 14 * 31, 600, 14 * 31}));
    EXPECT_EQ(object.value("warning", ""), warning);

    // Exactly 32 lines is still within the limit and brings no warning.
    SpacedRows(32).Save(dir / "full.bmp");
    const json full = AnalyseOne(dir / "full.bmp");
    EXPECT_EQ(BandsOf(full).size(), 32u);
    EXPECT_FALSE(full.contains("warning"));
}

TEST_F(CliAnalysis, ShortPageFailsAtItsFirstMissingRow)
{
    // Without --whole-page a 100-row page fails even though its ink lies in rows 10 to 12: the
    // error object replaces the result on stdout, the same message goes to stderr, and the exit
    // code is 1.
    TestPage(640, 100).Ink(0, 6, 10, 13).Save(dir / "short.bmp");
    const CliRun run = RunCli({"--exact", dir / "short.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "{\"file\":\"" + (dir / "short.bmp") + "\",\"error\":\"Scan line index out of range\"}\n");
    EXPECT_EQ(run.err, "linefinder-cli: " + (dir / "short.bmp") + ": Scan line index out of range\n");
}

TEST_F(CliAnalysis, WholePageReadsEveryRowAndColumn)
{
    // The second block starts at column 700 and the third at row 500, both outside the 640 by 480
    // area read without --whole-page, so only the first band is found there.
    TestPage page(800, 600);
    page.Ink(10, 21, 100, 110).Ink(700, 751, 200, 201).Ink(700, 800, 500, 506);
    page.Save(dir / "large.bmp");

    EXPECT_EQ(BandsOf(AnalyseOne(dir / "large.bmp")), (std::vector<Band>{{10, 100, 20, 109}}));

    // With --whole-page, all three bands are found and row_counts has one entry for each of the
    // 600 rows.
    const json whole = AnalyseOne(dir / "large.bmp", {"--whole-page", "--profile"});
    EXPECT_EQ(BandsOf(whole), (std::vector<Band>{{10, 100, 20, 109}, {700, 200, 750, 200}, {700, 500, 799, 505}}));
    const std::vector<int> counts = whole.at("row_counts");
    ASSERT_EQ(counts.size(), 600u);
    EXPECT_EQ(counts[200], 51);
    EXPECT_EQ(counts[505], 100);
}

TEST_F(CliAnalysis, WholePageAcceptsShortPagesAndHasNoLineLimit)
{
    // With --whole-page the short page that failed above is read, and 33 spaced rows are all kept
    // without a warning.
    TestPage(640, 100).Ink(0, 6, 10, 13).Save(dir / "short.bmp");
    EXPECT_EQ(BandsOf(AnalyseOne(dir / "short.bmp", {"--whole-page"})), (std::vector<Band>{{0, 10, 5, 12}}));

    SpacedRows(33).Save(dir / "many.bmp");
    const json object = AnalyseOne(dir / "many.bmp", {"--whole-page"});
    EXPECT_EQ(BandsOf(object).size(), 33u);
    EXPECT_FALSE(object.contains("warning"));
}

// Every other row inked, each a band of its own: the most bands a page of
// that height can hold, all of which must be kept.
TEST_F(CliAnalysis, WholePageKeepsTheMostBandsAPageCanHold)
{
    // Heights cover one row, odd and even counts, and 481, which exceeds 480. A threshold of -1
    // lets a single blank row separate bands, so height 7 inks rows 0, 2, 4 and 6 and gives (7 +
    // 1) / 2 = 4 bands, while height 481 gives 241, far past 32.
    for (const int height : {1, 2, 7, 8, 481}) {
        TestPage page(3, height);
        for (int r = 0; r < height; r += 2)
            page.Ink(0, 3, r, r + 1);
        page.Save(dir / "striped.bmp");
        const json object = AnalyseOne(dir / "striped.bmp", {"--whole-page", "--threshold", "-1"});
        EXPECT_EQ(BandsOf(object).size(), static_cast<std::size_t>((height + 1) / 2)) << "height " << height;
        EXPECT_FALSE(object.contains("warning")) << "height " << height;
    }
}

} // namespace
