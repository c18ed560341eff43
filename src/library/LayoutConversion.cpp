/*
 * Copies the page's facts, skew, print space, lines and regions, and the name of its ink rule,
 * into the PageLayout that the layout writers take.
 */
#include "LayoutConversion.h"

namespace linefinder::detail {

layout::PageLayout ToLayout(const PageLines& page)
{
    layout::PageLayout out;
    out.facts = page.facts;
    out.skewDegrees = page.skew;
    out.inkMethod = InkRuleName(page.ink);
    out.printSpace = page.printSpace;
    out.lines = page.lines;
    out.regions = page.regions;
    return out;
}

} // namespace linefinder::detail
