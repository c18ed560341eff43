#pragma once

#include "analysis/page/PageRegions.h"

#include <cstdint>
#include <vector>

namespace page {

// Sets the role of the text regions that the page's layout shows (those
// already marginalia are kept): of the regions outside the margins, each
// multi-line one is a paragraph; a one-line region above all the others is
// the running header, or the page number when it is at most ShortLineWidth
// text heights wide; a short one-line region below all the others and in
// the right half of the text is the catch-word. `textHeight` in pixels.
void SetTextRoles(std::vector<PageRegion>& regions, double textHeight);

} // namespace page
