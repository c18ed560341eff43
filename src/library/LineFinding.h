#pragma once

// The analyses behind every FindLines: on a page where it lies, with
// buffers kept by the caller.

#include "analysis/InkBytes.h"
#include "analysis/PageAnalysis.h"
#include "analysis/scan/GreyView.h"
#include "linefinder/Lines.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace linefinder::detail {

// What the analyses keep from one page to the next.
struct Workspace {
    analysis::AnalysisBytes plane;       // the analysis bytes
    std::vector<std::uint8_t> grey; // the scan analysis's grey plane, when converted
};

// The analysis the options name: the exact one on the analysis bytes
// (Method::Exact, `plane` given), else the page analysis on the grey plane
// that `grey` makes. Sizes and name left empty.
PageLines FindOnPlane(const analysis::AnalysisBytes* plane, const Options& options,
                      const std::function<scan::GreyView()>& grey);

// FindOnPlane on the viewed page's analysis bytes and grey plane, each a
// view of the pixels where they lie or made from them into the workspace;
// the page's sizes filled in, its resolution left empty.
PageLines FindIn(const ImageView& page, const Options& options, Workspace& workspace);

// FindIn on a decoded page, with the rest of its facts: the name it was read
// by, its number in its file (0 for a file of one page) and its resolution
// where the file states it.
PageLines FindInPage(const Image& page, const std::string& fileName, int pageNumber, const Options& options,
                     Workspace& workspace);

} // namespace linefinder::detail
