/*
 * Checks that the PNG and TIFF encoders round-trip a padded 5x3 Grey8 or Rgb32 image. The encoded
 * bytes are read back with libpng's simplified API or libtiff and compared with the samples
 * Expected derives from the source. A second test gives both encoders an Indexed8 image and
 * expects an Exception with a fixed message and a non-empty reason.
 */
#include "platform/core/Exception.h"
#include "platform/graphics/encoders/ImageEncoders.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// A small image with distinct samples and row padding that must not show.
Image TestImage(PixelFormat format)
{
    Image image;
    image.format = format;
    image.width = 5;
    image.height = 3;
    // Rows take 5 or 20 bytes, so 0xAB fills the 4 extra bytes at the end of each row.
    image.stride = 5 * BytesPerPixel(format) + 4;
    image.bytes.assign(image.stride * 3, 0xAB);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const auto at = static_cast<std::size_t>(x) * BytesPerPixel(format);
            if (format == PixelFormat::Grey8) {
                image.Row(y)[at] = static_cast<std::uint8_t>(40 * y + 7 * x);
            } else {
                // For example, x 2, y 1 gives 0xFF323C03: red 50, green 60, blue 3, stored as a
                // native 32-bit word.
                const std::uint32_t c = 0xFF000000u | static_cast<std::uint32_t>(50 * y) << 16 |
                                        static_cast<std::uint32_t>(30 * x) << 8 | static_cast<std::uint32_t>(x + y);
                std::memcpy(image.Row(y).data() + at, &c, 4);
            }
        }
    return image;
}

// The samples a decoder should give back: grey bytes, or R, G, B.
std::vector<std::uint8_t> Expected(const Image& image)
{
    std::vector<std::uint8_t> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.format == PixelFormat::Grey8) {
                out.push_back(image.Row(y)[static_cast<std::size_t>(x)]);
                continue;
            }
            std::uint32_t c;
            // The word is read back as TestImage wrote it, so shifts 16, 8 and 0 give red, green
            // and blue, and alpha is dropped to match a three-sample RGB decode.
            std::memcpy(&c, image.Row(y).data() + static_cast<std::size_t>(x) * 4, 4);
            out.insert(out.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c)});
        }
    return out;
}

std::vector<std::uint8_t> DecodePng(const std::vector<std::uint8_t>& file, bool grey)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&png, file.data(), file.size())) << png.message;
    png.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format set above, so the format must be set first. A row
    // stride of 0 in finish_read asks for tightly packed rows.
    std::vector<std::uint8_t> samples(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, samples.data(), 0, nullptr)) << png.message;
    return samples;
}

std::vector<std::uint8_t> DecodeTiff(const std::vector<std::uint8_t>& file, int& samplesPerPixel)
{
    // TIFFOpen takes a path, so the bytes go to a temporary file named after the process id. The
    // file is removed whether or not it opened.
    const auto path = std::filesystem::temp_directory_path() / ("encoder-test-" + std::to_string(::getpid()) + ".tif");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(tiff, nullptr);
    std::vector<std::uint8_t> samples;
    if (tiff) {
        std::uint32_t width = 0, height = 0;
        std::uint16_t spp = 0, compression = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &spp);
        TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
        EXPECT_EQ(compression, COMPRESSION_NONE);
        samplesPerPixel = spp;
        std::vector<std::uint8_t> row(TIFFScanlineSize(tiff));
        for (std::uint32_t y = 0; y < height; ++y) {
            EXPECT_EQ(TIFFReadScanline(tiff, row.data(), y), 1);
            // Only width * spp bytes of each scanline are kept, giving the same packed layout as
            // Expected.
            samples.insert(samples.end(), row.begin(), row.begin() + width * spp);
        }
        TIFFClose(tiff);
    }
    std::filesystem::remove(path);
    return samples;
}

TEST(ImageEncodersTest, PngAndTiffGiveTheSamplesBack)
{
    for (const PixelFormat format : {PixelFormat::Grey8, PixelFormat::Rgb32}) {
        const bool grey = format == PixelFormat::Grey8;
        SCOPED_TRACE(grey ? "grey" : "rgb");
        const Image image = TestImage(format);
        EXPECT_EQ(DecodePng(EncodePngImage(image), grey), Expected(image));
        int samplesPerPixel = 0;
        EXPECT_EQ(DecodeTiff(EncodeTiffImage(image), samplesPerPixel), Expected(image));
        // Colour must come back as three samples, so the alpha byte of Rgb32 is not written.
        EXPECT_EQ(samplesPerPixel, grey ? 1 : 3);
    }
}

TEST(ImageEncodersTest, OtherFormatsAreRefused)
{
    Image indexed = TestImage(PixelFormat::Grey8);
    indexed.format = PixelFormat::Indexed8;
    // Both encoders share one signature, so the list holds function pointers and the same check
    // runs for each.
    for (const auto encode : {EncodePngImage, EncodeTiffImage}) {
        try {
            encode(indexed);
            ADD_FAILURE() << "an indexed image was encoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Cannot encode the picture");
            EXPECT_FALSE(e.Reason().empty());
        }
    }
}

} // namespace
