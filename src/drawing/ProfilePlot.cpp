#include "drawing/ProfilePlot.h"

namespace drawing {

int ProfileBarEnd(std::int32_t count, std::int32_t maximum, int panelWidth)
{
    static_assert(sizeof(long double) > sizeof(double), "the plot needs extended precision");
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
