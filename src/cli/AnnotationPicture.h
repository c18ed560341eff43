#pragma once

#include "cli/PageAnalysis.h"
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

// The gap between the page and the profile panel, and the panel's width, as
// in the window.
constexpr int ProfileGap = 8;
constexpr int ProfilePanelWidth = 121;

// What the window shows after "Button1" then "Button2", for the analysed
// region: the page in its own colours with a blue box around each line, and
// the row-profile plot to its right, on the window's background colour.
Picture ComposeAnnotation(const TBitmap& page, const PageAnalysis& analysis);

// The same into `picture`, reusing its memory and that of `surfaces`.
void ComposeAnnotation(const TBitmap& page, const PageAnalysis& analysis, AnnotationSurfaces& surfaces,
                       Picture& picture);

} // namespace cli
