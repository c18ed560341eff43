// Feeds arbitrary bytes to the BMP decoder, then to the analysis bytes, and
// checks what a page must be: a described image whose rows, palette and
// skipped mask fit its format and size; decoding into an image that held
// another page gives what a fresh decode gives; every analysis byte follows
// the ink rule from the pixel's colour. An invalid input must fail with one
// of the loader's texts; nothing may crash, leak or read out of bounds.
#include "analysis/InkBytes.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/ImageColours.h"
#include "platform/graphics/ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A page decoded before each input, so that decoding reuses buffers that
// hold something else.
const Image& EarlierPage()
{
    static const Image page = [] {
        const std::uint8_t file[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 1, 0,
                                     0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                                     0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0};
        return DecodeBmp(std::span<const std::uint8_t>(file));
    }();
    return page;
}

void RequireShape(const Image& image)
{
    Require(image.width > 0 && image.height > 0);
    Require(static_cast<std::int64_t>(image.width) * image.height <= MaxImagePixels);
    Require(image.stride >= static_cast<std::size_t>(image.width) * BytesPerPixel(image.format));
    Require(image.bytes.size() == image.stride * static_cast<std::size_t>(image.height));
    Require(IsIndexed(image.format) ? !image.palette.empty() : image.palette.empty());
    Require(image.skipped.empty() || image.skipped.size() == static_cast<std::size_t>(image.width) *
                                                                 static_cast<std::size_t>(image.height));
}

// The ink rule, worked out from each pixel's colour and stored byte.
void RequireInkRule(const Image& image)
{
    const analysis::AnalysisBytes ink = analysis::InkBytes(image);
    Require(ink.Width() == image.width && ink.Height() == image.height);
    std::vector<Pixel> colours(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        ReadColours(image, y, 0, colours);
        const auto stored = image.Row(y);
        const auto bytes = ink.Row(y);
        for (std::size_t x = 0; x < colours.size(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * colours.size() + x;
            std::uint8_t expected = (colours[x] & 0xFFFFFFu) == 0xFFFFFFu ? 255 : 0;
            if (image.format == PixelFormat::Indexed8)
                expected = stored[x];
            if (!image.skipped.empty() && image.skipped[i] != 0)
                expected = 255;
            Require(bytes[x] == expected);
        }
    }
    bool outOfRange = false;
    try {
        ink.Row(image.height);
    } catch (const Exception& e) {
        outOfRange = e.Message() == "Scan line index out of range";
    }
    Require(outOfRange);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    Image fresh;
    try {
        fresh = DecodeBmp(file);
    } catch (const Exception& e) {
        Require(e.Message() == "Bitmap image is not valid" || e.Message() == PageTooLargeMessage());
        Require(!e.Reason().empty());
        return 0;
    }
    RequireShape(fresh);

    Image reused;
    reused.bytes = EarlierPage().bytes;
    reused.palette = EarlierPage().palette;
    reused.skipped.assign(7, 1);
    MemorySource source(file);
    DecodeBmp(source, reused);
    Require(reused.format == fresh.format && reused.width == fresh.width && reused.height == fresh.height);
    Require(reused.bytes == fresh.bytes && reused.palette == fresh.palette && reused.skipped == fresh.skipped);

    RequireInkRule(fresh);
    return 0;
}
