#include "crops/LineCrop.h"

#include "crops/OutlineMask.h"
#include "platform/graphics/ImageColours.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace crops {
namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;

// The page's colour where the line holds the pixel; past the page or
// outside the outline, white.
std::uint32_t ColourOrWhite(const ImageView& page, const OutlineMask& mask, int x, int y)
{
    return x >= 0 && y >= 0 && x < page.width && y < page.height && mask.Holds(x, y) ? ColourAt(page, x, y)
                                                                                        : White;
}

std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 0xFFu; }

// Bilinear colour at a point in page coordinates (pixel centres at integers)
// of the page as the line holds it.
std::uint32_t Sample(const ImageView& page, const OutlineMask& mask, double x, double y)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double ax = x - fx;
    const double ay = y - fy;
    const std::uint32_t c00 = ColourOrWhite(page, mask, x0, y0), c10 = ColourOrWhite(page, mask, x0 + 1, y0);
    const std::uint32_t c01 = ColourOrWhite(page, mask, x0, y0 + 1);
    const std::uint32_t c11 = ColourOrWhite(page, mask, x0 + 1, y0 + 1);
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

Image BlankLineImage(const ImageView& page, int contentWidth, int contentHeight)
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

// A place in a line's frame: along the line and across it.
struct Place {
    double x = 0;
    double y = 0;
};

// A curve across the line as (along, across) knots sorted along it: its
// offset at a place along the line, linear between knots and level past the
// ends; 0 without knots.
double OffsetAt(const std::vector<Place>& knots, double along)
{
    if (knots.empty())
        return 0;
    if (along <= knots.front().x)
        return knots.front().y;
    if (along >= knots.back().x)
        return knots.back().y;
    const auto next = std::upper_bound(knots.begin(), knots.end(), along,
                                       [](double t, const Place& knot) { return t < knot.x; });
    const Place& a = *(next - 1);
    const Place& b = *next;
    return b.x > a.x ? a.y + (b.y - a.y) * (along - a.x) / (b.x - a.x) : b.y;
}

// The baseline in a frame whose origin is (cx, cy) (pixel centres), `u` along
// the line and `v` across it: knots (along, across), sorted along; none for
// a baseline of fewer than two points.
std::vector<Place> BaselineKnots(const linefinder::Polyline& baseline, double cx, double cy, Place u, Place v)
{
    std::vector<Place> knots;
    if (baseline.size() < 2)
        return knots;
    for (const linefinder::Point& p : baseline) {
        const double dx = p.x - 0.5 - cx, dy = p.y - 0.5 - cy; // pixel edges to centres
        knots.push_back({dx * u.x + dy * u.y, dx * v.x + dy * v.y});
    }
    std::stable_sort(knots.begin(), knots.end(), [](const Place& a, const Place& b) { return a.x < b.x; });
    return knots;
}

// The rows of the line image that hold any of the line's pixels.
struct RowSpan {
    int first = 0;
    int last = -1;
    void Add(int row)
    {
        if (first > last) {
            first = last = row;
            return;
        }
        first = std::min(first, row);
        last = std::max(last, row);
    }
    bool Empty() const { return first > last; }
};

// A box, each column moved by whole pixels so that the baseline is level:
// output row r of column x shows page row r + shift[x - left].
Image CropBox(const ImageView& page, const linefinder::Line& line, const OutlineMask& mask)
{
    const int left = std::max(line.box.left, 0), top = std::max(line.box.top, 0);
    const int right = std::min(line.box.right, page.width - 1), bottom = std::min(line.box.bottom, page.height - 1);
    if (right < left || bottom < top)
        return BlankLineImage(page, 0, 0);
    const std::vector<Place> knots = BaselineKnots(line.baseline, 0, 0, {1, 0}, {0, 1});
    std::vector<int> shift(static_cast<std::size_t>(right - left + 1), 0);
    for (int x = left; x <= right; ++x)
        shift[static_cast<std::size_t>(x - left)] = static_cast<int>(std::lround(OffsetAt(knots, x)));
    RowSpan rows;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (mask.Holds(x, y))
                rows.Add(y - shift[static_cast<std::size_t>(x - left)]);
    if (rows.Empty())
        return BlankLineImage(page, 0, 0);
    Image out = BlankLineImage(page, right - left + 1, rows.last - rows.first + 1);
    for (int x = left; x <= right; ++x) {
        const int s = shift[static_cast<std::size_t>(x - left)];
        for (int y = top; y <= bottom; ++y)
            if (mask.Holds(x, y))
                Put(out, x - left, y - s - rows.first, ColourAt(page, x, y));
    }
    return out;
}

// A rotated rectangle sampled along its long side, each column moved across
// the line by the baseline's offset there.
Image CropRotated(const ImageView& page, const linefinder::Line& line, const OutlineMask& mask)
{
    const Frame f = FrameOfPolygon(*line.polygon);
    const Place u{f.ux, f.uy}, v{-f.uy, f.ux};
    const std::vector<Place> knots = BaselineKnots(line.baseline, f.cx, f.cy, u, v);
    const double halfHeight = (f.height - 1) / 2.0;
    // Row j of column i lies at j - halfHeight + offset[i] across the line.
    std::vector<double> offset(static_cast<std::size_t>(f.width), 0.0);
    double low = 0, high = 0;
    for (int i = 0; i < f.width; ++i) {
        const double o = OffsetAt(knots, i - (f.width - 1) / 2.0);
        offset[static_cast<std::size_t>(i)] = o;
        low = std::min(low, o);
        high = std::max(high, o);
    }
    const auto placeOf = [&](int i, int j) {
        const double du = i - (f.width - 1) / 2.0, dv = j - halfHeight + offset[static_cast<std::size_t>(i)];
        return std::array<double, 3>{f.cx + du * u.x + dv * v.x, f.cy + du * u.y + dv * v.y, dv};
    };
    const auto holds = [&](const std::array<double, 3>& place) {
        return std::abs(place[2]) <= halfHeight + 1e-9 &&
               mask.Holds(static_cast<int>(std::lround(place[0])), static_cast<int>(std::lround(place[1])));
    };
    RowSpan rows;
    const int firstRow = static_cast<int>(std::floor(-high)), lastRow = f.height - 1 + static_cast<int>(std::ceil(-low));
    for (int i = 0; i < f.width; ++i)
        for (int j = firstRow; j <= lastRow; ++j)
            if (holds(placeOf(i, j)))
                rows.Add(j);
    if (rows.Empty())
        return BlankLineImage(page, 0, 0);
    Image out = BlankLineImage(page, f.width, rows.last - rows.first + 1);
    for (int i = 0; i < f.width; ++i)
        for (int j = rows.first; j <= rows.last; ++j) {
            const auto place = placeOf(i, j);
            if (holds(place))
                Put(out, i, j - rows.first, Sample(page, mask, place[0], place[1]));
        }
    return out;
}

} // namespace

Image CropLine(const ImageView& page, const linefinder::Line& line)
{
    const OutlineMask mask(line.outline, page.width, page.height);
    return line.polygon ? CropRotated(page, line, mask) : CropBox(page, line, mask);
}

} // namespace crops
