#pragma once

#include <cstdint>

// The rectangle record: four signed 32-bit integers. Its edges mean one of
// two things, said at every function that takes one:
//   a drawing rectangle (TCanvas, ViewBounds): Right and Bottom EXCLUSIVE;
//   a band of the analysis (analysis::FindLineBands, the JSON report):
//   every edge INCLUSIVE, the first and last rows and columns of ink.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

// The drawing rectangle that covers an inclusive band: its right and bottom
// edges one past the band's last column and row.
constexpr TRect BandOutline(const TRect& inclusiveBand)
{
    return {inclusiveBand.Left, inclusiveBand.Top, inclusiveBand.Right + 1, inclusiveBand.Bottom + 1};
}
