#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TBitmap;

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
// The same, with the exception's reason instead of its message.
std::string LoadReason(const std::vector<std::uint8_t>& bytes);

// Replaces the bitmap's image with the file's first page, read by the one
// page-file reader (PageFile.h), throwing as it does; after a failure the
// bitmap is empty.
void LoadPage(TBitmap& bitmap, const std::string& fileName);

// Whether the corpus must be there: under CI (CI=true) a missing corpus is a
// failure, not a skip.
bool CorpusRequired();

} // namespace bmptest

// Skips the current test, naming the folder, when the corpus is absent;
// fails it instead under CI.
#define SKIP_WITHOUT_CORPUS(group)                                                                      \
    do {                                                                                               \
        if (bmptest::CorpusFolder(group).empty()) {                                                    \
            if (bmptest::CorpusRequired())                                                             \
                FAIL() << "CI=true and the BMP corpus is missing at " LINEFINDER_SOURCE_ROOT            \
                          "/../shared/bmpsuite/" << (group);                                           \
            GTEST_SKIP() << "BMP corpus not found at " LINEFINDER_SOURCE_ROOT "/../shared/bmpsuite";   \
        }                                                                                              \
    } while (false)
