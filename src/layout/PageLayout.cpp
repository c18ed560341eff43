#include "layout/PageLayout.h"

namespace layout {

const char* LinefinderVersion()
{
    return LINEFINDER_VERSION;
}

std::string CreatorText(const PageLayout& page)
{
    return page.creatorVersion.empty() ? page.creatorName : page.creatorName + ' ' + page.creatorVersion;
}

} // namespace layout
