/*
 * Gives the creator's name, followed by a space and its version when one is set.
 */
#include "layout/PageLayout.h"

namespace layout {

std::string CreatorText(const PageLayout& page)
{
    return page.creatorVersion.empty() ? page.creatorName : page.creatorName + ' ' + page.creatorVersion;
}

} // namespace layout
