// The loader's memory stays bounded on hostile headers: decoding any corpus
// or regression file holds at most a small multiple of the page it yields
// (nothing beyond the file for a rejected one), counted through operator
// new, and loading them all fits under a tight address-space limit.
#include "AllocationCounter.h"
#include "BmpTestFiles.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/PageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define LINEFINDER_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINEFINDER_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr std::size_t Slack = 64 * 1024;

// What a decoded page holds: its rows, palette and skipped mask.
std::size_t PageBytes(const Image& image)
{
    return image.bytes.size() + image.skipped.size() + image.palette.size() * sizeof(std::uint32_t);
}

std::vector<std::filesystem::path> AllInputs()
{
    std::vector<std::filesystem::path> all;
    for (const char* group : {"g", "q", "b", "x"})
        for (const auto& f : bmptest::BmpFilesIn(bmptest::CorpusFolder(group)))
            all.push_back(f);
    for (const auto& f : bmptest::BmpFilesIn(bmptest::RegressionFolder()))
        all.push_back(f);
    return all;
}

// Peak bytes held while decoding, above what was held before, and the size
// of the page decoded (0 when rejected).
struct Measure {
    std::size_t peak = 0;
    std::size_t page = 0;
};

Measure Decode(const std::vector<std::uint8_t>& bytes)
{
    Measure m;
    const std::size_t before = allocation::Current();
    allocation::ResetPeak();
    try {
        const Image image = DecodeBmp(bytes);
        m.page = PageBytes(image);
    } catch (const Exception&) {
    }
    m.peak = allocation::Peak() - before;
    return m;
}

TEST(BmpMemoryBound, DecodingHoldsAtMostTwiceThePageItYields)
{
    const auto inputs = AllInputs();
    if (inputs.empty())
        GTEST_SKIP() << "no BMP corpus and no regression inputs found";
    for (const auto& file : inputs) {
        const Measure m = Decode(bmptest::ReadBytes(file));
        EXPECT_LE(m.peak, 2 * m.page + Slack) << file;
    }
}

TEST(BmpMemoryBound, HeadersPromisingHugePagesAllocateNothingLarge)
{
    BmpEncoding e;
    e.width = 16000;
    e.height = 16000; // under the pixel cap, far beyond the data
    e.bitsPerPixel = 24;
    e.pixelData.assign(64, 0);
    const std::vector<std::uint8_t> uncompressed = EncodeBmp(e);
    e.width = 1 << 16;
    e.height = 1 << 16; // past the pixel cap
    e.bitsPerPixel = 8;
    e.compression = BmpCompression::Rle8;
    e.pixelData = {0, 1};
    const std::vector<std::uint8_t> runLength = EncodeBmp(e);
    for (const auto* bytes : {&uncompressed, &runLength}) {
        const Measure m = Decode(*bytes);
        EXPECT_EQ(m.page, 0u);
        EXPECT_LE(m.peak, Slack);
    }
}

// A scratch file name in the temporary folder, removed afterwards.
struct ScratchFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("linefinder-memory-" + std::to_string(::getpid()) + ".bmp");
    ~ScratchFile() { std::filesystem::remove(path); }
};

std::vector<std::uint8_t> GreyPage(int width, int height)
{
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    indices[0] = 0;
    return EncodeIndexed8Bmp(width, height, GreyScalePalette(), indices);
}

// A page followed by a gigabyte of padding (a sparse file, so the test
// writes next to nothing): the loader reads what the header describes.
TEST(BmpMemoryBound, PaddingAfterThePixelDataIsNotRead)
{
    ScratchFile file;
    WriteFile(file.path.string(), GreyPage(640, 480));
    std::filesystem::resize_file(file.path, std::uintmax_t{1} << 30);
    TBitmap bitmap;
    const std::size_t before = allocation::Current();
    allocation::ResetPeak();
    bmptest::LoadPage(bitmap, file.path.string());
    EXPECT_EQ(bitmap.Width(), 640);
    EXPECT_LE(allocation::Peak() - before, 2 * 640 * 480 + Slack);
}

// The page-file reader loading pages of one size into one image keeps its
// buffers: after the first page nothing page-sized is allocated.
TEST(BmpMemoryBound, LoadingAgainReusesTheReadersBuffers)
{
    ScratchFile file;
    WriteFile(file.path.string(), GreyPage(640, 480));
    PageFile reader;
    Image page;
    reader.Open(file.path.string());
    reader.Load(0, page);
    for (int i = 0; i < 3; ++i) {
        const std::size_t before = allocation::Current();
        allocation::ResetPeak();
        reader.Open(file.path.string());
        reader.Load(0, page);
        EXPECT_LE(allocation::Peak() - before, Slack) << "load " << i + 2;
    }
    EXPECT_EQ(page.height, 480);
}

#ifndef LINEFINDER_UNDER_ASAN
// Loads the file in a child process whose address space may grow by only
// three times the page (plus room for the file and the runtime). Returns
// the child's exit status: 0 loaded or invalid, 4 another failure, 5 out
// of memory, 6 the limit does not bite, 3 no limit could be set.
int LoadUnderLimit(const std::filesystem::path& file, std::size_t page)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const std::size_t room = 3 * page + (32u << 20);
        const auto limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
        const rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_AS, &rl) != 0)
            ::_exit(3);
        try {
            std::vector<std::uint8_t> tooMuch(room + (64u << 20));
            ::_exit(6);
        } catch (const std::bad_alloc&) {
        }
        try {
            TBitmap bitmap;
            bmptest::LoadPage(bitmap, file.string());
        } catch (const Exception& e) {
            ::_exit(e.Message() == "Bitmap image is not valid" || e.Message() == PageTooLargeMessage() ? 0 : 4);
        } catch (const std::bad_alloc&) {
            ::_exit(5);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif

TEST(BmpMemoryBound, EveryInputLoadsUnderAnAddressSpaceLimit)
{
#ifdef LINEFINDER_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space; the counting test covers this build";
#else
    const auto inputs = AllInputs();
    if (inputs.empty())
        GTEST_SKIP() << "no BMP corpus and no regression inputs found";
    for (const auto& file : inputs) {
        const std::size_t page = Decode(bmptest::ReadBytes(file)).page;
        EXPECT_EQ(LoadUnderLimit(file, page), 0)
            << file << " (-1: the child died, 3: no limit set, 4: other failure, 5: out of memory, "
            << "6: the limit does not bite)";
    }
#endif
}

} // namespace
