#include "Failures.h"
#include "LineFinding.h"
#include "PageConversion.h"
#include "analysis/ScanInput.h"
#include "linefinder/Lines.h"
#include "platform/graphics/PublicImage.h"

namespace linefinder {

PageLines FindLines(const Page& page, const Options& options)
{
    return detail::Guarded([&] {
        // A page's own ink is what the exact analysis reads, its pixels what
        // the scan analysis reads: the programs' rule and region for auto.
        PageLines result;
        bool exact = false;
        if (options.method != Method::Scan) {
            const Image image = detail::ToImage(page);
            analysis::InkPlane plane;
            analysis::InkBytes(image, plane);
            exact = options.method == Method::Exact || analysis::PrefersExactAnalysis(plane, options.wholePage);
            if (exact)
                result = detail::FindExact(plane, options);
        }
        if (!exact) {
            const std::vector<std::uint8_t> pixels = detail::GreyPixels(page);
            result = detail::FindScan({pixels.data(), page.width, page.height, static_cast<std::size_t>(page.width)},
                                      options);
        }
        result.width = page.width;
        result.height = page.height;
        result.fileName = page.fileName;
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
    return LINEFINDER_VERSION;
}

} // namespace linefinder
