// The option an unknown one most likely meant.

#include "cli/ClosestOption.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> Known = {"--threshold", "--profile", "--page-xml", "--jobs",
                                        "--crop-lines", "--crop-format", "--help", "--version"};

struct ClosestCase {
    std::string given;
    std::string closest; // empty: none close enough
};

class Closest : public ::testing::TestWithParam<ClosestCase> {};

INSTANTIATE_TEST_SUITE_P(
    Options, Closest,
    ::testing::Values(ClosestCase{"--thresh", "--threshold"},      // begins one only
                      ClosestCase{"--t", "--threshold"},
                      ClosestCase{"--crop", ""},                   // begins two, near neither
                      ClosestCase{"--crop-lnes", "--crop-lines"},  // one edit
                      ClosestCase{"--jbos", "--jobs"},             // two edits
                      ClosestCase{"--jxyz", ""},                   // three edits on a short name
                      ClosestCase{"--trsholt", "--threshold"},     // three edits, a third of its length
                      ClosestCase{"--", ""}, ClosestCase{"-", ""}, ClosestCase{"--zzzzzzzz", ""},
                      ClosestCase{"--versoin", "--version"}));

TEST_P(Closest, IsTheBegunOrNearestOption)
{
    EXPECT_EQ(cli::ClosestOption(GetParam().given, Known), GetParam().closest) << GetParam().given;
}

} // namespace
