#include "drawing/ProfilePlot.h"

#include <limits>

namespace drawing {

int ProfileBarEnd(std::int32_t count, std::int32_t maximum, int panelWidth)
{
    // The bar ends are those of a 64-bit significand: with another one
    // (53 bits on AArch64's and most other targets' double-sized long
    // double, 113 on quad precision) a share that lands within rounding
    // error of a whole column truncates to a neighbouring column, and the
    // plot differs from this one by a pixel there. The build stops rather
    // than drawing such a plot.
    static_assert(std::numeric_limits<long double>::digits == 64,
                  "the profile's bar ends are defined with x87 extended precision (64-bit significand)");
    const long double share = static_cast<long double>(count) / static_cast<long double>(maximum);
    const long double x = (1.0L - share) * static_cast<long double>(panelWidth);
    return static_cast<int>(x);
}

void DrawRowProfile(TCanvas& canvas, std::span<const std::int32_t> rowCounts, std::int32_t maximum,
                    int panelWidth)
{
    if (maximum == 0)
        return;
    canvas.Pen.Color = clBlack;
    for (std::size_t i = 0; i < rowCounts.size(); ++i) {
        const int row = static_cast<int>(i);
        canvas.MoveTo(panelWidth, row);
        canvas.LineTo(ProfileBarEnd(rowCounts[i], maximum, panelWidth), row);
    }
}

} // namespace drawing
