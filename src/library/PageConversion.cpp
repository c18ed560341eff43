/*
 * Converts a decoded image into a public Page and gives a Page back to the analyses as views.
 * ToPage unpacks each pixel into one grey byte or three RGB bytes and stores the image's analysis
 * bytes in ink. ViewOf and PagePlane check a Page's sizes against its byte vectors before viewing
 * them.
 */
#include "PageConversion.h"

#include "analysis/InkBytes.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageColours.h"

#include <algorithm>
#include <cstddef>

namespace linefinder::detail {

namespace {

// A Pixel holds red, green and blue in bits 16 to 23, 8 to 15 and 0 to 7, and any higher bits are
// ignored.
constexpr std::uint8_t Red(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t Green(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t Blue(Pixel p) { return static_cast<std::uint8_t>(p); }
constexpr bool IsGrey(Pixel p) { return Red(p) == Green(p) && Green(p) == Blue(p); }

bool AllGrey(const Image& image)
{
    if (image.format == PixelFormat::Grey8)
        return true;
    if (IsIndexed(image.format))
        return std::all_of(image.palette.begin(), image.palette.end(), IsGrey);
    return false;
}

std::size_t PixelCount(const Page& page)
{
    return static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
}

void CheckSizes(const Page& page)
{
    // The check fails on negative sizes, on a channel count other than 1 or 3, on pixels that are
    // not exactly width x height x channels bytes, and on a non-empty ink that is not width x
    // height. For example, a 10 x 4 RGB page needs 120 pixel bytes.
    const bool sized = page.width >= 0 && page.height >= 0 && (page.channels == 1 || page.channels == 3);
    if (!sized || page.pixels.size() != PixelCount(page) * static_cast<std::size_t>(page.channels) ||
        (!page.ink.empty() && page.ink.size() != PixelCount(page)))
        throw InvalidImage();
}

} // namespace

Page ToPage(const Image& image, const std::string& fileName)
{
    Page page;
    page.width = image.width;
    page.height = image.height;
    page.fileName = fileName;
    if (image.xDpi > 0 && image.yDpi > 0) {
        page.xResolution = image.xDpi;
        page.yResolution = image.yDpi;
    }
    page.channels = AllGrey(image) ? 1 : 3;
    page.pixels.reserve(PixelCount(page) * static_cast<std::size_t>(page.channels));
    std::vector<Pixel> row(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        ReadColours(image, y, 0, row);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Pixels a run-length stream left unwritten are background.
            const bool skipped = !image.skipped.empty() &&
                                 image.skipped[static_cast<std::size_t>(y) * row.size() + x];
            // 0xFFFFFFFF is white in every component.
            const Pixel p = skipped ? 0xFFFFFFFFu : row[x];
            if (page.channels == 1) {
                // In a grey page the three components are equal, so red alone carries the value.
                page.pixels.push_back(Red(p));
            } else {
                page.pixels.push_back(Red(p));
                page.pixels.push_back(Green(p));
                page.pixels.push_back(Blue(p));
            }
        }
    }
    page.ink.resize(PixelCount(page));
    analysis::WriteInkBytes(image, page.ink.data());
    return page;
}

std::vector<std::uint8_t> BytesOf(const analysis::AnalysisBytes& plane)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(plane.Width()) * static_cast<std::size_t>(plane.Height()));
    for (int y = 0; y < plane.Height(); ++y) {
        const auto row = plane.Row(y);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

ImageView ViewOf(const Page& page)
{
    CheckSizes(page);
    // Rows are tightly packed, so the stride is width x channels.
    return {page.channels == 1 ? PixelFormat::Grey8 : PixelFormat::Rgb24,
            page.width,
            page.height,
            static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.channels),
            page.pixels.data(),
            {},
            nullptr};
}

const analysis::AnalysisBytes& PagePlane(const Page& page, analysis::AnalysisBytes& into)
{
    const ImageView pixels = ViewOf(page);
    // Without stored ink, the bytes are made into the caller's buffer, which the returned
    // reference names.
    if (page.ink.empty())
        return analysis::InkBytes(pixels, into);
    // This borrows page.ink, so the page must outlive any use of into. The stride equals the
    // width.
    into = analysis::AnalysisBytes::Over(page.ink.data(), page.width, page.height, static_cast<std::size_t>(page.width));
    return into;
}

void SetResolution(PageLines& lines, const Image& image)
{
    if (image.xDpi > 0 && image.yDpi > 0) {
        lines.xResolution = image.xDpi;
        lines.yResolution = image.yDpi;
    }
}

} // namespace linefinder::detail
