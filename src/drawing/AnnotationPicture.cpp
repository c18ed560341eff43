#include "drawing/AnnotationPicture.h"

#include "drawing/BandDrawing.h"
#include "drawing/ProfilePlot.h"
#include "platform/bitmap/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Compose.h"

#include <algorithm>

namespace drawing {

namespace {

// The colours of the page analysis's picture: each region's outline by its
// kind, the lines and their baselines over them. None is white, the
// overlay's ground.
constexpr TColor TextRegionColour = 0x00A000;
constexpr TColor ImageRegionColour = 0xFF8000;
constexpr TColor SeparatorRegionColour = 0xC000C0;
constexpr TColor LineColour = clBlue;
constexpr TColor BaselineColour = 0xE00000;

// How the overlay is laid over the page: as the window does (the colour of
// its bottom-left pixel left out), or leaving out its white ground.
enum class OverlayRule { Window, WhiteGround };

// The page, its panel beside it and the overlay on it, into `picture`.
void Compose(const ImageView& page, const AnnotationSurfaces& surfaces, int width, int height, OverlayRule rule,
             Image& picture)
{
    picture.format = PixelFormat::Rgb32;
    picture.width = width + ProfileGap + ProfilePanelWidth;
    picture.height = height;
    picture.stride = static_cast<std::size_t>(picture.width) * sizeof(Pixel);
    picture.bytes.resize(picture.stride * static_cast<std::size_t>(picture.height));
    picture.palette.clear();
    picture.skipped.clear();
    const RasterView target{reinterpret_cast<Pixel*>(picture.bytes.data()), picture.width, picture.height,
                            static_cast<std::size_t>(picture.width)};
    for (int y = 0; y < target.height; ++y)
        std::ranges::fill(target.Row(y), OpaquePixel(clBtnFace));
    ComposeOpaque(target, page, {0, 0, width, height});
    ComposeOpaque(target, surfaces.panel.Decoded(), {width + ProfileGap, 0, ProfilePanelWidth, height});
    if (rule == OverlayRule::Window)
        ComposeTransparent(target, surfaces.overlay.Decoded(), {0, 0, width, height});
    else
        ComposeExcept(target, surfaces.overlay.Decoded(), {0, 0, width, height}, clWhite);
}

// The points joined in `colour`, the last back to the first when `closed`.
template <class Points>
void DrawPolyline(TCanvas& canvas, const Points& points, TColor colour, bool closed)
{
    if (points.empty())
        return;
    canvas.Pen.Color = colour;
    const linefinder::Point& start = closed ? points.back() : points.front();
    canvas.MoveTo(start.x, start.y);
    for (const linefinder::Point& point : points)
        canvas.LineTo(point.x, point.y);
}

TColor RegionColour(linefinder::RegionKind kind)
{
    switch (kind) {
    case linefinder::RegionKind::Image:
        return ImageRegionColour;
    case linefinder::RegionKind::Separator:
        return SeparatorRegionColour;
    default:
        return TextRegionColour;
    }
}

void DrawRegion(TCanvas& canvas, const linefinder::Region& region)
{
    const linefinder::Box& b = region.box;
    const std::vector<linefinder::Point> corners = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom},
                                                    {b.left, b.bottom}};
    DrawPolyline(canvas, region.outline.empty() ? corners : region.outline, RegionColour(region.kind), true);
}

void ComposeScan(const ImageView& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                 Image& picture)
{
    surfaces.panel.SetSize(ProfilePanelWidth, page.height);
    surfaces.overlay.SetSize(page.width, page.height);
    TCanvas& canvas = surfaces.overlay.Canvas();
    for (const linefinder::Region& region : found.regions)
        DrawRegion(canvas, region);
    std::vector<linefinder::Box> boxes;
    for (const linefinder::Line& line : found.lines) {
        if (!line.outline.empty())
            DrawPolyline(canvas, line.outline, LineColour, true);
        else if (line.polygon)
            DrawPolyline(canvas, *line.polygon, LineColour, true);
        else
            boxes.push_back(line.box);
    }
    DrawBandBoxes(canvas, boxes);
    for (const linefinder::Line& line : found.lines)
        DrawPolyline(canvas, line.baseline, BaselineColour, false);
    Compose(page, surfaces, page.width, page.height, OverlayRule::WhiteGround, picture);
}

void ComposeExact(const ImageView& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                  Image& picture)
{
    const int width = found.regionWidth;
    const int height = found.regionHeight;

    // The profile panel starts white and gets the bars of "Button1".
    surfaces.panel.SetSize(ProfilePanelWidth, height);
    const auto largest = std::max_element(found.rowCounts.begin(), found.rowCounts.end());
    DrawRowProfile(surfaces.panel.Canvas(), found.rowCounts,
                            largest == found.rowCounts.end() ? 0 : *largest, ProfilePanelWidth);

    // "Button2" clears the overlay to white, wiping the marks of "Button1",
    // and frames the bands: a fresh white surface with the boxes is the same.
    surfaces.overlay.SetSize(width, height);
    std::vector<linefinder::Box> bands;
    bands.reserve(found.lines.size());
    for (const linefinder::Line& line : found.lines)
        bands.push_back(line.box);
    DrawBandBoxes(surfaces.overlay.Canvas(), bands);
    Compose(page, surfaces, width, height, OverlayRule::Window, picture);
}

} // namespace

void ComposeAnnotation(const ImageView& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                       Image& picture)
{
    if (found.method == linefinder::Method::Exact)
        ComposeExact(page, found, surfaces, picture);
    else
        ComposeScan(page, found, surfaces, picture);
}

Image ComposeAnnotation(const ImageView& page, const linefinder::PageLines& found)
{
    AnnotationSurfaces surfaces;
    Image picture;
    ComposeAnnotation(page, found, surfaces, picture);
    return picture;
}

} // namespace drawing
