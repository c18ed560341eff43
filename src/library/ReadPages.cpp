/*
 * Reads whole files of pages, from a path or from bytes in memory, and decodes every page into a
 * vector at once under one pixel limit for the whole file. It also makes analysis bytes for a
 * viewed page. Each read opens a PageFile of its own, so calls share no decoding state.
 */
#include "Failures.h"
#include "analysis/InkBytes.h"
#include "linefinder/Page.h"
#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/PublicImage.h"
#include "platform/graphics/codecs/PageFile.h"

#include <utility>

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

// Every page of the file opened, as decoded.
std::vector<Page> AllPages(PageFile& file, int count, const std::string& fileName)
{
    // Pages are default-constructed first, and each image is then decoded in place, in file order.
    std::vector<Page> pages(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        file.Load(i, pages[static_cast<std::size_t>(i)].image);
        // Every page takes the same name, so its index alone tells which page it is.
        pages[static_cast<std::size_t>(i)].fileName = fileName;
    }
    return pages;
}

} // namespace

std::vector<Page> ReadPages(const std::string& path, const ReadOptions& options)
{
    return detail::Guarded([&] {
        PageFile file;
        file.SetDecodeOptions(HeldDecodeOptions(options));
        const int count = file.Open(path);
        return AllPages(file, count, path);
    });
}

std::vector<Page> ReadPages(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                            const ReadOptions& options)
{
    return detail::Guarded([&] {
        PageFile file;
        file.SetDecodeOptions(HeldDecodeOptions(options));
        const int count = file.Open(std::span(data, size), fileName);
        return AllPages(file, count, fileName);
    });
}

std::vector<std::uint8_t> InkBytes(const ImageView& page)
{
    return detail::Guarded([&] {
        CheckView(page);
        // One byte per pixel with no padding, so for example a 100 x 50 page gets 5000 bytes.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
        analysis::WriteInkBytes(page, bytes.data());
        return bytes;
    });
}

} // namespace linefinder
