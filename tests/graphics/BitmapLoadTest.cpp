// Loading a page from a file and reaching its rows: the failure messages,
// the empty page after a failure, and the range of row access.
#include "platform/core/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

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
        bitmap.LoadFromFile("earlier.bmp");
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
    bitmap.LoadFromFile("testing.bmp");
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
        EXPECT_EQ(MessageOf([&] { bitmap.LoadFromFile(name); }), "Cannot open file " + name);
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
    EXPECT_EQ(MessageOf([&] { bitmap.LoadFromFile("locked.bmp"); }), "Cannot open file locked.bmp");
    EXPECT_EQ(bitmap.Height(), 0);
}

TEST_F(BitmapLoad, FileThatIsNotABitmapIsInvalidAndLeavesThePageEmpty)
{
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    WriteFile("text.bmp", text);
    WriteFile("empty.bmp", {});
    for (const char* name : {"text.bmp", "empty.bmp"}) {
        TBitmap bitmap;
        LoadedBitmap(bitmap);
        EXPECT_EQ(MessageOf([&] { bitmap.LoadFromFile(name); }), "Bitmap image is not valid") << name;
        EXPECT_EQ(bitmap.Height(), 0) << name;
        EXPECT_EQ(MessageOf([&] { bitmap.ScanLine(0); }), "Scan line index out of range") << name;
    }
}

TEST_F(BitmapLoad, RowsOutsideThePageAreOutOfRange)
{
    WritePage("testing.bmp");
    TBitmap page;
    page.LoadFromFile("testing.bmp");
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
