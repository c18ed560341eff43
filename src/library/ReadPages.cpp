#include "Failures.h"
#include "PageConversion.h"
#include "linefinder/Page.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/PageImages.h"

namespace linefinder {

namespace {

// Every page is held at once, so all of them together are held to what
// one page of the largest size may hold.
constexpr std::int64_t MaxPixelsHeld = MaxImagePixels;

DecodeOptions HeldDecodeOptions(const ReadOptions& options)
{
    DecodeOptions decode;
    decode.pdfDpi = options.pdfDpi;
    decode.maxFilePixels = MaxPixelsHeld;
    return decode;
}

} // namespace

std::vector<Page> ReadPages(const std::string& path, const ReadOptions& options)
{
    return detail::Guarded([&] {
        // The reader PageReader has: the file read at most MaxPageFileBytes,
        // its pages decoded one at a time.
        TBitmap bitmap;
        bitmap.SetDecodeOptions(HeldDecodeOptions(options));
        std::vector<Page> pages;
        const int count = bitmap.OpenPages(path);
        for (int i = 0; i < count; ++i) {
            bitmap.LoadPage(i);
            pages.push_back(detail::ToPage(bitmap.Decoded(), path));
        }
        return pages;
    });
}

std::vector<Page> ReadPages(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                            const ReadOptions& options)
{
    return detail::Guarded([&] {
        if (size > static_cast<std::size_t>(MaxPageFileBytes))
            throw PageFileTooLarge(fileName);
        PageImages images(std::span(data, size), HeldDecodeOptions(options));
        std::vector<Page> pages;
        for (int i = 0; i < images.Count(); ++i)
            pages.push_back(detail::ToPage(images.Decode(i), fileName));
        return pages;
    });
}

std::vector<std::uint8_t> InkBytes(const Page& page)
{
    return detail::Guarded([&] {
        Image scratch;
        analysis::AnalysisBytes plane;
        return detail::BytesOf(detail::PagePlane(page, scratch, plane));
    });
}

} // namespace linefinder
