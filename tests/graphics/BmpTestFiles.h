#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bmptest {

// The shared BMP corpus next to the project, with its g, q, b and x folders.
// Empty when it is absent (as in a fresh clone).
std::filesystem::path CorpusFolder(const std::string& group);

// The regression inputs kept from fuzzing, in the test tree.
std::filesystem::path RegressionFolder();

// The .bmp files of a folder, sorted by name; none when it is absent.
std::vector<std::filesystem::path> BmpFilesIn(const std::filesystem::path& folder);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

// Decodes the bytes, and reports "loaded", or the exception's message.
std::string LoadOutcome(const std::vector<std::uint8_t>& bytes);

} // namespace bmptest

// Skips the current test, naming the folder, when the corpus is absent.
#define SKIP_WITHOUT_CORPUS(group)                                                             \
    do {                                                                                      \
        if (bmptest::CorpusFolder(group).empty())                                             \
            GTEST_SKIP() << "BMP corpus not found at " LINEFINDER_SOURCE_ROOT "/../shared/bmpsuite"; \
    } while (false)
