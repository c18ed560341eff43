#pragma once

#include "layout/PageLayout.h"
#include "linefinder/Lines.h"

namespace linefinder::detail {

// The page's result as the layout writers take it.
layout::PageLayout ToLayout(const PageLines& page);

// A text region's role as the layout writers and the JSON name it.
layout::TextType ToLayout(TextType type);

} // namespace linefinder::detail
