// The reader a batch uses: pages read into kept buffers and analysed where
// they lie, with the same lines as the one-call API.
#include "LibraryFixtures.h"

#include "CodecFixtures.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace libraryfixtures;

// A two-page grey TIFF: the skewed bars at 300 x 150 DPI, then a clean page
// with one bar, stating no resolution.
std::string WriteTwoPageTiff(const std::string& path)
{
    const linefinder::Page bars = TurnedBars(2.0);
    fixtures::Raster skewed{640, 480, 1, 8, {bars.image.bytes.begin(), bars.image.bytes.end()}};
    fixtures::Raster clean{640, 480, 1, 8, std::vector<std::uint16_t>(640 * 480, 255)};
    for (int x = 10; x < 50; ++x)
        clean.samples[static_cast<std::size_t>(20 * 640 + x)] = 0;
    fixtures::TiffPage first = fixtures::MakeTiffPage(skewed, 1, 1);
    first.xResolution = 300;
    first.yResolution = 150;
    const fixtures::Bytes file = fixtures::EncodeTiff({first, fixtures::MakeTiffPage(clean, 1, 1)});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    return path;
}

TEST(LibraryPageReader, FindsTheLinesOfFindLinesInPlaceAndKeepsItsBuffers)
{
    const linefinder::Page page = linefinder::ReadPages(TestingBmp)[0];
    const std::vector<std::uint8_t> ink = linefinder::InkBytes(page.image);
    linefinder::PageReader reader;
    ASSERT_EQ(reader.Open(TestingBmp), 1);
    reader.Read(0);

    // The view is the decoded file: the BMP's palette indices as stored.
    const linefinder::ImageView view = reader.View();
    ASSERT_EQ(view.format, linefinder::PixelFormat::Indexed8);
    ASSERT_EQ(view.width, 640);
    ASSERT_EQ(view.height, 480);
    EXPECT_EQ(view.palette.size(), 256u);
    for (int y = 0; y < view.height; ++y)
        ASSERT_TRUE(std::equal(view.bytes + y * view.stride, view.bytes + y * view.stride + 640,
                               ink.begin() + y * 640))
            << "row " << y;

    for (const bool wholePage : {false, true}) {
        linefinder::Options options;
        options.method = linefinder::Method::Exact;
        options.wholePage = wholePage;
        const linefinder::PageLines found = reader.FindLines(options);
        const linefinder::PageLines expected = linefinder::FindLines(page, options);
        EXPECT_EQ(found.method, linefinder::Method::Exact);
        EXPECT_EQ(Boxes(found), Boxes(expected));
        EXPECT_EQ(found.rowCounts, expected.rowCounts);
        EXPECT_EQ((std::array{found.regionWidth, found.regionHeight}), (std::array{640, 480}));
        EXPECT_EQ(found.facts.fileName, TestingBmp);
        EXPECT_EQ(Boxes(linefinder::FindLines(view, options)), Boxes(expected));
    }
    const linefinder::PageLines analysed = reader.FindLines();
    EXPECT_EQ(analysed.method, linefinder::Method::Scan);
    ASSERT_FALSE(analysed.lines.empty());
    EXPECT_EQ(Boxes(analysed), Boxes(linefinder::FindLines(page)));
    EXPECT_EQ(Boxes(analysed), Boxes(linefinder::FindLines(view)));

    // The next page of the same size goes into the same buffer; reading the
    // page read again changes nothing.
    const std::uint8_t* first = view.bytes;
    reader.Read(0);
    EXPECT_EQ(reader.View().bytes, first);
    ASSERT_EQ(reader.Open(TestingBmp), 1);
    reader.Read(0);
    EXPECT_EQ(reader.View().bytes, first);
}

TEST(LibraryPageReader, ReadsEveryPageOfAFileInAnyOrder)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("linefinder-page-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = WriteTwoPageTiff((dir / "two.tif").string());
    const std::vector<linefinder::Page> pages = linefinder::ReadPages(path);
    ASSERT_EQ(pages.size(), 2u);

    linefinder::PageReader reader;
    ASSERT_EQ(reader.Open(path), 2);
    for (const int index : {1, 0, 1}) {
        reader.Read(index);
        linefinder::Options options;
        options.scanRowCounts = true;
        const linefinder::PageLines found = reader.FindLines(options);
        const linefinder::PageLines expected = linefinder::FindLines(pages[static_cast<std::size_t>(index)], options);
        EXPECT_EQ(found.method, linefinder::Method::Scan) << index;
        EXPECT_EQ(Boxes(found), Boxes(expected)) << index;
        EXPECT_EQ(found.skew.has_value(), index == 0) << index;
        EXPECT_EQ(found.rowCounts, expected.rowCounts) << index;
        EXPECT_EQ(found.rowCounts.size(), 480u) << "a row profile for both analyses";
        EXPECT_EQ(reader.View().format, linefinder::PixelFormat::Grey8);
        // The resolution the page states, by either way of reading it.
        EXPECT_EQ(found.facts.xResolution, index == 0 ? std::optional(300.0) : std::nullopt) << index;
        EXPECT_EQ(found.facts.yResolution, index == 0 ? std::optional(150.0) : std::nullopt) << index;
        EXPECT_EQ(expected.facts.xResolution, found.facts.xResolution) << index;
        EXPECT_EQ(expected.facts.yResolution, found.facts.yResolution) << index;
        // The reader numbers the page in its file; a page read whole has no number.
        EXPECT_EQ(found.facts.pageNumber, index + 1);
        EXPECT_EQ(expected.facts.pageNumber, 0);
        EXPECT_EQ(found.facts.width, expected.facts.width);
    }
    std::filesystem::remove_all(dir);
}

// The page taken is the reader's own decoded buffer, moved out: the reader
// then holds none until a page is read again, which a file read whole
// decodes again and a streamed BMP, decoded once, cannot.
TEST(LibraryPageReader, TakePageHandsTheDecodedPageOverWithoutACopy)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("linefinder-take-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = WriteTwoPageTiff((dir / "two.tif").string());
    linefinder::PageReader reader;
    ASSERT_EQ(reader.Open(path), 2);
    reader.Read(1);
    const linefinder::PageLines before = reader.FindLines();
    const std::uint8_t* decoded = reader.View().bytes;
    const linefinder::Image page = reader.TakePage();
    EXPECT_EQ(page.bytes.data(), decoded);
    EXPECT_EQ((std::array{page.width, page.height}), (std::array{640, 480}));
    EXPECT_EQ(page.format, linefinder::PixelFormat::Grey8);
    EXPECT_EQ(Boxes(linefinder::FindLines(page)), Boxes(before));
    EXPECT_EQ(KindOf([&] { reader.FindLines(); }), linefinder::ErrorKind::BadArgument);
    EXPECT_EQ(KindOf([&] { reader.TakePage(); }), linefinder::ErrorKind::BadArgument);
    reader.Read(1);
    EXPECT_EQ(Boxes(reader.FindLines()), Boxes(before));
    std::filesystem::remove_all(dir);

    ASSERT_EQ(reader.Open(TestingBmp), 1);
    reader.Read(0);
    EXPECT_EQ(reader.TakePage().format, linefinder::PixelFormat::Indexed8);
    EXPECT_EQ(KindOf([&] { reader.Read(0); }), linefinder::ErrorKind::InvalidImage);
}

TEST(LibraryPageReader, FailuresAreErrorsAndLeaveNoPage)
{
    linefinder::PageReader reader;
    EXPECT_EQ(FailureOf([&] { reader.FindLines(); }), "No page has been read");
    EXPECT_EQ(FailureOf([&] { reader.Open("/nonexistent/page.bmp"); }),
              "Cannot open file /nonexistent/page.bmp: No such file or directory");
    EXPECT_EQ(FailureOf([&] { reader.Read(0); }), "Bitmap image is not valid");
    ASSERT_EQ(reader.Open(TestingBmp), 1);
    EXPECT_EQ(FailureOf([&] { reader.Read(1); }), "Bitmap image is not valid");
    EXPECT_EQ(FailureOf([&] { reader.Read(-1); }), "Bitmap image is not valid");
    EXPECT_EQ(FailureOf([&] { reader.FindLines(); }), "No page has been read");
}

TEST(LibraryPageReader, APageOutOfRangeIsNamedAsAskedFor)
{
    const std::string dir = ::testing::TempDir() + "page-reader-range";
    std::filesystem::create_directories(dir);
    linefinder::PageReader reader;
    ASSERT_EQ(reader.Open(WriteTwoPageTiff(dir + "/two.tif")), 2);
    for (const int index : {2, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        try {
            reader.Read(index);
            ADD_FAILURE() << "read";
        } catch (const linefinder::Error& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
            EXPECT_EQ(e.Reason(), "no page at index " + std::to_string(index) + ": the file has 2 (index 0 to 1)");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(LibraryReadPages, ReadsAsThePageReaderDoesWithinItsLimits)
{
    // No known format, endless: refused from its first bytes.
    EXPECT_EQ(FailureOf([] { linefinder::ReadPages("/dev/zero"); }), "Bitmap image is not valid");
    // Pages that would pass what ReadPages holds at once (one page of the
    // largest size) fail before the page past it is decoded, from a file
    // or from memory.
    const fixtures::Bytes tiff = fixtures::SharedStripTiff({{8, 8}, {8, 8}, {16384, 16384}});
    const std::string dir = ::testing::TempDir() + "read-pages-limits";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/many.tif";
    fixtures::WriteFile(path, tiff);
    const std::string pastTheLimit = "Page is past its file's pixel limit: the pages of a file may hold 268435456 pixels together";
    EXPECT_EQ(FailureOf([&] { linefinder::ReadPages(path); }), pastTheLimit);
    EXPECT_EQ(FailureOf([&] { linefinder::ReadPages(tiff.data(), tiff.size()); }), pastTheLimit);
    const fixtures::Bytes two = fixtures::SharedStripTiff({{8, 8}, {8, 8}});
    fixtures::WriteFile(path, two);
    EXPECT_EQ(linefinder::ReadPages(path).size(), 2u);
    // A page reader holds one page at a time: it reads the pages within its
    // limit and fails the page past it alone.
    linefinder::PageReader reader;
    fixtures::WriteFile(path, tiff);
    ASSERT_EQ(reader.Open(path), 3);
    reader.Read(1);
    EXPECT_EQ(reader.View().width, 8);
    reader.SetFilePixelLimit(100);
    ASSERT_EQ(reader.Open(path), 3);
    reader.Read(0);
    EXPECT_EQ(FailureOf([&] { reader.Read(1); }),
              "Page is past its file's pixel limit: the pages of a file may hold 100 pixels together");
    std::filesystem::remove_all(dir);
}

TEST(LibraryReadPages, RefusesWhatThePageReaderRefusesWithTheSameKind)
{
    // A PNG's signature, then nothing stored up to one byte past the cap
    // (a sparse file): each reader refuses it from its size, before reading
    // its bytes, and ReadPages from memory refuses the same bytes mapped.
    const std::string dir = ::testing::TempDir() + "read-pages-refusals";
    std::filesystem::create_directories(dir);
    const std::string big = dir + "/big.png";
    const std::uint64_t capBytes = std::uint64_t{1} << 30;
    {
        std::ofstream(big, std::ios::binary) << "\x89PNG\r\n\x1a\n";
        std::filesystem::resize_file(big, capBytes + 1);
    }
    const int fd = ::open(big.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    void* const mapped = ::mmap(nullptr, capBytes + 1, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ASSERT_NE(mapped, MAP_FAILED);
    const std::string tooLarge = "Page file is too large: the limit is 1073741824 bytes";

    // Pages past what ReadPages holds at once, and past a reader's limit.
    const std::string many = dir + "/many.tif";
    fixtures::WriteFile(many, fixtures::SharedStripTiff({{8, 8}, {8, 8}, {16384, 16384}}));
    const std::string pastPixels = "Page is past its file's pixel limit: the pages of a file may hold ";

    linefinder::PageReader reader;
    const struct {
        const char* reader;
        std::function<void()> read;
        std::string message;
    } cases[] = {
        {"ReadPages, a file past the cap", [&] { linefinder::ReadPages(big); }, tooLarge},
        {"ReadPages, bytes past the cap",
         [&] { linefinder::ReadPages(static_cast<const std::uint8_t*>(mapped), capBytes + 1, "big.png"); }, tooLarge},
        {"PageReader, a file past the cap", [&] { reader.Open(big); }, tooLarge},
        {"ReadPages, pages past its pixels", [&] { linefinder::ReadPages(many); },
         pastPixels + "268435456 pixels together"},
        {"PageReader, a page past its limit",
         [&] {
             reader.SetFilePixelLimit(100);
             reader.Open(many);
             reader.Read(0);
             reader.Read(1);
         },
         pastPixels + "100 pixels together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_EQ(KindOf(c.read), linefinder::ErrorKind::TooLarge);
        EXPECT_EQ(FailureOf(c.read), c.message);
    }
    ::munmap(mapped, capBytes + 1);
    std::filesystem::remove_all(dir);
}

TEST(LibraryPageReader, FilesNotReadSayTheirFormatAndWhatIsNotSupported)
{
    const std::string pam = "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nTUPLTYPE GRAYSCALE\nENDHDR\n\xff\xff";
    const struct {
        const char* name;
        fixtures::Bytes file;
        const char* reason;
    } cases[] = {
        {"a.pam", {pam.begin(), pam.end()}, "PAM (P7) files are not read"},
        {"random.jpg", {0x13, 0x57, 0x9B, 0xDF, 0x24, 0x68, 0xAC, 0xE0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99},
         "not a known image format"},
        {"twelve.tif", fixtures::SharedStripTiff({{4, 4}}, 12), "TIFF: 12-bit samples are not supported"},
        {"float.tif", fixtures::SharedStripTiff({{4, 4}}, 32, SAMPLEFORMAT_IEEEFP),
         "TIFF: floating-point samples are not supported"},
    };
    const std::string dir = ::testing::TempDir() + "page-reader-formats";
    std::filesystem::create_directories(dir);
    linefinder::PageReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        fixtures::WriteFile(path, c.file);
        try {
            reader.Open(path);
            reader.Read(0);
            ADD_FAILURE() << "read";
        } catch (const linefinder::Error& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(LibraryImageView, ViewsThatCannotHoldTheirPixelsAreRefused)
{
    const std::vector<std::uint8_t> bytes(16, 255);
    struct Case {
        const char* what;
        linefinder::ImageView view;
    };
    const Case cases[] = {
        {"negative width", {linefinder::PixelFormat::Grey8, -1, 4, 4, bytes.data(), {}, nullptr}},
        {"stride shorter than a row", {linefinder::PixelFormat::Grey8, 4, 4, 3, bytes.data(), {}, nullptr}},
        {"Rgb32 stride of one byte a pixel", {linefinder::PixelFormat::Rgb32, 4, 1, 4, bytes.data(), {}, nullptr}},
        {"Rgb24 stride of two bytes a pixel", {linefinder::PixelFormat::Rgb24, 4, 1, 8, bytes.data(), {}, nullptr}},
        {"no bytes", {linefinder::PixelFormat::Grey8, 4, 4, 4, nullptr, {}, nullptr}},
        {"unknown format", {static_cast<linefinder::PixelFormat>(42), 4, 4, 4, bytes.data(), {}, nullptr}},
        {"rows past the address space", {linefinder::PixelFormat::Grey8, 4, 3, SIZE_MAX / 2, bytes.data(), {}, nullptr}},
    };
    std::vector<std::uint8_t> buffer;
    const std::uint32_t white = 0xFFFFFFFFu;
    for (const Case& c : cases) {
        EXPECT_EQ(FailureOf([&] { linefinder::FindLines(c.view); }), "Bitmap image is not valid") << c.what;
        linefinder::ImageView indexed = c.view;
        if (indexed.format == linefinder::PixelFormat::Grey8)
            indexed.format = linefinder::PixelFormat::Indexed8; // read where it lies, not copied
        EXPECT_EQ(FailureOf([&] { linefinder::AnalysisBytes(indexed, 4, 4, buffer); }), "Bitmap image is not valid")
            << c.what;
    }

    // Of the last row only its pixels are read: one row with a stride far
    // past its end is a page of one row, read without the padding.
    for (const auto format : {linefinder::PixelFormat::Grey8, linefinder::PixelFormat::Indexed8}) {
        std::vector<std::uint8_t> row(16, 255);
        row[5] = 0;
        const linefinder::ImageView one{format, 16, 1, SIZE_MAX / 2, row.data(), {&white, 1}, nullptr};
        const linefinder::PageLines lines = linefinder::FindLines(one, {0, linefinder::Method::Exact, true});
        ASSERT_EQ(lines.lines.size(), 1u);
        EXPECT_EQ(Boxes(lines)[0], (std::array{5, 0, 5, 0}));
    }

    // An indexed view whose palette is short shows black past its end.
    const std::vector<std::uint8_t> indices = {0, 1, 0, 7};
    const linefinder::ImageView indexed{linefinder::PixelFormat::Indexed4, 4, 1, 4, indices.data(), {&white, 1},
                                        nullptr};
    const linefinder::PageLines found = linefinder::FindLines(indexed, {0, linefinder::Method::Exact, true});
    ASSERT_EQ(found.lines.size(), 1u);
    EXPECT_EQ(Boxes(found)[0], (std::array{1, 0, 3, 0}));
}

// A packed R, G, B view (rows padded) is read as the same colours decoded
// (Rgb32): red and blue stay apart, for the scan analysis's grey weights and
// the exact analysis's white.
TEST(LibraryImageView, Rgb24ViewsReadAsThePagesRgbPixels)
{
    const linefinder::Page bars = TurnedBars(2.0);
    const int width = bars.image.width, height = bars.image.height;
    // The same colours as a decoded colour page holds them: Rgb32, 0xFFRRGGBB.
    linefinder::Page rgb;
    rgb.image.format = linefinder::PixelFormat::Rgb32;
    rgb.image.width = width;
    rgb.image.height = height;
    rgb.image.stride = 4 * static_cast<std::size_t>(width);
    rgb.image.bytes.resize(rgb.image.stride * static_cast<std::size_t>(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 3 + 5;
    std::vector<std::uint8_t> padded(stride * static_cast<std::size_t>(height), 7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t grey = ByteAt(bars.image, x, y);
            // Ink reddish, paper white except a bluish band: swapping R and B moves the grey.
            const std::array<std::uint8_t, 3> colour =
                grey == 40 ? std::array<std::uint8_t, 3>{160, 30, 10}
                           : (y < 60 ? std::array<std::uint8_t, 3>{180, 200, 250} : std::array<std::uint8_t, 3>{255, 255, 255});
            const std::uint32_t packed = 0xFF000000u | std::uint32_t{colour[0]} << 16 | std::uint32_t{colour[1]} << 8 | colour[2];
            std::memcpy(rgb.image.Row(y).data() + 4 * x, &packed, 4);
            std::copy(colour.begin(), colour.end(), padded.begin() + static_cast<std::ptrdiff_t>(y * stride + 3 * x));
        }
    const linefinder::ImageView view{linefinder::PixelFormat::Rgb24, width, height, stride, padded.data(),
                                      {}, nullptr};
    for (const linefinder::Method method : {linefinder::Method::Exact, linefinder::Method::Scan, linefinder::Method::Auto}) {
        const linefinder::PageLines fromView = linefinder::FindLines(view, {std::nullopt, method, true});
        const linefinder::PageLines fromPage = linefinder::FindLines(rgb, {std::nullopt, method, true});
        EXPECT_EQ(fromView.method, fromPage.method);
        EXPECT_EQ(fromView.rowCounts, fromPage.rowCounts);
        EXPECT_EQ(Boxes(fromView), Boxes(fromPage));
        EXPECT_FALSE(fromView.lines.empty());
    }
}

// Packed R, G, B, A: straight alpha over white, as a PNG's alpha is read.
// A black bar seen through alpha 0 is paper; through alpha 1 it is ink to
// the exact analysis (254, not white), as the file decoders make it.
TEST(LibraryImageView, Rgba32ViewsAreCompositedOverWhite)
{
    for (const std::uint8_t alpha : {0, 1, 255}) {
        std::vector<std::uint8_t> rgba(16 * 8 * 4, 255);
        for (int x = 2; x < 12; ++x) {
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>((3 * 16 + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = alpha;
        }
        const linefinder::ImageView view{linefinder::PixelFormat::Rgba32, 16, 8, 64, rgba.data(), {}, nullptr};
        const linefinder::PageLines found = linefinder::FindLines(view, {0, linefinder::Method::Exact, true});
        if (alpha == 0) {
            EXPECT_TRUE(found.lines.empty());
        } else {
            ASSERT_EQ(found.lines.size(), 1u) << int{alpha};
            EXPECT_EQ(Boxes(found)[0], (std::array{2, 3, 11, 3}));
        }
    }
}

} // namespace
