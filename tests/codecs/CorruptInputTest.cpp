// Damaged files of every format: cut short they are invalid; with bytes
// overwritten they decode to a consistent page or are invalid; a header
// declaring a page past the limits is too large. Never another text.
#include "CodecFixtures.h"
#include "PageChecks.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <string>

namespace {

using fixtures::Bytes;

// A page of each format large enough that its pixel data is most of the
// file, from a pattern that does not compress away.
std::vector<std::pair<std::string, Bytes>> Pages()
{
    const auto grey = fixtures::Pattern(64, 48, 1, 8);
    const auto colour = fixtures::Pattern(64, 48, 3, 8);
    return {
        {"png", fixtures::EncodePng(grey, fixtures::PngType(PNG_COLOR_TYPE_GRAY))},
        {"tiff lzw", fixtures::EncodeTiff({fixtures::MakeTiffPage(grey, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW)})},
        {"tiff g4", fixtures::EncodeTiff({fixtures::MakeTiffPage(fixtures::Pattern(64, 48, 1, 1),
                                                                 PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4)})},
        {"jpeg", fixtures::EncodeJpeg(colour, 90)},
        {"webp lossless", fixtures::EncodeWebp(colour, true)},
        {"webp lossy", fixtures::EncodeWebp(colour, false)},
        {"pgm raw", fixtures::EncodePnm(grey, 5, 255)},
        {"ppm plain", fixtures::EncodePnm(colour, 3, 255)},
    };
}

TEST(CorruptInput, FilesCutShortAreInvalid)
{
    for (const auto& [name, file] : Pages()) {
        for (const double kept : {0.05, 0.3, 0.6, 0.9}) {
            SCOPED_TRACE(testing::Message() << name << " cut to " << kept);
            const std::span<const std::uint8_t> cut(file.data(), static_cast<std::size_t>(file.size() * kept));
            try {
                PageImages pages(cut);
                pages.Decode(0);
                ADD_FAILURE() << "decoded";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), "Bitmap image is not valid");
                EXPECT_FALSE(e.Reason().empty());
                EXPECT_EQ(e.Reason().find("std::"), std::string::npos) << e.Reason();
            }
        }
    }
}

TEST(CorruptInput, OverwrittenBytesGiveAConsistentPageOrAreInvalid)
{
    for (const auto& [name, file] : Pages()) {
        SCOPED_TRACE(name);
        for (std::size_t at = 0; at < file.size(); at += file.size() / 40 + 1)
            for (const std::uint8_t value : {0x00, 0xFF, 0x80}) {
                Bytes damaged = file;
                damaged[at] = value;
                checks::DecodeEveryPage(damaged);
            }
    }
}

TEST(CorruptInput, HeadersDeclaringAPagePastTheLimitsAreTooLarge)
{
    // WebP sides fit 14 bits, so no WebP page can pass the limits.
    const std::pair<std::string, Bytes> files[] = {
        {"png wide", fixtures::PngDeclaring(65537, 1)},
        {"png big", fixtures::PngDeclaring(20000, 20000)},
        {"png past 2^31", fixtures::PngDeclaring(0xFFFFFFFF, 1)},
        {"tiff wide", fixtures::TiffDeclaring(70000, 1)},
        {"tiff big", fixtures::TiffDeclaring(20000, 20000)},
        {"jpeg big", fixtures::JpegDeclaring(65500, 65500)}, // the decoder's largest side
        {"pnm big", Bytes{'P', '5', ' ', '9', '9', '9', '9', '9', ' ', '9', ' ', '2', '\n'}},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        try {
            PageImages pages(file);
            pages.Decode(0);
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), PageTooLargeMessage()) << e.Reason();
        }
    }
}

} // namespace
