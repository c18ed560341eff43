/*
 * Creates marker files before a run, then checks the run's JSON output, one object per line,
 * against the outcome expected for each page, and checks the exit code as well.
 */
#include "PageOutcomes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

void MakeKeptFiles(const TempDir& dir, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        // Parent folders are made first, so a name such as out/sub/a.txt works in an empty
        // directory.
        std::filesystem::create_directories(std::filesystem::path(dir / file).parent_path());
        std::ofstream(dir / file) << "keep";
    }
}

void ExpectPageOutcomes(const CliRun& run, const std::vector<std::string>& outcomes,
                        std::optional<std::size_t> linesWhenWarned)
{
    const auto lines = run.OutLines();
    // A fatal assertion here stops the check before the loop, which indexes `outcomes` by the
    // output's line number.
    ASSERT_EQ(lines.size(), outcomes.size()) << run.out;
    bool failed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line that is not JSON makes parse throw, which fails the test.
        const nlohmann::json object = nlohmann::json::parse(lines[i]);
        const std::string& want = outcomes[i];
        if (want == "lines") {
            EXPECT_TRUE(object.contains("lines") && !object.contains("warning")) << lines[i];
        } else if (want.starts_with("error: ")) {
            // substr(7) drops the "error: " prefix, and substr(9) below drops the "warning: "
            // prefix.
            EXPECT_EQ(object.value("error", ""), want.substr(7)) << lines[i];
            failed = true;
        } else {
            ASSERT_TRUE(want.starts_with("warning: ")) << want;
            EXPECT_TRUE(object.contains("lines")) << lines[i];
            if (linesWhenWarned && object.contains("lines")) {
                EXPECT_EQ(object.at("lines").size(), *linesWhenWarned) << lines[i];
            }
            EXPECT_EQ(object.value("warning", ""), want.substr(9)) << lines[i];
            failed = true;
        }
    }
    // Errors and warnings alike require exit code 1: {"lines", "warning: x"} expects 1, while
    // {"lines"} expects 0.
    EXPECT_EQ(run.exitCode, failed ? 1 : 0) << run.err;
}
