// File names are bytes: whatever they hold, every output line is one valid
// JSON object, and names that are valid UTF-8 come back exactly.

#include "CliProcess.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct OddName {
    std::string name;
    std::string shownAs; // the "file" value once parsed
};

const std::vector<OddName>& OddNames()
{
    static const std::vector<OddName> names = {
        {"quote\"d.bmp", "quote\"d.bmp"},
        {"back\\slash.bmp", "back\\slash.bmp"},
        {"new\nline.bmp", "new\nline.bmp"},
        {"tab\tand\x01\x1f\x7f.bmp", "tab\tand\x01\x1f\x7f.bmp"},
        {"caf\xc3\xa9 \xe2\x82\xac.bmp", "caf\xc3\xa9 \xe2\x82\xac.bmp"},
        // Not UTF-8: a lone continuation byte, a truncated sequence, an
        // overlong form and a byte never used; each becomes U+FFFD.
        {"bad\x80.bmp", "bad\xef\xbf\xbd.bmp"},
        {"cut\xe2\x82.bmp", "cut\xef\xbf\xbd.bmp"},
        {"long\xc0\xaf.bmp", "long\xef\xbf\xbd\xef\xbf\xbd.bmp"},
        {"ff\xff.bmp", "ff\xef\xbf\xbd.bmp"},
    };
    return names;
}

class CliFileNames : public ::testing::Test {
protected:
    std::vector<std::string> Paths(const std::string& prefix) const
    {
        std::vector<std::string> paths;
        for (const auto& odd : OddNames())
            paths.push_back(prefix + odd.name);
        return paths;
    }

    void ExpectOneValidObjectPerName(const CliRun& run, const std::string& prefix, const char* key)
    {
        const auto lines = run.OutLines();
        ASSERT_EQ(lines.size(), OddNames().size()) << run.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            json object;
            ASSERT_NO_THROW(object = json::parse(lines[i])) << lines[i];
            EXPECT_EQ(object.at("file").get<std::string>(), prefix + OddNames()[i].shownAs);
            EXPECT_TRUE(object.contains(key)) << lines[i];
        }
    }

    TempDir dir;
};

TEST_F(CliFileNames, AnalysedPagesGiveValidJson)
{
    const auto paths = Paths(dir.Path() + "/");
    for (const auto& path : paths)
        TestPage().Ink(1, 2, 1, 2).Save(path);
    const CliRun run = RunCli(paths);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectOneValidObjectPerName(run, dir.Path() + "/", "lines");
}

// The error message repeats the name, so it is escaped the same way.
TEST_F(CliFileNames, MissingPagesGiveValidJson)
{
    const CliRun run = RunCli(Paths("missing-"));
    EXPECT_EQ(run.exitCode, 1);
    ExpectOneValidObjectPerName(run, "missing-", "error");
    for (std::size_t i = 0; i < OddNames().size(); ++i) {
        const json object = json::parse(run.OutLines()[i]);
        EXPECT_EQ(WithoutMissingFileReason(object.at("error").get<std::string>()), "Cannot open file missing-" + OddNames()[i].shownAs);
    }
}

} // namespace
