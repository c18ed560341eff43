#pragma once

#include "analysis/page/PageRegions.h"
#include "analysis/scan/GreyView.h"

#include <cstdint>

namespace page {

// The page analysis of a whole page: its ink (as the scan analysis finds
// it), the page frame left out, specks, what is not text, the text cut into
// blocks in reading order, then each block's lines on its own ink along its
// own skew. `threshold`: blank page rows allowed inside a line, as for
// scan::AnalyseScan. A page without text gives no lines.
PageResult AnalysePage(const scan::GreyView& page, std::int32_t threshold);

} // namespace page
