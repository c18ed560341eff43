#include "crops/LineCrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace crops {
namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;

// The page's colour at a pixel inside it, 0xFFRRGGBB.
std::uint32_t ColourAt(const Image& page, int x, int y)
{
    const auto row = page.Row(y);
    switch (page.format) {
    case PixelFormat::Grey8: {
        const std::uint32_t v = row[static_cast<std::size_t>(x)];
        return 0xFF000000u | v << 16 | v << 8 | v;
    }
    case PixelFormat::Rgb32: {
        std::uint32_t c;
        std::memcpy(&c, row.data() + static_cast<std::size_t>(x) * 4, 4);
        return c;
    }
    default: {
        const std::uint8_t index = row[static_cast<std::size_t>(x)];
        return index < page.palette.size() ? page.palette[index] : 0xFF000000u;
    }
    }
}

std::uint32_t ColourOrWhite(const Image& page, int x, int y)
{
    return x >= 0 && y >= 0 && x < page.width && y < page.height ? ColourAt(page, x, y) : White;
}

std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 0xFFu; }

// Bilinear colour at a point in page coordinates (pixel centres at integers);
// past the page, white.
std::uint32_t Sample(const Image& page, double x, double y)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double ax = x - fx;
    const double ay = y - fy;
    const std::uint32_t c00 = ColourOrWhite(page, x0, y0), c10 = ColourOrWhite(page, x0 + 1, y0);
    const std::uint32_t c01 = ColourOrWhite(page, x0, y0 + 1), c11 = ColourOrWhite(page, x0 + 1, y0 + 1);
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {0, 8, 16}) {
        const double top = Channel(c00, shift) * (1 - ax) + Channel(c10, shift) * ax;
        const double bottom = Channel(c01, shift) * (1 - ax) + Channel(c11, shift) * ax;
        out |= static_cast<std::uint32_t>(std::lround(top * (1 - ay) + bottom * ay)) << shift;
    }
    return out;
}

// Where line image pixel (i, j) lies on the page: centre + (i - (w-1)/2) u
// + (j - (h-1)/2) v, u along the line to the right, v down across it.
struct Frame {
    double cx = 0, cy = 0;
    double ux = 1, uy = 0;
    int width = 0, height = 0;
};

Frame FrameOfPolygon(std::array<linefinder::Point, 4> p)
{
    using linefinder::Point;
    Frame f;
    for (const Point& q : p) {
        f.cx += q.x / 4.0;
        f.cy += q.y / 4.0;
    }
    // Corners in cyclic order around the centre, whatever order they came in.
    std::sort(p.begin(), p.end(), [&](const Point& a, const Point& b) {
        return std::atan2(a.y - f.cy, a.x - f.cx) < std::atan2(b.y - f.cy, b.x - f.cx);
    });
    double ax = double(p[1].x) - p[0].x, ay = double(p[1].y) - p[0].y;
    double bx = double(p[2].x) - p[1].x, by = double(p[2].y) - p[1].y;
    if (std::hypot(ax, ay) < std::hypot(bx, by)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const double along = std::hypot(ax, ay);
    const double across = std::hypot(bx, by);
    if (along > 0) {
        const double sign = ax < 0 ? -1.0 : 1.0;
        f.ux = sign * ax / along;
        f.uy = sign * ay / along;
    }
    f.width = static_cast<int>(std::lround(along)) + 1;
    f.height = static_cast<int>(std::lround(across)) + 1;
    return f;
}

Image BlankLineImage(const Image& page, int contentWidth, int contentHeight)
{
    Image out;
    out.format = page.format == PixelFormat::Grey8 ? PixelFormat::Grey8 : PixelFormat::Rgb32;
    out.width = contentWidth + 2 * CropMargin;
    out.height = contentHeight + 2 * CropMargin;
    out.stride = static_cast<std::size_t>(out.width) * BytesPerPixel(out.format);
    out.bytes.assign(out.stride * static_cast<std::size_t>(out.height), 255);
    return out;
}

void Put(Image& out, int i, int j, std::uint32_t colour)
{
    const auto row = out.Row(j + CropMargin);
    const auto x = static_cast<std::size_t>(i + CropMargin);
    if (out.format == PixelFormat::Grey8)
        row[x] = static_cast<std::uint8_t>(colour); // grey: every channel alike
    else
        std::memcpy(row.data() + x * 4, &colour, 4);
}

} // namespace

Image CropLine(const Image& page, const linefinder::Line& line)
{
    if (line.polygon) {
        const Frame f = FrameOfPolygon(*line.polygon);
        Image out = BlankLineImage(page, f.width, f.height);
        const double vx = -f.uy, vy = f.ux;
        for (int j = 0; j < f.height; ++j) {
            const double dv = j - (f.height - 1) / 2.0;
            for (int i = 0; i < f.width; ++i) {
                const double du = i - (f.width - 1) / 2.0;
                Put(out, i, j, Sample(page, f.cx + du * f.ux + dv * vx, f.cy + du * f.uy + dv * vy));
            }
        }
        return out;
    }
    const int left = std::max(line.box.left, 0), top = std::max(line.box.top, 0);
    const int right = std::min(line.box.right, page.width - 1), bottom = std::min(line.box.bottom, page.height - 1);
    if (right < left || bottom < top)
        return BlankLineImage(page, 0, 0);
    Image out = BlankLineImage(page, right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Put(out, x - left, y - top, ColourAt(page, x, y));
    return out;
}

} // namespace crops
