#pragma once

// The analyses behind every FindLines: on a decoded image where it lies,
// with buffers kept by the caller.

#include "analysis/InkBytes.h"
#include "analysis/PageAnalysis.h"
#include "analysis/scan/GreyView.h"
#include "linefinder/Lines.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace linefinder::detail {

// What the analyses keep from one page to the next.
struct Workspace {
    analysis::InkPlane plane;       // the analysis bytes
    std::vector<std::uint8_t> grey; // the scan analysis's grey plane, when converted
};

// Auto's choice between the two, then that analysis: on the analysis bytes
// (none: the scan analysis), or on the grey plane that `grey` makes when
// the scan analysis is chosen. Where the page covers the region, the
// region's row counts decide and are then the exact analysis's row profile,
// counted once; a page smaller than the region is judged on the part it
// has, and the exact analysis then refuses it. Sizes and name left empty.
PageLines FindOnPlane(const analysis::InkPlane* plane, const Options& options,
                      const std::function<scan::GreyView()>& grey);

// FindOnPlane on the image's own analysis bytes and grey plane; the image's
// sizes filled in.
PageLines FindIn(const Image& image, const Options& options, Workspace& workspace);

} // namespace linefinder::detail
