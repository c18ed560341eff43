#pragma once

#include "analysis/PageAnalysis.h"
#include "analysis/scan/ScanAnalysis.h"
#include "drawing/ProfilePanel.h"
#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <vector>

namespace cli {

// A composed picture: row-major pixels from the top, 0xFFRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The surfaces a picture is composed from, kept from page to page.
struct AnnotationSurfaces {
    TBitmap panel;
    TBitmap overlay;
};

// What the window shows after "Button1" then "Button2", for the analysed
// region: the page in its own colours with a blue box around each line, and
// the row-profile plot to its right, on the window's background colour.
Picture ComposeAnnotation(const TBitmap& page, const analysis::PageAnalysis& analysis);

// The same into `picture`, reusing its memory and that of `surfaces`.
void ComposeAnnotation(const TBitmap& page, const analysis::PageAnalysis& analysis, AnnotationSurfaces& surfaces,
                       Picture& picture);

// The picture of a page the scan analysis read: the whole page in its own
// colours with each line's polygon in blue where the page was straightened
// (else its box), and a white profile panel to its right.
void ComposeScanAnnotation(const TBitmap& page, const scan::ScanResult& result, AnnotationSurfaces& surfaces,
                           Picture& picture);

} // namespace cli
