// The text of the progress line.

#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase {
    std::size_t done, total;
    double seconds;
    const char* text;
};

class ProgressText : public ::testing::TestWithParam<ProgressCase> {};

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

} // namespace
