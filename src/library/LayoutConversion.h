#pragma once

#include "layout/PageLayout.h"
#include "linefinder/Lines.h"

namespace linefinder::detail {

// The page's result as the layout writers take it.
layout::PageLayout ToLayout(const PageLines& page);

} // namespace linefinder::detail
