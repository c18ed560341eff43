#include "platform/bitmap/Canvas.h"

#include "platform/bitmap/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The part of [begin, end) that lies within [0, limit), as 64-bit bounds so
// that rectangles reaching past the 32-bit range cannot overflow.
struct Span {
    std::int64_t begin;
    std::int64_t end;
    bool Empty() const { return begin >= end; }
};

Span Clip(std::int64_t begin, std::int64_t end, std::int64_t limit)
{
    return {std::max<std::int64_t>(begin, 0), std::min<std::int64_t>(end, limit)};
}

} // namespace

void TCanvas::Paint(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, TColor color)
{
    const RasterView surface = target_.Surface();
    const Span cols = Clip(x0, x1, surface.width);
    const Span rows = Clip(y0, y1, surface.height);
    if (cols.Empty() || rows.Empty())
        return;
    const auto pixel = OpaquePixel(color);
    for (auto y = rows.begin; y < rows.end; ++y) {
        Pixel* row = surface.Row(static_cast<int>(y)).data();
        std::fill(row + cols.begin, row + cols.end, pixel);
    }
}

void TCanvas::FillRect(const TRect& rect)
{
    Paint(rect.Left, rect.Right, rect.Top, rect.Bottom, Brush.Color);
}

void TCanvas::FrameRect(const TRect& rect)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    const std::int64_t right = rect.Right, bottom = rect.Bottom;
    Paint(rect.Left, right, rect.Top, rect.Top + std::int64_t{1}, Brush.Color);
    Paint(rect.Left, right, bottom - 1, bottom, Brush.Color);
    Paint(rect.Left, rect.Left + std::int64_t{1}, rect.Top, bottom, Brush.Color);
    Paint(right - 1, right, rect.Top, bottom, Brush.Color);
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

// Steps along the longer axis from the current point, one pixel per step,
// painting the start pixel and stopping before the end pixel. The offset on
// the shorter axis after i steps is i * minor / major rounded half away from
// the start, worked out directly for each step so that only the steps whose
// major coordinate lies on the surface are visited.
void TCanvas::LineTo(int x, int y)
{
    const std::int64_t fromX = penX_, fromY = penY_;
    penX_ = x;
    penY_ = y;
    const std::int64_t dx = x - fromX, dy = y - fromY;
    const std::int64_t major = std::max(std::llabs(dx), std::llabs(dy));
    if (major == 0)
        return;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t minor = alongX ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t majorStart = alongX ? fromX : fromY;
    const std::int64_t minorStart = alongX ? fromY : fromX;
    const std::int64_t majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorStep = (alongX ? dy : dx) < 0 ? -1 : 1;
    const RasterView surface = target_.Surface();
    const std::int64_t majorLimit = alongX ? surface.width : surface.height;
    const std::int64_t minorLimit = alongX ? surface.height : surface.width;

    // Steps i in [0, major) whose major coordinate majorStart + majorStep * i
    // falls within [0, majorLimit).
    std::int64_t first = 0, last = major;
    if (majorStep > 0) {
        first = std::max<std::int64_t>(first, -majorStart);
        last = std::min<std::int64_t>(last, majorLimit - majorStart);
    } else {
        first = std::max<std::int64_t>(first, majorStart - (majorLimit - 1));
        last = std::min<std::int64_t>(last, majorStart + 1);
    }

    const auto pixel = OpaquePixel(Pen.Color);
    for (std::int64_t i = first; i < last; ++i) {
        const auto scaled = static_cast<__int128>(2 * i) * minor + major;
        const auto offset = static_cast<std::int64_t>(scaled / (2 * static_cast<__int128>(major)));
        const std::int64_t a = majorStart + majorStep * i;
        const std::int64_t b = minorStart + minorStep * offset;
        if (b < 0 || b >= minorLimit)
            continue;
        const std::int64_t px = alongX ? a : b, py = alongX ? b : a;
        surface.Row(static_cast<int>(py))[static_cast<std::size_t>(px)] = pixel;
    }
}
