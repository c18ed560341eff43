#include "Failures.h"
#include "LineFinding.h"
#include "PageConversion.h"
#include "linefinder/Lines.h"
#include "linefinder/Version.h"
#include "analysis/ScanInput.h"
#include "platform/graphics/PublicImage.h"


namespace linefinder {

PageLines FindLines(const Page& page, const Options& options)
{
    return detail::Guarded([&] {
        // A page's own ink is what the exact analysis reads, its pixels where
        // they lie what the page analysis reads.
        const ImageView pixels = detail::ViewOf(page);
        detail::Workspace workspace;
        const analysis::AnalysisBytes* ink =
            options.method == Method::Exact ? &detail::PagePlane(page, workspace.plane) : nullptr;
        PageLines result = detail::FindOnPlane(
            ink, options, [&] { return analysis::GreyPlane(pixels, workspace.grey); });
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
        CheckView(page);
        detail::Workspace workspace;
        return detail::FindIn(page, options, workspace);
    });
}

const char* Version()
{
    return LINEFINDER_VERSION_STRING;
}

} // namespace linefinder
