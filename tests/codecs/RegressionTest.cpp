// Replays the inputs fuzzing kept: each file yields consistent pages or is
// refused with a user's text, page by page.
#include "CodecFixtures.h"
#include "PageChecks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CodecRegressions, EachInputDecodesCleanlyOrIsRefused)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CODEC_REGRESSIONS))
        if (entry.is_regular_file() && entry.path().filename() != "README.md")
            files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << "no inputs in " << CODEC_REGRESSIONS;
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        checks::DecodeEveryPage(fixtures::ReadFile(file.string()));
    }
}

} // namespace
