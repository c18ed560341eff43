/*
 * Builds an annotated picture of a page's found lines: the page at the left, a profile panel to
 * its right after a gap, and an overlay of line outlines laid transparently over the page.
 * ComposeAnnotation picks a path by the result's method. The "exact" path sizes everything to the
 * found region, plots its row counts in the panel and boxes each line. Any other method sizes to
 * the page, outlines lines that carry a polygon and boxes the rest, drawing nothing in the panel.
 * Both paths draw the surfaces first and call Compose last, since Compose reads their decoded
 * pixels.
 */
#include "cli/AnnotationPicture.h"

#include "drawing/BandDrawing.h"
#include "drawing/ProfilePlot.h"
#include "platform/bitmap/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Compose.h"

#include <algorithm>

namespace cli {

namespace {

// The page, its panel beside it and the overlay on it, into `picture`.
void Compose(const Image& page, const AnnotationSurfaces& surfaces, int width, int height, Picture& picture)
{
    picture.width = width + ProfileGap + ProfilePanelWidth;
    picture.height = height;
    // Filled with the button-face colour, which shows only in the gap between page and panel.
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                          OpaquePixel(clBtnFace));
    const RasterView target{picture.pixels.data(), picture.width, picture.height,
                            static_cast<std::size_t>(picture.width)};
    // The overlay goes on last so that its marks lie over the page.
    ComposeOpaque(target, page, {0, 0, width, height});
    ComposeOpaque(target, surfaces.panel.Decoded(), {width + ProfileGap, 0, ProfilePanelWidth, height});
    ComposeTransparent(target, surfaces.overlay.Decoded(), {0, 0, width, height});
}

// A line's rotated rectangle, its corners joined in blue.
void DrawPolygon(TCanvas& canvas, const std::array<linefinder::Point, 4>& corners)
{
    canvas.Pen.Color = clBlue;
    // Starting at the last corner makes the four LineTo calls close the quadrilateral.
    canvas.MoveTo(corners[3].x, corners[3].y);
    for (const linefinder::Point& corner : corners)
        canvas.LineTo(corner.x, corner.y);
}

TRect BoxOf(const linefinder::Line& line)
{
    return {line.left, line.top, line.right, line.bottom};
}

void ComposeScan(const Image& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                 Picture& picture)
{
    surfaces.panel.SetSize(ProfilePanelWidth, page.height);
    surfaces.overlay.SetSize(page.width, page.height);
    std::vector<TRect> boxes;
    for (const linefinder::Line& line : found.lines) {
        // Lines with a rotated polygon get their own outline; the others are gathered and boxed in
        // one call.
        if (line.polygon)
            DrawPolygon(surfaces.overlay.Canvas(), *line.polygon);
        else
            boxes.push_back(BoxOf(line));
    }
    drawing::DrawBandBoxes(surfaces.overlay.Canvas(), boxes);
    Compose(page, surfaces, page.width, page.height, picture);
}

void ComposeExact(const Image& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                  Picture& picture)
{
    // Here the picture takes the region's size, not the page's.
    const int width = found.regionWidth;
    const int height = found.regionHeight;

    // The profile panel starts white and gets the bars of "Button1".
    surfaces.panel.SetSize(ProfilePanelWidth, height);
    // An empty profile gives end(), so the largest count passed is 0.
    const auto largest = std::max_element(found.rowCounts.begin(), found.rowCounts.end());
    drawing::DrawRowProfile(surfaces.panel.Canvas(), found.rowCounts,
                            largest == found.rowCounts.end() ? 0 : *largest, ProfilePanelWidth);

    // "Button2" clears the overlay to white, wiping the marks of "Button1",
    // and frames the bands: a fresh white surface with the boxes is the same.
    surfaces.overlay.SetSize(width, height);
    std::vector<TRect> bands;
    bands.reserve(found.lines.size());
    for (const linefinder::Line& line : found.lines)
        bands.push_back(BoxOf(line));
    drawing::DrawBandBoxes(surfaces.overlay.Canvas(), bands);
    Compose(page, surfaces, width, height, picture);
}

} // namespace

void ComposeAnnotation(const Image& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                       Picture& picture)
{
    // Any method but "exact" takes the scan path.
    if (found.method == "exact")
        ComposeExact(page, found, surfaces, picture);
    else
        ComposeScan(page, found, surfaces, picture);
}

Picture ComposeAnnotation(const Image& page, const linefinder::PageLines& found)
{
    // Fresh surfaces on each call; the other overload lets a caller reuse them.
    AnnotationSurfaces surfaces;
    Picture picture;
    ComposeAnnotation(page, found, surfaces, picture);
    return picture;
}

} // namespace cli
