#include "LayoutConversion.h"

namespace linefinder::detail {

layout::PageLayout ToLayout(const PageLines& page)
{
    layout::PageLayout out;
    out.imageFileName = page.fileName;
    out.imageWidth = page.width;
    out.imageHeight = page.height;
    out.skewDegrees = page.skew;
    out.inkMethod = InkRuleName(page.ink);
    out.xResolution = page.xResolution;
    out.yResolution = page.yResolution;
    out.printSpace = page.printSpace;
    out.lines = page.lines;
    out.regions = page.regions;
    return out;
}

} // namespace linefinder::detail
