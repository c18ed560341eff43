#include "Failures.h"
#include "LineFinding.h"
#include "PageConversion.h"
#include "linefinder/Lines.h"
#include "linefinder/Version.h"
#include "platform/graphics/PublicImage.h"

#include <vector>

namespace linefinder {

PageLines FindLines(const Page& page, const Options& options)
{
    return detail::Guarded([&] {
        // A page's own ink is what the exact analysis reads, its pixels what
        // the page analysis reads.
        Image scratch;
        analysis::AnalysisBytes plane;
        const analysis::AnalysisBytes* ink =
            options.method == Method::Exact ? &detail::PagePlane(page, scratch, plane) : nullptr;
        std::vector<std::uint8_t> pixels;
        PageLines result = detail::FindOnPlane(ink, options, [&] {
            pixels = detail::GreyPixels(page);
            return scan::GreyView{pixels.data(), page.width, page.height, static_cast<std::size_t>(page.width)};
        });
        result.width = page.width;
        result.height = page.height;
        result.fileName = page.fileName;
        result.xResolution = page.xResolution;
        result.yResolution = page.yResolution;
        return result;
    });
}

PageLines FindLines(const ImageView& page, const Options& options)
{
    return detail::Guarded([&] {
        Image image;
        CopyInto(page, image);
        detail::Workspace workspace;
        return detail::FindIn(image, options, workspace);
    });
}

const char* Version()
{
    return LINEFINDER_VERSION_STRING;
}

} // namespace linefinder
