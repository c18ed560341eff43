#pragma once

#include "analysis/geometry/PageGeometry.h"

// The row-profile panel: right of the page view, beyond a gap, as tall as
// the analysed region. Its place is the same in the window and in the
// command line's annotated picture.
constexpr int ProfileGap = 8;
constexpr int ProfilePanelWidth = 121;
constexpr int ProfilePanelLeft = PageWidth + ProfileGap; // 648
