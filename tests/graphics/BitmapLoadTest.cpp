// Loading a page from a file and reaching its rows: the failure messages,
// the empty page after a failure, and the range of row access.
#include "BmpTestFiles.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Exception.h"
#include "platform/graphics/codecs/BmpHeader.h"
#include "platform/graphics/encoders/BmpWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

Exception FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e;
    }
    return Exception(ErrorKind::Internal, "(no exception)", "(no exception)");
}

std::string MessageOf(const std::function<void()>& action) { return FailureOf(action).Message(); }

std::string ReasonOf(const std::function<void()>& action) { return FailureOf(action).Reason(); }

// A scratch folder, the current directory while the test runs, so that
// names can be passed relative as the window passes "testing.bmp".
class BitmapLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("linefinder-bitmap-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    // A 3 x 2 page: the top row 0, 1, 2 and the bottom row 253, 254, 255.
    static void WritePage(const std::string& name)
    {
        const std::vector<std::uint32_t> grey = {0x000000, 0x808080, 0xFFFFFF};
        const std::vector<std::uint8_t> indices = {0, 1, 2, 253, 254, 255};
        WriteFile(name, EncodeIndexed8Bmp(3, 2, grey, indices));
    }

    // A bitmap that already holds a page, so that a failure must empty it.
    static TBitmap& LoadedBitmap(TBitmap& bitmap)
    {
        WritePage("earlier.bmp");
        bmptest::LoadPage(bitmap, "earlier.bmp");
        EXPECT_EQ(bitmap.Height(), 2);
        return bitmap;
    }

    fs::path previous_;
    fs::path folder_;
};

TEST_F(BitmapLoad, LoadsTheFileNamedRelativeToTheCurrentDirectory)
{
    WritePage("testing.bmp");
    TBitmap bitmap;
    bmptest::LoadPage(bitmap, "testing.bmp");
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap.ScanLine(0).begin(), bitmap.ScanLine(0).end()),
              (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap.ScanLine(1).begin(), bitmap.ScanLine(1).end()),
              (std::vector<std::uint8_t>{253, 254, 255}));
}

TEST_F(BitmapLoad, FilesThatCannotBeOpenedNameTheFileAsPassed)
{
    WritePage("page.bmp");
    fs::create_directory("folder.bmp");
    fs::create_symlink("gone.bmp", "dangling.bmp");
    const std::vector<std::string> names = {
        "testing.bmp",          // missing
        "./no-such-folder/testing.bmp",
        "folder.bmp",           // a directory
        "page.bmp/testing.bmp", // through a file as if a folder
        "dangling.bmp",
        "",
    };
    for (const std::string& name : names) {
        TBitmap bitmap;
        LoadedBitmap(bitmap);
        EXPECT_EQ(MessageOf([&] { bmptest::LoadPage(bitmap, name); }), "Cannot open file " + name);
        EXPECT_EQ(bitmap.Height(), 0) << name;
        EXPECT_EQ(bitmap.Width(), 0) << name;
    }
}

TEST_F(BitmapLoad, UnreadableFileCannotBeOpened)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads files without read permission";
    WritePage("locked.bmp");
    ::chmod("locked.bmp", 0);
    TBitmap bitmap;
    EXPECT_EQ(MessageOf([&] { bmptest::LoadPage(bitmap, "locked.bmp"); }), "Cannot open file locked.bmp");
    EXPECT_EQ(ReasonOf([&] { bmptest::LoadPage(bitmap, "locked.bmp"); }), "Permission denied");
    EXPECT_EQ(bitmap.Height(), 0);
}

// The user's text stays "Cannot open file <name>"; the system's reason
// comes beside it.
TEST_F(BitmapLoad, FilesThatCannotBeOpenedCarryTheSystemsReason)
{
    WritePage("page.bmp");
    fs::create_directory("folder.bmp");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"missing.bmp", "No such file or directory"},
                 {"folder.bmp", "Is a directory"},
                 {"page.bmp/testing.bmp", "Not a directory"}};
    for (const auto& c : cases) {
        TBitmap bitmap;
        EXPECT_EQ(ReasonOf([&] { bmptest::LoadPage(bitmap, c.name); }), c.reason) << c.name;
    }
}

// A page read from a pipe, as from `<(cat page.bmp)`: read as a stream to
// the end of what its header describes. The writer keeps the pipe open
// until the load returns, so a loader waiting for the end of the stream
// would never return.
TEST_F(BitmapLoad, PageFromAPipeIsReadAsFarAsItsHeaderDescribes)
{
    const std::vector<std::uint8_t> page = EncodeIndexed8Bmp(3, 2, GreyScalePalette(), std::vector<std::uint8_t>{0, 1, 2, 3, 4, 255});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], page.data(), page.size()), static_cast<ssize_t>(page.size()));
    TBitmap bitmap;
    bmptest::LoadPage(bitmap, "/dev/fd/" + std::to_string(fds[0]));
    ::close(fds[1]);
    ::close(fds[0]);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap.ScanLine(1).begin(), bitmap.ScanLine(1).end()),
              (std::vector<std::uint8_t>{3, 4, 255}));
}

// Rows read straight into the page from a stream that comes a few bytes at
// a time, so that reads end inside rows and inside their padding: every row
// lands where it belongs, bottom-up and top-down alike.
TEST_F(BitmapLoad, RowsFromAStreamInSmallPiecesLandInTheirRows)
{
    constexpr int width = 5, height = 7; // rows of 5 bytes stored in 8
    std::vector<std::uint8_t> indices(width * height);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>(3 * i + 1);
    for (const bool topDown : {false, true}) {
        std::vector<std::uint8_t> page = EncodeIndexed8Bmp(width, height, GreyScalePalette(), indices);
        if (topDown) {
            // The same rows stored top first, flagged by a negative height.
            const std::size_t data = page[10] | page[11] << 8;
            std::vector<std::uint8_t> rows(page.begin() + static_cast<std::ptrdiff_t>(data), page.end());
            for (int k = 0; k < height; ++k)
                std::copy_n(rows.begin() + (height - 1 - k) * 8, 8, page.begin() + static_cast<std::ptrdiff_t>(data) + k * 8);
            const std::int32_t negative = -height;
            std::memcpy(page.data() + 22, &negative, 4);
        }
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::thread writer([&] {
            for (std::size_t at = 0; at < page.size(); at += 3) {
                const std::size_t n = std::min<std::size_t>(3, page.size() - at);
                if (::write(fds[1], page.data() + at, n) != static_cast<ssize_t>(n))
                    break;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        TBitmap bitmap;
        bmptest::LoadPage(bitmap, "/dev/fd/" + std::to_string(fds[0]));
        writer.join();
        ::close(fds[1]);
        ::close(fds[0]);
        ASSERT_EQ(bitmap.Height(), height) << (topDown ? "top-down" : "bottom-up");
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(std::vector<std::uint8_t>(bitmap.ScanLine(y).begin(), bitmap.ScanLine(y).end()),
                      std::vector<std::uint8_t>(indices.begin() + y * width, indices.begin() + (y + 1) * width))
                << (topDown ? "top-down" : "bottom-up") << ", row " << y;
    }
}

// A stream that ends inside the pixel data is an invalid page, not a wait.
TEST_F(BitmapLoad, PipeThatEndsShortIsInvalid)
{
    std::vector<std::uint8_t> page = EncodeIndexed8Bmp(30, 20, GreyScalePalette(), std::vector<std::uint8_t>(600, 7));
    page.resize(page.size() - 40);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], page.data(), page.size()), static_cast<ssize_t>(page.size()));
    ::close(fds[1]);
    TBitmap bitmap;
    EXPECT_EQ(MessageOf([&] { bmptest::LoadPage(bitmap, "/dev/fd/" + std::to_string(fds[0])); }),
              "Bitmap image is not valid");
    ::close(fds[0]);
}

// A3 at 600 DPI, bilevel as scanners store it, loads whole.
TEST_F(BitmapLoad, AnA3ScanAt600DpiLoads)
{
    BmpEncoding e;
    e.width = 7016;
    e.height = 9921;
    e.bitsPerPixel = 1;
    e.palette = {0x000000, 0xFFFFFF};
    e.pixelData.assign(bmp::RowStride(e.width, 1) * static_cast<std::size_t>(e.height), 0xFF);
    e.pixelData[0] = 0x7F; // the bottom row's first pixel is black
    WriteFile("a3.bmp", EncodeBmp(e));
    TBitmap bitmap;
    bmptest::LoadPage(bitmap, "a3.bmp");
    EXPECT_EQ(bitmap.Width(), 7016);
    EXPECT_EQ(bitmap.Height(), 9921);
    EXPECT_EQ(bitmap.ScanLine(9920)[0], 0);
    EXPECT_EQ(bitmap.ScanLine(9920)[1], 1);
}

TEST_F(BitmapLoad, FileThatIsNotABitmapIsInvalidAndLeavesThePageEmpty)
{
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    WriteFile("text.bmp", text);
    WriteFile("empty.bmp", {});
    for (const char* name : {"text.bmp", "empty.bmp"}) {
        TBitmap bitmap;
        LoadedBitmap(bitmap);
        EXPECT_EQ(MessageOf([&] { bmptest::LoadPage(bitmap, name); }), "Bitmap image is not valid") << name;
        EXPECT_EQ(bitmap.Height(), 0) << name;
        EXPECT_EQ(MessageOf([&] { bitmap.ScanLine(0); }), "Scan line index out of range") << name;
    }
}

TEST_F(BitmapLoad, RowsOutsideThePageAreOutOfRange)
{
    WritePage("testing.bmp");
    TBitmap page;
    bmptest::LoadPage(page, "testing.bmp");
    TBitmap empty;
    const struct {
        const TBitmap* bitmap;
        int row;
    } cases[] = {{&page, -1}, {&page, 2}, {&page, 480}, {&page, INT32_MIN}, {&page, INT32_MAX},
                 {&empty, 0}, {&empty, -1}, {&empty, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf([&] { c.bitmap->ScanLine(c.row); }), "Scan line index out of range") << c.row;
    EXPECT_EQ(page.ScanLine(1).size(), 3u);
}

TEST(BmpWriterFile, UnwritablePathThrows)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(MessageOf([&] { WriteFile("/no-such-folder/x.bmp", bytes); }),
              "Cannot create file /no-such-folder/x.bmp");
}

} // namespace
