/*
 * Public line finding: each overload checks its input, gives the analysis a fresh workspace, and
 * turns failures into Error through Guarded.
 */
#include "Failures.h"
#include "LineFinding.h"
#include "linefinder/Lines.h"
#include "linefinder/Version.h"
#include "platform/graphics/PublicImage.h"


namespace linefinder {

PageLines FindLines(const Page& page, const Options& options)
{
    return detail::Guarded([&] {
        CheckImage(page.image);
        detail::Workspace workspace;
        // Number 0, as for a file of one page, so the JSON report writes no "page" key.
        return detail::FindInPage(page.image, page.fileName, 0, options, workspace);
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
