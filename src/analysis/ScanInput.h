#pragma once

// Where the scan analysis meets the page model: the choice between the two
// analyses, and the scan analysis's grey plane of a decoded image.

#include "analysis/InkBytes.h"
#include "analysis/scan/GreyView.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace analysis {

// The threshold of the scan analysis when none is given: valleys of the
// profile count as blank rows, and tight leading leaves them only a few rows
// wide, so no blank row inside a line scores best on real pages. (The exact
// analysis keeps AnalysisSettings' 10.)
constexpr std::int32_t DefaultScanThreshold = 0;

// The window's rule: the exact analysis where at least half of the pixels of
// the top-left width x height region of the analysis bytes are background
// (255), as on every clean or already binarised page.
bool PrefersExactAnalysis(const AnalysisBytes& plane, int width, int height);

// The same from the row counts of a region the page covers whole.
bool PrefersExactAnalysis(std::span<const std::int32_t> rowCounts, int regionWidth);

// The page in grey for the scan analysis: a Grey8 page's own rows where
// they lie, other formats' colours (palette entries for indexed pages) by
// the BT.601 weights (scan::GreyOf) into `buffer`, which the view
// then refers to.
scan::GreyView GreyPlane(const ImageView& image, std::vector<std::uint8_t>& buffer);

} // namespace analysis
