#include "cli/AnnotationPicture.h"

#include "drawing/BandDrawing.h"
#include "drawing/ProfilePlot.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Compose.h"

namespace cli {

Picture ComposeAnnotation(const TBitmap& page, const analysis::PageAnalysis& analysis)
{
    AnnotationSurfaces surfaces;
    Picture picture;
    ComposeAnnotation(page, analysis, surfaces, picture);
    return picture;
}

namespace {

// The page, its panel beside it and the overlay on it, into `picture`.
void Compose(const TBitmap& page, const AnnotationSurfaces& surfaces, int width, int height, Picture& picture)
{
    picture.width = width + ProfileGap + ProfilePanelWidth;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                          OpaquePixel(clBtnFace));
    const RasterView target{picture.pixels.data(), picture.width, picture.height,
                            static_cast<std::size_t>(picture.width)};
    ComposeOpaque(target, page.Decoded(), {0, 0, width, height});
    ComposeOpaque(target, surfaces.panel.Decoded(), {width + ProfileGap, 0, ProfilePanelWidth, height});
    ComposeTransparent(target, surfaces.overlay.Decoded(), {0, 0, width, height});
}

// A line's rotated rectangle, its corners joined in blue.
void DrawPolygon(TCanvas& canvas, const std::array<scan::Point, 4>& corners)
{
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(corners[3].x, corners[3].y);
    for (const scan::Point& corner : corners)
        canvas.LineTo(corner.x, corner.y);
}

} // namespace

void ComposeScanAnnotation(const TBitmap& page, const scan::ScanResult& result, AnnotationSurfaces& surfaces,
                           Picture& picture)
{
    const int width = page.Width();
    const int height = page.Height();
    surfaces.panel.SetSize(ProfilePanelWidth, height);
    surfaces.overlay.SetSize(width, height);
    std::vector<TRect> boxes;
    for (const scan::ScanLine& line : result.lines) {
        if (line.hasPolygon)
            DrawPolygon(surfaces.overlay.Canvas(), line.polygon);
        else
            boxes.push_back({line.left, line.top, line.right, line.bottom});
    }
    drawing::DrawBandBoxes(surfaces.overlay.Canvas(), boxes);
    Compose(page, surfaces, width, height, picture);
}

void ComposeAnnotation(const TBitmap& page, const analysis::PageAnalysis& analysis, AnnotationSurfaces& surfaces,
                       Picture& picture)
{
    const int width = analysis.regionWidth;
    const int height = analysis.regionHeight;

    // The profile panel starts white and gets the bars of "Button1".
    surfaces.panel.SetSize(ProfilePanelWidth, height);
    drawing::DrawRowProfile(surfaces.panel.Canvas(), analysis.rowCounts, analysis.maxRowCount, ProfilePanelWidth);

    // "Button2" clears the overlay to white, wiping the marks of "Button1",
    // and frames the bands: a fresh white surface with the boxes is the same.
    surfaces.overlay.SetSize(width, height);
    drawing::DrawBandBoxes(surfaces.overlay.Canvas(), analysis.lines);
    Compose(page, surfaces, width, height, picture);
}

} // namespace cli
