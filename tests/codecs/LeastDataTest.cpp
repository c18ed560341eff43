// A file too small for the page it declares, by the best ratio its coding
// can reach, is refused before its page is allocated, saying so; the densest
// files those codings make still decode.
#include "CodecFixtures.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <string>

namespace {

using fixtures::Bytes;

// Every sample is the top value for its bit depth, 255 at 8 bits and 1 at 1 bit. The size is
// computed in size_t.
fixtures::Raster White(int width, int height, int channels, int bits)
{
    fixtures::Raster r{width, height, channels, bits, {}};
    r.samples.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels),
                     static_cast<std::uint16_t>((1u << bits) - 1));
    return r;
}

Bytes WhiteTiff(int compression, int bits)
{
    auto page = fixtures::MakeTiffPage(White(1024, 1024, 1, bits), PHOTOMETRIC_MINISBLACK, compression);
    // A single 1024-row strip gives the coder the whole page in one piece.
    page.rowsPerStrip = 1024;
    return fixtures::EncodeTiff({page});
}

// Each file declares 16384 x 16384 pixels with far too little data. It must throw the generic
// message, with a reason that starts with its format's prefix and names the page size.
TEST(LeastData, FilesTooSmallForTheirPageAreRefusedNamingWhy)
{
    const struct {
        const char* name;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"png", fixtures::PngDeclaring(16384, 16384), "PNG: a file of "},
        {"tiff uncompressed", fixtures::TiffDeclaring(16384, 16384), "TIFF: a file of "},
        {"jpeg baseline", fixtures::JpegDeclaring(16384, 16384), "JPEG: a file of "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            PageImages pages(c.file);
            pages.Decode(0);
            // Reached only if Decode returned instead of throwing.
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid");
            // rfind with position 0 matches only at the start, so this checks a prefix.
            EXPECT_EQ(e.Reason().rfind(c.reason, 0), 0u) << e.Reason();
            EXPECT_NE(e.Reason().find("cannot hold a page of 16384 x 16384 pixels"), std::string::npos) << e.Reason();
        }
    }
}

// Uniform white pages, including JPEG at quality 50, are as small as these codings make such
// pages. Each must still pass the size floor and decode to at least 1024 pixels a side.
TEST(LeastData, TheDensestFilesOfEachCodingDecode)
{
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"png grey", fixtures::EncodePng(White(2048, 2048, 1, 8), fixtures::PngType(PNG_COLOR_TYPE_GRAY))},
        {"png rgba", fixtures::EncodePng(White(1024, 1024, 4, 8), fixtures::PngType(PNG_COLOR_TYPE_RGB_ALPHA))},
        {"tiff none", WhiteTiff(COMPRESSION_NONE, 8)},
        {"tiff packbits", WhiteTiff(COMPRESSION_PACKBITS, 8)},
        {"tiff lzw", WhiteTiff(COMPRESSION_LZW, 8)},
        {"tiff deflate", WhiteTiff(COMPRESSION_ADOBE_DEFLATE, 8)},
        {"tiff g4", WhiteTiff(COMPRESSION_CCITTFAX4, 1)},
        {"jpeg grey", fixtures::EncodeJpeg(White(1024, 1024, 1, 8), 50)},
        {"jpeg colour", fixtures::EncodeJpeg(White(1024, 1024, 3, 8), 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageImages pages(c.file);
        const Image page = pages.Decode(0);
        EXPECT_GE(page.width, 1024);
        EXPECT_GE(page.height, 1024);
    }
}

} // namespace
