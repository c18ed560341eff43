// Feeds arbitrary bytes to the page reader of every format (the format is
// chosen by content, as for a real file: BMP, PNG, TIFF, JPEG, WebP, PNM,
// JPEG 2000, PDF) and decodes every page. A page it yields must be
// consistent; a refusal must carry one of the texts a user may see; nothing
// may crash, leak or read out of bounds.
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/PageImages.h"
#include "platform/graphics/codecs/TiffPageCount.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Our readers always say why; the BMP decoder (fuzzed on its own) may not.
void RequireUserText(const Exception& e, ImageFormat format = ImageFormat::Unknown)
{
    Require(e.Message() == "Bitmap image is not valid" || e.Message() == PageTooLargeMessage() ||
            e.Message() == FilePixelsMessage(DefaultMaxFilePixels) || e.Message() == FilePagesMessage(MaxTiffPages));
    Require(!e.Reason().empty() || format == ImageFormat::Bmp);
}

unsigned Bits(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Indexed1: return 1;
    case PixelFormat::Indexed2: return 2;
    case PixelFormat::Indexed4: return 4;
    default: return 8;
    }
}

void CheckPage(const Image& page, ImageFormat format)
{
    Require(page.width > 0 && page.height > 0);
    Require(std::int64_t{page.width} * page.height <= MaxImagePixels);
    Require(page.stride >= static_cast<std::size_t>(page.width) * BytesPerPixel(page.format));
    Require(page.bytes.size() == page.stride * static_cast<std::size_t>(page.height));
    // Only a run-length BMP leaves pixels unwritten, one mask byte a pixel.
    Require(page.skipped.empty() ||
            (format == ImageFormat::Bmp &&
             page.skipped.size() == static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height)));
    if (IsIndexed(page.format))
        Require(page.palette.size() == std::size_t{1} << Bits(page.format));
    else
        Require(page.palette.empty());
    unsigned long long sum = 0;
    for (int y = 0; y < page.height; ++y) {
        const auto row = page.Row(y);
        if (page.format == PixelFormat::Rgb32) {
            for (std::size_t i = 0; i < row.size(); i += 4) {
                std::uint32_t pixel;
                std::memcpy(&pixel, &row[i], 4);
                Require(pixel >> 24 == 0xFF);
            }
        } else {
            for (const std::uint8_t v : row) {
                sum += v;
                if (IsIndexed(page.format))
                    Require(v < page.palette.size());
            }
        }
    }
    Require(sum <= 255ull * page.bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    try {
        // PDF pages at a tenth of the default resolution: the rendering is
        // poppler's own, and a small page keeps the runs fast.
        PageImages pages(file, DecodeOptions{30});
        Require(pages.Count() >= 1);
        for (int i = 0; i < pages.Count(); ++i) {
            try {
                CheckPage(pages.Decode(i), pages.Format());
            } catch (const Exception& e) {
                RequireUserText(e, pages.Format());
            }
        }
    } catch (const Exception& e) {
        RequireUserText(e);
    }
    return 0;
}
