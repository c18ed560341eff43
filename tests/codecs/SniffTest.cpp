// The format is told by the first bytes alone, whatever the file is called.
#include "CodecFixtures.h"
#include "PageExpectations.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/ImageFormat.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::string_literals;

// The s literals keep their embedded zero bytes, which the copy into Bytes preserves.
fixtures::Bytes Text(const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); }

TEST(Sniff, MagicBytesNameTheFormat)
{
    // Each case pairs leading bytes with the format they must name. The cut-short and mismatched
    // entries show that the whole signature must be present.
    const std::pair<std::string, ImageFormat> cases[] = {
        {"BM\x36\x00"s, ImageFormat::Bmp},
        {"\x89PNG\r\n\x1a\n"s, ImageFormat::Png},
        {"\x89PNG\r\n\x1a"s, ImageFormat::Unknown}, // signature cut short
        {"II*\0\x08\0\0\0"s, ImageFormat::Tiff},
        {"MM\0*\0\0\0\x08"s, ImageFormat::Tiff},
        {"II+\0\x08\0\0\0"s, ImageFormat::Tiff}, // BigTIFF
        {"MM*\0"s, ImageFormat::Unknown},        // byte order and magic disagree
        {"\xFF\xD8\xFF\xE0"s, ImageFormat::Jpeg},
        {"\xFF\xD8\x00"s, ImageFormat::Unknown},
        {"RIFF\x10\0\0\0WEBPVP8L"s, ImageFormat::WebP},
        {"RIFF\x10\0\0\0WAVEfmt "s, ImageFormat::Unknown},
        {"P1\n"s, ImageFormat::Pnm},
        {"P4 "s, ImageFormat::Pnm},
        {"P6#"s, ImageFormat::Pnm},
        {"P7\n"s, ImageFormat::Unknown},
        {"P5x"s, ImageFormat::Unknown},
        {"P"s, ImageFormat::Unknown},
        {""s, ImageFormat::Unknown},
        {"GIF89a"s, ImageFormat::Unknown},
    };
    // The message names the expected format and shows the bytes, so a failing case can be found
    // among the rest.
    for (const auto& [bytes, format] : cases)
        EXPECT_EQ(SniffImageFormat(Text(bytes)), format) << ImageFormatName(format) << " for " << bytes;
}

TEST(Sniff, UnknownContentIsNotAValidImage)
{
    try {
        // GIF is not among the sniffed formats, so construction itself must throw before any page
        // is read.
        PageImages pages(Text("GIF89a......"));
        FAIL() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
}

TEST(Sniff, FilesUnderAnotherFormatsNameAreReadByContent)
{
    // Files are written under a temporary folder, each with a name whose extension belongs to
    // another format or to none.
    const auto folder = std::filesystem::path(testing::TempDir()) / "codecs-sniff";
    std::filesystem::create_directories(folder);
    const auto grey = fixtures::Pattern(6, 4, 1, 8);
    const std::pair<std::string, fixtures::Bytes> files[] = {
        {"page.bmp", fixtures::EncodePng(grey, fixtures::PngType(PNG_COLOR_TYPE_GRAY))},
        {"page.png", fixtures::EncodeTiff({fixtures::MakeTiffPage(grey, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW)})},
        {"page.tif", fixtures::EncodePnm(grey, 5, 255)},
        {"page", fixtures::EncodePnm(grey, 2, 255)},
    };
    // Parallel to files by index: the format each file's content must be sniffed as.
    const ImageFormat formats[] = {ImageFormat::Png, ImageFormat::Tiff, ImageFormat::Pnm, ImageFormat::Pnm};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].first);
        const auto path = (folder / files[i].first).string();
        fixtures::WriteFile(path, files[i].second);
        // Written to disk and read back, so PageImages sees only bytes and never the file name.
        const auto bytes = fixtures::ReadFile(path);
        PageImages pages(bytes);
        EXPECT_EQ(pages.Format(), formats[i]);
        const Image page = pages.Decode(0);
        ASSERT_EQ(page.format, PixelFormat::Grey8);
        // The raster is 8-bit grey, so each decoded pixel must equal its raw sample unchanged.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(expect::At(page, x, y), grey.At(x, y));
    }
}

} // namespace
