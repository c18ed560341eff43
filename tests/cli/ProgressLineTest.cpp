// The text of the progress line and of the summary that ends a batch.

#include "cli/BatchRunner.h"
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

namespace {

// A progress case: pages done, pages in the batch, seconds elapsed and the expected text.
struct ProgressCase {
    std::size_t done, total;
    double seconds;
    const char* text;
};

class ProgressText : public ::testing::TestWithParam<ProgressCase> {};

// With nothing done, no rate or time left appears, even after 3 s. Otherwise the rate is pages
// done over seconds, and the time left is the remaining pages over that rate, rounded up. For
// example, 5 of 10 in 2 s gives 2.5 pages/s and 5 / 2.5 = 2 s, and 7201 pages left at 1 page/s
// give 2:00:01.
INSTANTIATE_TEST_SUITE_P(
    Figures, ProgressText,
    ::testing::Values(ProgressCase{0, 10, 0.0, "0/10 pages"}, ProgressCase{0, 10, 3.0, "0/10 pages"},
                      ProgressCase{5, 10, 2.0, "5/10 pages, 2.5 pages/s, 0:02 left"},
                      ProgressCase{3, 10, 1.0, "3/10 pages, 3.0 pages/s, 0:03 left"}, // 2.33 s rounds up
                      ProgressCase{10, 10, 4.0, "10/10 pages, 2.5 pages/s, 0:00 left"},
                      ProgressCase{1, 7202, 1.0, "1/7202 pages, 1.0 pages/s, 2:00:01 left"},
                      ProgressCase{100, 700, 10.0, "100/700 pages, 10.0 pages/s, 1:00 left"}));

TEST_P(ProgressText, ShowsPagesRateAndTimeLeft)
{
    const auto& c = GetParam();
    EXPECT_EQ(cli::FormatProgress(c.done, c.total, c.seconds), c.text);
}

// The four counts appear in the text as pages, lines, failed and "with a warning".
struct SummaryCase {
    cli::PageCounts counts;
    double seconds;
    std::string text;
};

class SummaryText : public ::testing::TestWithParam<SummaryCase> {};

// Expected forms: singular words at a count of 1, zero failures and warnings left out, and times
// under a minute shown with one decimal (2.44 s as 2.4 s). 84.2 s appears as 1:25, rounded up to
// the whole second.
INSTANTIATE_TEST_SUITE_P(
    Figures, SummaryText,
    ::testing::Values(SummaryCase{{1, 1, 0, 0}, 0.04, "1 page, 1 line, 0.0 s"},
                      SummaryCase{{0, 0, 0, 0}, 0.0, "0 pages, 0 lines, 0.0 s"},
                      SummaryCase{{12, 340, 1, 0}, 2.44, "12 pages, 340 lines, 1 failed, 2.4 s"},
                      SummaryCase{{5, 40, 0, 2}, 59.9, "5 pages, 40 lines, 2 with a warning, 59.9 s"},
                      SummaryCase{{2000, 61234, 3, 1}, 84.2, "2000 pages, 61234 lines, 3 failed, 1 with a warning, 1:25"}));

TEST_P(SummaryText, ShowsPagesLinesFailuresAndTime)
{
    const auto& c = GetParam();
    EXPECT_EQ(cli::FormatSummary(c.counts, c.seconds), c.text);
}

} // namespace
