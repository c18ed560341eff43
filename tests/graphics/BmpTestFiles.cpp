/*
 * Locates BMP test inputs on disk, reads them as bytes, and turns a decode attempt into a string
 * that a test can compare. CorpusFolder and RegressionFolder build paths from
 * LINEFINDER_SOURCE_ROOT. BmpFilesIn lists a folder's .bmp files, and ReadBytes gives the bytes
 * that LoadOutcome and LoadReason pass through Decoded. LoadPage reads a file's first page through
 * PageFile into a bitmap. CorpusRequired reads the CI variable for SKIP_WITHOUT_CORPUS.
 */
#include "BmpTestFiles.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Exception.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/codecs/PageFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace bmptest {

std::filesystem::path CorpusFolder(const std::string& group)
{
    const std::filesystem::path folder = std::filesystem::path(LINEFINDER_SOURCE_ROOT) / ".." / "shared" / "bmpsuite" / group;
    std::error_code ec;
    // The error_code overload does not throw, so a missing or unreadable folder yields an empty
    // path, which callers read as "no corpus".
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

std::filesystem::path RegressionFolder()
{
    return std::filesystem::path(LINEFINDER_SOURCE_ROOT) / "tests" / "graphics" / "regressions";
}

std::vector<std::filesystem::path> BmpFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".bmp")
            files.push_back(entry.path());
    // Directory iteration order is unspecified, so sorting keeps the order of parameterised test
    // instances fixed from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector, because the stream iterator starts at
    // its end.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

Exception Decoded(const std::vector<std::uint8_t>& bytes)
{
    try {
        const Image image = DecodeBmp(bytes);
        // A successful decode is reported as an Exception whose message and reason are both
        // "loaded", so one path serves both outcomes; the image is discarded.
        return Exception(ErrorKind::Internal, "loaded", "loaded");
    } catch (const Exception& e) {
        return e;
    }
}

} // namespace

void LoadPage(TBitmap& bitmap, const std::string& fileName)
{
    Image page;
    try {
        PageFile file;
        file.Open(fileName);
        file.Load(0, page);
    } catch (...) {
        // Clearing before the rethrow means a failed load never leaves the bitmap's previous image
        // in place.
        bitmap.Assign(Image{});
        throw;
    }
    bitmap.Assign(std::move(page));
}

std::string LoadOutcome(const std::vector<std::uint8_t>& bytes) { return Decoded(bytes).Message(); }

std::string LoadReason(const std::vector<std::uint8_t>& bytes) { return Decoded(bytes).Reason(); }

bool CorpusRequired()
{
    const char* ci = std::getenv("CI");
    // Only the exact value "true" counts; an unset variable or any other value, such as "1", does
    // not.
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace bmptest
